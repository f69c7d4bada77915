// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A receiver host without a window: after every complete frame it takes the screen fields out of
// the frame, decodes it and marks the page as laid out, as the main window's steps do, and does
// nothing to controls. The benchmark and the fuzz target run the receiver and the decoder
// through it; FrameDone is where a test looks at each decoded frame.

#include "console/screen_fields.h"
#include "link/data_frame_decoder.h"
#include "link/frame_receiver.h"

namespace kv::test {

class HeadlessReceiverHost : public ReceiverHost {
  public:
    explicit HeadlessReceiverHost(ConsoleState& state) : state_(state) {}
    void DisarmWatchdog() override {}
    void ShowInnerBlockProgress(std::size_t) override {}
    void BlinkReceiveLed() override {}
    void ShowRawRefsText(const std::string&) override {}
    void EcuLogArrived() override {}
    void RunFrameSteps() override {
        TakeScreenFields(state_.receiver.LastDataFrame, state_.live);
        DecodeDataFrame(state_.receiver.LastDataFrame, state_.live);
        state_.page.PageLayoutDone = true;
        FrameDone();
    }
    // After each complete frame has been decoded.
    virtual void FrameDone() {}
    void Beep() override {}
    void ShowCommError(const std::string&) override {}

  private:
    ConsoleState& state_;
};

} // namespace kv::test
