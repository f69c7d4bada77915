// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs the window fuzz target starts from and every input it found a fault with, fed
// through the main window with every subsystem installed as the fuzz target feeds them: each
// must run through, and a good frame after it must still be decoded without an error box.

#include "stored_inputs.h"
#include "test_frame.h"
#include "window_feed.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv::fuzz {
namespace {

// The window takes the receiver's inputs: bytes from the line.
std::vector<std::filesystem::path> Inputs() {
    std::vector<std::filesystem::path> files = StoredInputs("fuzz_receiver");
    for (auto& file : StoredInputs("fuzz_window")) {
        files.push_back(std::move(file));
    }
    return files;
}

TEST(WindowFuzzInputs, EachRunsThroughAndTheNextGoodFrameIsDecoded) {
    WindowFeed feed;
    const auto inputs = Inputs();
    ASSERT_GE(inputs.size(), 2u);
    for (const auto& file : inputs) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = StoredBytes(file);
        const std::string good = test::TestFrame().Wire();
        const std::string both = bytes + good;
        feed.Feed(reinterpret_cast<const std::uint8_t*>(both.data()), both.size());
        if (!feed.State().LinkConnected) {
            // A complete frame of an incompatible ECU type in the input closes the link at the
            // display tick; connecting again, the next good frame is decoded.
            feed.Feed(reinterpret_cast<const std::uint8_t*>(good.data()), good.size());
        }
        EXPECT_EQ(feed.State().receiver.LastDataFrame, test::TestFrame().Text());
        EXPECT_TRUE(feed.State().receiver.FrameComplete);
    }
}

} // namespace
} // namespace kv::fuzz
