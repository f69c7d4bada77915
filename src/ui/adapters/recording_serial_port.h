#pragma once
// A serial port that records: every byte received and sent on the port it wraps goes to a
// LinkRecorder, and the port behaves otherwise exactly like the wrapped one.

#include "ui/adapters/recording_serial_port_writer.h"
#include "ui/adapters/serial_port.h"

namespace kv {

class RecordingSerialPort : public SerialPort {
  public:
    // Takes over the wrapped port's receive handler; both must outlive this port.
    RecordingSerialPort(SerialPort& port, LinkRecorder& recorder);
    ~RecordingSerialPort() override;

    bool open(int number) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    int portNumber() const override { return port_.portNumber(); }
    bool write(std::string_view text) override;
    std::string lastFailure() const override { return port_.lastFailure(); }

  private:
    SerialPort& port_;
    LinkRecorder& recorder_;
};

} // namespace kv
