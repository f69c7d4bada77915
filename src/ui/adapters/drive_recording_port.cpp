// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/drive_recording_port.h"

#include "core/text_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace kv {

namespace fs = std::filesystem;

namespace {

std::tm UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r writes into the caller's utc rather than a shared buffer.
    gmtime_r(&now, &utc);
    return utc;
}

std::string UtcText(const std::tm& utc) {
    char text[32];
    // The text is fixed at 23 characters, which fits the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

} // namespace

// An empty utcNow falls back to the system UTC time, so tests can pass their own clock.
DriveRecordingPort::DriveRecordingPort(SerialPort& port, DriveSettings settings,
                                       TimerFactory& timers, Dialogs& dialogs, UtcClock utcNow)
    : WrappingSerialPort(port), settings_(std::move(settings)), dialogs_(dialogs),
      utcNow_(utcNow ? std::move(utcNow) : UtcClock(UtcNow)),
      syncTimer_(timers.create(kDriveSyncIntervalMs)) {
    syncTimer_->setHandler([this] { Sync(); });
}

// Bytes are recorded only while a recording exists and the port is open.
void DriveRecordingPort::Received(char byte) {
    if (recorder_ && isOpen()) {
        recorder_->Received(byte);
    }
}

DriveRecordingPort::~DriveRecordingPort() {
    // The timer is disarmed first so no tick runs while the recorder is being destroyed.
    syncTimer_->disarm();
    recorder_.reset(); // writes and syncs what is left
}

bool DriveRecordingPort::open(int number) {
    const bool opened = Wrapped().open(number);
    if (opened) {
        StartRecording(number);
    }
    return opened;
}

void DriveRecordingPort::close() {
    // This is read before closing, since isOpen reports the closed state afterwards.
    const bool wasOpen = isOpen();
    CloseWrapped();
    // The recorder is kept after the close, so later marks still reach the last recording.
    if (wasOpen && recorder_) {
        recorder_->Note("port closed");
        Sync();
    }
    syncTimer_->disarm();
}

bool DriveRecordingPort::write(std::string_view text) {
    if (recorder_ && isOpen()) {
        // Sent text is recorded before it is written, whether or not the write succeeds.
        recorder_->Sent(text);
    }
    return Wrapped().write(text);
}

void DriveRecordingPort::Mark(std::string_view text) {
    if (!recorder_) {
        return;
    }
    recorder_->Note(text);
    if (!isOpen()) {
        Sync(); // no sync tick runs between connections
    }
}

void DriveRecordingPort::Sync() {
    if (!recorder_) {
        return;
    }
    recorder_->Sync();
    ReportStoppedRecording();
}

fs::path DriveRecordingPort::RecordingPath() const {
    return recorder_ ? recorder_->path() : fs::path();
}

// One file per connection: the one before is finished, old ones go as the settings say, and a
// new one named by the time now starts.
void DriveRecordingPort::StartRecording(int number) {
    // Resetting finishes the previous connection's file before any new one starts.
    recorder_.reset();
    if (stopped_ || !settings_.enabled || settings_.folder.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(settings_.folder, error);
    PruneDriveRecordings(settings_.folder, settings_);
    const std::tm utc = utcNow_();
    fs::path path;
    // The first free name is taken: a second connection in the same second gets "-2".
    for (int index = 1; index < 100; ++index) {
        path = settings_.folder / DriveRecordingFileName(utc, index);
        if (!fs::exists(path, error)) {
            break;
        }
    }
    try {
        recorder_ = std::make_unique<LinkRecorder>(
            path,
            [start = std::chrono::steady_clock::now()] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                    .count();
            },
            UtcText(utc), std::min(kLinkRecordingMaxBytes, settings_.maxTotalBytes));
    } catch (const FileError& failure) {
        failure_ = failure.what();
        std::fprintf(stderr, "korvadyne: %s\n", failure_.c_str());
        ReportStoppedRecording();
        return;
    }
    recorder_->SetBuffered(true);
    recorder_->Note("port " + std::to_string(number) + " opened");
    // Carried-over marks come after the "port opened" note.
    if (carryOver_) {
        for (const std::string& mark : carryOver_()) {
            recorder_->Note(mark);
        }
    }
    syncTimer_->arm();
}

// Once per run: recording stops for good, the link goes on.
void DriveRecordingPort::ReportStoppedRecording() {
    // A write failure inside the recorder ends that recording, and its message becomes failure_.
    if (recorder_ && !recorder_->failure().empty()) {
        failure_ = recorder_->failure();
        recorder_.reset();
    }
    // stopped_ makes the box appear at most once per run.
    if (stopped_ || failure_.empty()) {
        return;
    }
    stopped_ = true;
    syncTimer_->disarm();
    dialogs_.showMessage("Recording the drive stopped; the console goes on without it.\r\n" +
                             failure_,
                         MessageIcon::Error);
}

} // namespace kv
