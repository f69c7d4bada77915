// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/recording_serial_port.h"

#include <string>

namespace kv {

RecordingSerialPort::RecordingSerialPort(SerialPort& port, LinkRecorder& recorder, Dialogs& dialogs)
    : WrappingSerialPort(port), recorder_(recorder), dialogs_(dialogs) {}

RecordingSerialPort::~RecordingSerialPort() = default;

bool RecordingSerialPort::open(int number) {
    const bool opened = Wrapped().open(number);
    recorder_.Note("port " + std::to_string(number) + (opened ? " opened" : " not opened"));
    ReportStoppedRecording();
    return opened;
}

void RecordingSerialPort::close() {
    const bool wasOpen = isOpen();
    CloseWrapped();
    if (wasOpen) {
        recorder_.Note("port closed");
    }
    ReportStoppedRecording();
}

bool RecordingSerialPort::write(std::string_view text) {
    const bool wasOpen = Wrapped().isOpen();
    if (wasOpen) {
        recorder_.Sent(text);
    }
    const bool written = Wrapped().write(text);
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
