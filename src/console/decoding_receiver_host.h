// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's world without a window: after every complete frame it takes the screen fields
// out of the frame, decodes it and marks the page as laid out, as the main window's steps do, and
// shows nothing. A recording is replayed through it, and the benchmark, the fuzz targets and the
// tests run the receiver and the decoder through it; FrameDone is where each decoded frame is
// looked at.

#include "console/screen_fields.h"
#include "link/data_frame_decoder.h"
#include "link/frame_receiver.h"

#include <cstddef>
#include <functional>
#include <string>

namespace kv {

class DecodingReceiverHost : public ReceiverHost {
  public:
    explicit DecodingReceiverHost(ConsoleState& state) : state_(state) {}
    void DisarmWatchdog() override {}
    void ShowInnerBlockProgress(std::size_t) override {}
    void BlinkReceiveLed() override {}
    void ShowRawRefsText(const std::string&) override {}
    void EcuLogArrived() override {}
    void RunFrameSteps() override {
        TakeScreenFields(state_.receiver.LastDataFrame, state_.live);
        DecodeDataFrame(state_.receiver.LastDataFrame, state_.live);
        state_.page.PageLayoutDone = true;
        ++frames;
        FrameDone();
    }
    // After each complete frame has been decoded.
    virtual void FrameDone() {
        if (onFrame) {
            onFrame();
        }
    }
    void Beep() override {}
    void ShowCommError(const std::string&) override {}

    std::size_t frames = 0;
    std::function<void()> onFrame; // after each complete frame was decoded

  private:
    ConsoleState& state_;
};

} // namespace kv
