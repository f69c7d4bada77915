// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_version.h"

namespace kv {

ProgramVersion ThisProgramVersion() {
    return {KV_VERSION_MAJOR, KV_VERSION_MINOR, KV_VERSION_PATCH};
}

} // namespace kv
