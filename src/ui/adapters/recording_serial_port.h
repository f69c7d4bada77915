// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial port that records: every byte received and sent on the port it wraps goes to a
// LinkRecorder, and the port behaves otherwise exactly like the wrapped one. When the
// recording stops (a failed write, the largest file) one message box says so; the link goes on.

#include "ui/adapters/dialogs.h"
#include "ui/adapters/recording_serial_port_writer.h"
#include "ui/adapters/serial_port.h"

namespace kv {

class RecordingSerialPort : public SerialPort {
  public:
    // Takes over the wrapped port's receive handler; all three must outlive this port.
    RecordingSerialPort(SerialPort& port, LinkRecorder& recorder, Dialogs& dialogs);
    ~RecordingSerialPort() override;

    bool open(int number) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    int portNumber() const override { return port_.portNumber(); }
    bool write(std::string_view text) override;
    std::string lastFailure() const override { return port_.lastFailure(); }

  private:
    void ReportStoppedRecording();

    SerialPort& port_;
    LinkRecorder& recorder_;
    Dialogs& dialogs_;
    bool stopReported_ = false;
};

} // namespace kv
