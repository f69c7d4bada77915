#pragma once
// A receiver host without a window: it takes the screen fields out of every complete frame and
// marks the page as laid out, and does nothing to controls. The benchmark and the fuzz target
// run the receiver and the decoder through it.

#include "console/screen_fields.h"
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
    void UpdateProgrammerScreen() override {
        TakeScreenFields(state_.receiver.LastDataFrame, state_.live);
    }
    void UpdateFunctionPage() override { state_.page.PageLayoutDone = true; }
    void Beep() override {}
    void ShowCommError(const std::string&) override {}

  private:
    ConsoleState& state_;
};

} // namespace kv::test
