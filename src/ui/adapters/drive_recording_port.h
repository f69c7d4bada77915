// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial port that records every connection as a drive: while the link is open, the bytes
// received and sent go, in the link recording format, to a file of their own in the drive
// folder, one per connection, named by its start time. The file is written through a buffer
// that reaches the disk at least once a second (a sync tick of 500 ms), so a crash or a power
// cut loses at most the last second. The marks of what the user did (the logger, the quick
// log, Save Log, a clean exit) go into the recording of the connection in use or, after it
// closed, of the last one. Old recordings go as the settings bound them. A recording that
// cannot be written stops recording for the run with one box; the link goes on.

#include "ui/adapters/dialogs.h"
#include "ui/adapters/drive_recording_files.h"
#include "ui/adapters/recording_serial_port_writer.h"
#include "ui/adapters/tick_timer.h"
#include "ui/adapters/wrapping_serial_port.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr int kDriveSyncIntervalMs = 500;

class DriveRecordingPort : public WrappingSerialPort {
  public:
    // The UTC time a new recording is named after.
    using UtcClock = std::function<std::tm()>;
    // The marks each new recording starts with (after its "port opened" note): what a log
    // recording across connections has written so far, so each recording holds it whole.
    using CarryOver = std::function<std::vector<std::string>()>;

    // Takes over the wrapped port's receive handler; the port, timers and dialogs must outlive
    // this port. Records into settings.folder (nothing when it is empty).
    DriveRecordingPort(SerialPort& port, DriveSettings settings, TimerFactory& timers,
                       Dialogs& dialogs, UtcClock utcNow = {});
    ~DriveRecordingPort() override;

    bool open(int number) override;
    void close() override;
    bool write(std::string_view text) override;

    // A mark ("mark log-start ...", FormatDriveMark) into the current or last recording.
    void Mark(std::string_view text);
    // Writes what is buffered and hands it to the disk (the sync tick does this).
    void Sync();
    void SetCarryOver(CarryOver carryOver) { carryOver_ = std::move(carryOver); }

    // The recording being written (or the last one), empty when none.
    std::filesystem::path RecordingPath() const;
    bool Stopped() const { return stopped_; }

  private:
    void Received(char byte) override;
    void StartRecording(int number);
    void ReportStoppedRecording();

    DriveSettings settings_;
    Dialogs& dialogs_;
    UtcClock utcNow_;
    CarryOver carryOver_;
    std::unique_ptr<TickTimer> syncTimer_;
    std::unique_ptr<LinkRecorder> recorder_;
    bool stopped_ = false; // a failure ended recording for this run
    std::string failure_;
};

} // namespace kv
