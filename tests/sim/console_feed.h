// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's own receiving end, for feeding the simulator's bytes through: the real frame
// receiver, the screen fields and the data frame decoder, with a host that only counts.

#include "console/screen_fields.h"
#include "link/console_state.h"
#include "link/data_frame_decoder.h"
#include "link/frame_receiver.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::sim::test {

class CountingHost : public ReceiverHost {
  public:
    explicit CountingHost(ConsoleState& state) : state_(state) {}

    void DisarmWatchdog() override {}
    void ShowInnerBlockProgress(std::size_t) override {}
    void BlinkReceiveLed() override {}
    void ShowRawRefsText(const std::string&) override {}
    void EcuLogArrived() override { ++logsArrived; }
    void RunFrameSteps() override {
        TakeScreenFields(state_.receiver.LastDataFrame, state_.live);
        DecodeDataFrame(state_.receiver.LastDataFrame, state_.live);
        ++completeFrames;
        frames.push_back(state_.receiver.LastDataFrame);
    }
    void Beep() override { ++beeps; }
    void ShowCommError(const std::string& message) override { errors.push_back(message); }

    int completeFrames = 0;
    int logsArrived = 0;
    int beeps = 0;
    std::vector<std::string> frames; // LastDataFrame of every complete frame
    std::vector<std::string> errors;

  private:
    ConsoleState& state_;
};

struct ConsoleEnd {
    ConsoleState state;
    CountingHost host{state};
    FrameReceiver receiver{state, host};

    void Feed(std::string_view bytes) {
        for (char c : bytes) {
            receiver.ReceiveChar(c);
        }
    }
    const LiveValues& Live() const { return state.live; }
};

} // namespace kv::sim::test
