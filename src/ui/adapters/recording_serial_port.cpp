#include "ui/adapters/recording_serial_port.h"

#include <string>

namespace kv {

RecordingSerialPort::RecordingSerialPort(SerialPort& port, LinkRecorder& recorder)
    : port_(port), recorder_(recorder) {
    // The wrapped port hands over one byte per call, in order; this port hands it on the same
    // way, after it went to the recording.
    port_.setReceiveHandler([this](char byte) {
        recorder_.Received(byte);
        deliver(std::string_view(&byte, 1));
    });
}

RecordingSerialPort::~RecordingSerialPort() {
    port_.setReceiveHandler({});
}

bool RecordingSerialPort::open(int number) {
    const bool opened = port_.open(number);
    recorder_.Note("port " + std::to_string(number) + (opened ? " opened" : " not opened"));
    return opened;
}

void RecordingSerialPort::close() {
    const bool wasOpen = port_.isOpen();
    port_.close();
    dropPending();
    if (wasOpen) {
        recorder_.Note("port closed");
    }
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
    return written;
}

} // namespace kv
