// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver without a window, as the tests, the benchmark and the fuzz targets use it.

#include "console/decoding_receiver_host.h"

namespace kv::test {

class HeadlessReceiverHost : public DecodingReceiverHost {
  public:
    using DecodingReceiverHost::DecodingReceiverHost;
};

} // namespace kv::test
