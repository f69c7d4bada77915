// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the frame receiver does to the main window: the watchdog, the Rx LED, the progress
// count, the raw REFs view, the steps after each frame and after an ECU log, and the error box.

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
    void RunFrameSteps() override;

    void Beep() override;
    void ShowCommError(const std::string& message) override;

  private:
    form1& window_;
};

} // namespace kv
