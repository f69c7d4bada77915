// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/frame_receiver.h"

#include "core/scoped_flag.h"
#include "core/text.h"
#include "link/control_chars.h"

#include <exception>
#include <stdexcept>

namespace kv {

void FrameReceiver::HandleCommEvent(int eventCode, std::string_view input) {
    if (eventCode != kCommEventReceive) {
        return;
    }
    try {
        host_.DisarmWatchdog();
        if (input.empty()) {
            throw std::runtime_error("empty read from the serial port");
        }
        const char c = input.front();
        ReceiverState& r = state_.receiver;
        r.ReceivedChar = c;
        r.ReceivedCode = static_cast<unsigned char>(c);
        Collect(c);
        if (static_cast<unsigned char>(c) <= static_cast<unsigned char>(kEot)) {
            Act(c); // only the four control characters do anything beyond collecting
        }
    } catch (const std::exception&) {
        Fail(eventCode);
    }
}

void FrameReceiver::Collect(char c) {
    ReceiverState& r = state_.receiver;
    if (!r.InDataFrame || c == kSoh) {
        return; // an SOH starts a new frame; it is never part of a frame or a block
    }
    if (r.InInnerBlock) {
        r.InnerBlock += c;
        if (r.InnerBlock.size() > kMaxCollectedLength) {
            // Line noise that never closes its block: drop it and wait for the next SOH.
            r.InnerBlock.clear();
            r.DataFrame.clear();
            r.InInnerBlock = false;
            r.InDataFrame = false;
            return;
        }
        host_.ShowInnerBlockProgress(r.InnerBlock.size());
    } else if (c != kStx) {
        r.DataFrame += c;
        if (r.DataFrame.size() > kMaxCollectedLength) {
            r.DataFrame.clear();
            r.InDataFrame = false;
        }
    }
}

void FrameReceiver::Act(char c) {
    ReceiverState& r = state_.receiver;
    switch (c) {
    case kSoh:
        // An inner block never holds an SOH: one that arrives there means the block's ETX was
        // lost or a stray STX came as line noise. Leaving the block here keeps that one fault
        // from swallowing every later frame until some ETX happens to come.
        if (r.InInnerBlock) {
            r.InInnerBlock = false;
            r.InnerBlock.clear(); // the unfinished block is never filed
        }
        r.InDataFrame = true;
        r.DataFrame.clear();
        r.FrameComplete = false;
        break;
    case kStx:
        r.InInnerBlock = true;
        r.InnerBlock.clear();
        break;
    case kEtx:
        EndOfInnerBlock();
        break;
    case kEot:
        EndOfFrame();
        break;
    default:
        break;
    }
}

void FrameReceiver::EndOfInnerBlock() {
    ReceiverState& r = state_.receiver;
    r.InInnerBlock = false;
    const std::string letter = Mid(r.DataFrame, 4, 1);
    state_.live.PageLetter = letter;
    if (letter == "Z" || letter == "z") {
        r.MapDumpText = r.InnerBlock;
        r.MapDumpReady = true;
    } else if (letter == "L") {
        r.EcuLogText = r.InnerBlock;
        host_.EcuLogArrived();
    } else {
        r.RefsOutputText = r.InnerBlock;
    }
    state_.page.PageLayoutDone = false;
}

void FrameReceiver::EndOfFrame() {
    ReceiverState& r = state_.receiver;
    r.InDataFrame = false;
    state_.live.PageLetter = Mid(r.DataFrame, 4, 1);
    r.LastDataFrame = r.DataFrame;
    host_.BlinkReceiveLed();
    r.FrameComplete = r.DataFrame.size() >= kCompleteFrameMinLength;
    host_.ShowRawRefsText(r.RefsOutputText);
    if (r.FrameComplete) {
        r.DisplayPending = true;
        host_.RunFrameSteps();
    }
}

void FrameReceiver::Fail(int eventCode) {
    // The failure path must never throw back into the serial port's event.
    try {
        host_.Beep();
        ResetLinkState(state_);
        if (errorBoxOpen_) {
            return; // one box at a time: a stream of bad frames must not pile them up
        }
        ScopedFlag guard(errorBoxOpen_);
        host_.ShowCommError("ON Comm Error # " + std::to_string(eventCode));
    } catch (const std::exception&) {
    }
}

} // namespace kv
