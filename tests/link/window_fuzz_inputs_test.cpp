// The inputs the window fuzz target starts from and every input it found a fault with, fed
// through the main window with every subsystem installed as the fuzz target feeds them: each
// must run through, and a good frame after it must still be decoded without an error box.

#include "test_frame.h"
#include "window_feed.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace kv::fuzz {
namespace {

std::vector<std::filesystem::path> Inputs() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"seeds", "regressions"}) {
        const auto dir = std::filesystem::path(KV_FUZZ_DIR) / folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowFuzzInputs, EachRunsThroughAndTheNextGoodFrameIsDecoded) {
    WindowFeed feed;
    const auto inputs = Inputs();
    ASSERT_GE(inputs.size(), 2u);
    for (const auto& file : inputs) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = Bytes(file);
        const std::string good = test::TestFrame().Wire();
        const std::string both = bytes + good;
        feed.Feed(reinterpret_cast<const std::uint8_t*>(both.data()), both.size());
        EXPECT_EQ(feed.State().receiver.LastDataFrame, test::TestFrame().Text());
        EXPECT_TRUE(feed.State().receiver.FrameComplete);
    }
}

} // namespace
} // namespace kv::fuzz
