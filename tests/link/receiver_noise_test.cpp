// SPDX-License-Identifier: GPL-3.0-or-later
// A drive of a few thousand frames through the receiver with line noise between them and now and
// then inside them: every frame that reached the line intact must come out complete, with its
// inner block filed, and in order; noise must never make a frame the ECU did not send.

#include "headless_receiver_host.h"
#include "link/frame_receiver.h"
#include "test_frame.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::TestFrame;

// Keeps every complete frame with the REFs text that stood when it completed.
class CollectingHost : public test::HeadlessReceiverHost {
  public:
    explicit CollectingHost(ConsoleState& state) : HeadlessReceiverHost(state), state_(state) {}
    void FrameDone() override {
        decoded.push_back({state_.receiver.LastDataFrame, state_.receiver.RefsOutputText});
    }
    struct Decoded {
        std::string frame;
        std::string refs;
    };
    std::vector<Decoded> decoded;

  private:
    ConsoleState& state_;
};

class NoisyLine {
  public:
    explicit NoisyLine(unsigned seed) : random_(seed) {}

    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // What goes on the line before a frame: nothing most of the time, else one kind of noise.
    std::string Between(const std::string& someFrameWire) {
        switch (Draw(0, 7)) {
        case 0: { // random bytes, the control characters among them
            std::string bytes;
            for (int n = Draw(1, 24); n > 0; --n) {
                bytes += static_cast<char>(Draw(0, 255));
            }
            return bytes;
        }
        case 1: // one stray control character
            return std::string(1, static_cast<char>(Draw(kSoh, kEot)));
        case 2: // a frame cut off on its way, possibly inside its inner block
            return someFrameWire.substr(
                0, static_cast<std::size_t>(Draw(1, static_cast<int>(someFrameWire.size()) - 1)));
        case 3: // a block start and some text, as when the line drops the frame around it
            return std::string(1, kStx) + "ABC";
        default:
            return {};
        }
    }

    // Now and then a frame is hit itself: one of its characters is replaced by a random byte.
    bool Damage(std::string& wire) {
        if (Draw(0, 15) != 0) {
            return false;
        }
        const auto at = static_cast<std::size_t>(Draw(1, static_cast<int>(wire.size()) - 1));
        const char was = wire[at];
        wire[at] = static_cast<char>(Draw(0, 255));
        return wire[at] != was;
    }

  private:
    std::mt19937 random_;
};

TEST(ReceiverWithLineNoise, EveryFrameSentIntactIsDecodedInOrderWithItsBlock) {
    ConsoleState state;
    CollectingHost host(state);
    FrameReceiver receiver(state, host);
    NoisyLine line(2024);

    struct Sent {
        std::string text; // as LastDataFrame holds it
        std::string refs; // the REFs text filed with it, when it carries a block
    };
    std::vector<Sent> intact;
    std::set<std::string> everyFrameText;
    int damaged = 0, noisyGaps = 0;
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%05d", i);
        const TestFrame frame = TestFrame().Set(5, number);
        const bool withBlock = i % 3 == 0;
        const std::string block = std::string("R") + number + " 12 34 56";
        std::string wire = withBlock ? frame.WireWithBlock(block) : frame.Wire();
        everyFrameText.insert(frame.Text());

        const std::string noise = line.Between(wire);
        noisyGaps += !noise.empty();
        const bool hit = line.Damage(wire);
        damaged += hit;
        if (!hit) {
            intact.push_back({frame.Text(), withBlock ? block + kEtx : std::string()});
        }
        for (char c : noise + wire) {
            receiver.ReceiveChar(c);
        }
    }
    ASSERT_GT(noisyGaps, count / 3);
    ASSERT_GT(damaged, count / 40);

    // Every intact frame completes, in order; between them only damaged frames (and repeats of
    // the last frame, which a stray EOT asks for) may come out.
    std::size_t at = 0;
    int lost = 0;
    for (const Sent& sent : intact) {
        std::size_t found = at;
        while (found < host.decoded.size() && host.decoded[found].frame != sent.text) {
            ++found;
        }
        if (found == host.decoded.size()) {
            ++lost;
            continue;
        }
        if (!sent.refs.empty()) {
            EXPECT_EQ(host.decoded[found].refs, sent.refs) << sent.text;
        }
        at = found + 1;
    }
    EXPECT_EQ(lost, 0) << "of " << intact.size() << " intact frames";
    int unknown = 0;
    for (const CollectingHost::Decoded& d : host.decoded) {
        unknown += !everyFrameText.contains(d.frame);
    }
    EXPECT_LE(unknown, damaged) << "noise between frames made a frame of its own";
}

} // namespace
} // namespace kv
