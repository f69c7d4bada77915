#pragma once
// What the frame receiver does to the main window: the watchdog, the Rx LED, the progress
// count, the raw REFs view, the ECU log item, the post-frame steps and the error box.

#include "link/frame_receiver.h"

namespace kv {

class form1;

class Form1ReceiverHost : public ReceiverHost {
  public:
    explicit Form1ReceiverHost(form1& window) : window_(window) {}

    void DisarmWatchdog() override;
    void ShowInnerBlockProgress(std::size_t length) override;
    void BlinkReceiveLed() override;
    void ShowRawRefsText(const std::string& text) override;
    void EcuLogArrived() override;

    void UpdateProgrammerScreen() override;
    bool RefsFrameVisible() const override;
    void MarkScreenRef() override;
    void HighlightLiveRef() override;
    void UpdateFunctionPage() override;
    void UpdateRefsFromScreen() override;
    void UpdateMatrixGrids() override;
    void ArmDisplayTick() override;

    void Beep() override;
    void ShowCommError(const std::string& message) override;

  private:
    form1& window_;
};

} // namespace kv
