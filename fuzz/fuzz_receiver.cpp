// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes through the frame receiver and everything that runs after a complete
// frame without a window: the screen fields and the decoder. A crash or a sanitizer report is a
// finding; reaching the receiver's failure path is allowed, as long as it is reached without
// undefined behaviour.

#include "headless_receiver_host.h"
#include "link/frame_receiver.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::ConsoleState state;
    kv::test::HeadlessReceiverHost host(state);
    kv::FrameReceiver receiver(state, host);
    for (std::size_t i = 0; i < size; ++i) {
        receiver.ReceiveChar(static_cast<char>(data[i]));
    }
    return 0;
}
