// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/recording_serial_port.h"

#include <string>

namespace kv {

RecordingSerialPort::RecordingSerialPort(SerialPort& port, LinkRecorder& recorder, Dialogs& dialogs)
    : port_(port), recorder_(recorder), dialogs_(dialogs) {
    // The wrapped port hands over one byte per call, in order; this port hands it on the same
    // way, after it went to the recording.
    port_.setReceiveHandler([this](char byte) {
        recorder_.Received(byte);
        deliver(std::string_view(&byte, 1));
        ReportStoppedRecording();
    });
}

RecordingSerialPort::~RecordingSerialPort() {
    port_.setReceiveHandler({});
}

bool RecordingSerialPort::open(int number) {
    const bool opened = port_.open(number);
    recorder_.Note("port " + std::to_string(number) + (opened ? " opened" : " not opened"));
    ReportStoppedRecording();
    return opened;
}

void RecordingSerialPort::close() {
    const bool wasOpen = port_.isOpen();
    port_.close();
    dropPending();
    if (wasOpen) {
        recorder_.Note("port closed");
    }
    ReportStoppedRecording();
}

bool RecordingSerialPort::write(std::string_view text) {
    const bool wasOpen = port_.isOpen();
    if (wasOpen) {
        recorder_.Sent(text);
    }
    const bool written = port_.write(text);
    if (wasOpen && !written) {
        recorder_.Note("write failed");
    }
    ReportStoppedRecording();
    return written;
}

// Once, and only after the byte or text at hand has gone on: the box runs its own event loop,
// in which more bytes arrive and must follow the ones before them.
void RecordingSerialPort::ReportStoppedRecording() {
    if (stopReported_ || recorder_.failure().empty()) {
        return;
    }
    stopReported_ = true;
    dialogs_.showMessage(recorder_.failure(), MessageIcon::Error);
}

} // namespace kv
