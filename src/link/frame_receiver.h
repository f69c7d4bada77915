// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame receiver: turns the ECU's character stream, one character per receive event,
// into data frames and inner blocks, files each inner block by the page letter of its frame,
// and hands every complete frame to the steps that follow it.
//
// The receiver is pure: everything it does to controls, timers and the port goes through
// ReceiverHost, which the main window implements and tests fake.

#include "link/console_state.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Event code of the serial port for "characters received".
inline constexpr int kCommEventReceive = 2;

// A frame or inner block that grows past this is line noise: it is dropped and the receiver
// waits for the next SOH. A real ECU never sends anything near this size.
inline constexpr std::size_t kMaxCollectedLength = 1024 * 1024;

// What the receiver does to the world outside its state.
class ReceiverHost {
  public:
    virtual ~ReceiverHost() = default;

    // Timer2, the no-connection watchdog: every received character disarms it.
    virtual void DisarmWatchdog() = 0;
    // RxData_Label caption: the length of the inner block so far.
    virtual void ShowInnerBlockProgress(std::size_t length) = 0;
    // led2: green becomes red, red becomes green, any other colour stays.
    virtual void BlinkReceiveLed() = 0;
    // REFs_OUTput: when it is visible, its caption becomes the raw REFs text.
    virtual void ShowRawRefsText(const std::string& text) = 0;
    // An ECU log block arrived: send "*" through SendKeyCommand and enable "View ECU Log".
    virtual void EcuLogArrived() = 0;

    // A complete frame has ended: the steps after each frame run (the programmer screen, the
    // decoding into LiveValues, the pages, the grids, ...: the main window keeps their order).
    // A failure of one of them goes to the failure path, as a failure of the receiver does.
    virtual void RunFrameSteps() = 0;

    // The failure path: a beep, then (after the receiver reset the link state) the message box
    // "ON Comm Error # <code>" with an OK button. ShowCommError may run a nested event loop;
    // the receiver makes sure a second box is never opened while one is showing.
    virtual void Beep() = 0;
    virtual void ShowCommError(const std::string& message) = 0;
};

class FrameReceiver {
  public:
    FrameReceiver(ConsoleState& state, ReceiverHost& host) : state_(state), host_(host) {}

    // The receive handler, once per serial port event. `input` is what the port's read gave:
    // one character for a receive event; an empty read is a failure. Never throws: every
    // failure, here or in a post-frame step, ends in the failure path.
    void HandleCommEvent(int eventCode, std::string_view input);

    // Convenience for the common case: one received character.
    void ReceiveChar(char c) { HandleCommEvent(kCommEventReceive, std::string_view(&c, 1)); }

    // True while the "ON Comm Error" box is showing.
    bool ErrorBoxOpen() const { return errorBoxOpen_; }

  private:
    void Collect(char c);
    void Act(char c);
    void EndOfInnerBlock();
    void EndOfFrame();
    void Fail(int eventCode);

    ConsoleState& state_;
    ReceiverHost& host_;
    bool errorBoxOpen_ = false;
};

} // namespace kv
