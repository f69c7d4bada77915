// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version: one number for the whole project, set by the build.

namespace kv {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0; // the third number
};

ProgramVersion ThisProgramVersion();

} // namespace kv
