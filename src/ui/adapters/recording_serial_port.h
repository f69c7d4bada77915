// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial port that records: every byte received and sent on the port it wraps goes to a
// LinkRecorder, and the port behaves otherwise exactly like the wrapped one. When the
// recording stops (a failed write, the largest file) one message box says so; the link goes on.

#include "ui/adapters/dialogs.h"
#include "ui/adapters/recording_serial_port_writer.h"
#include "ui/adapters/wrapping_serial_port.h"

namespace kv {

class RecordingSerialPort : public WrappingSerialPort {
  public:
    // Takes over the wrapped port's receive handler; all three must outlive this port.
    RecordingSerialPort(SerialPort& port, LinkRecorder& recorder, Dialogs& dialogs);
    ~RecordingSerialPort() override;

    bool open(int number) override;
    void close() override;
    bool write(std::string_view text) override;

  private:
    void Received(char byte) override { recorder_.Received(byte); }
    void Delivered() override { ReportStoppedRecording(); }
    void ReportStoppedRecording();

    LinkRecorder& recorder_;
    Dialogs& dialogs_;
    bool stopReported_ = false;
};

} // namespace kv
