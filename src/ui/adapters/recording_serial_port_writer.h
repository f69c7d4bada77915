// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Appends what goes over the serial link to a link recording file (format in
// recording_serial_port_format.h). The serial port decorator feeds it.

#include "ui/adapters/recording_serial_port_format.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

class LinkRecorder {
  public:
    // Milliseconds since the recording started.
    using MillisecondClock = std::function<std::int64_t()>;

    // Opens `path` for appending (creating it) and writes the session line with `started`.
    // Throws FileError when the file cannot be opened or written. The file never grows past
    // `maxBytes`: the line that would pass it stops the recording.
    LinkRecorder(const std::filesystem::path& path, MillisecondClock clock,
                 std::string_view started, std::uint64_t maxBytes = kLinkRecordingMaxBytes);
    // A steady clock from now, and the current UTC time as the start.
    explicit LinkRecorder(const std::filesystem::path& path);
    ~LinkRecorder();
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    // A received byte. Bytes of the same millisecond gather into one line, written when a
    // later byte, a write, a note or Flush comes.
    void Received(char byte);
    // Bytes the console wrote; one line at once.
    void Sent(std::string_view bytes);
    // A comment line "# <ms> <text>" (port opened, closed).
    void Note(std::string_view text);
    // Writes the received bytes still gathering.
    void Flush();

    // Buffered: lines gather in memory (up to 64 kB) and reach the file at Sync, which also
    // hands them to the disk (fdatasync). The drive recorder syncs at least once a second, so a
    // crash or a power cut loses at most that much. Unbuffered (the default), every line is
    // one write.
    void SetBuffered(bool buffered) { buffered_ = buffered; }
    void Sync();
    // Where the recording goes.
    const std::filesystem::path& path() const { return path_; }

    // Recording stopped after a failed write (disk full, file gone) or at the largest file;
    // the link goes on without it. Names the file and the reason; empty while recording works.
    const std::string& failure() const { return failure_; }

  private:
    void Write(std::string_view line);
    void WriteOut(std::string_view bytes);
    void Stop(const std::string& reason);

    std::filesystem::path path_;
    MillisecondClock clock_;
    int fd_ = -1;
    std::uint64_t maxBytes_;
    std::uint64_t bytes_ = 0; // the file's size
    std::string failure_;
    bool gathering_ = false;
    std::int64_t gatheringMs_ = 0;
    std::string gathered_;
    bool buffered_ = false;
    std::string pending_; // buffered lines not yet written
};

} // namespace kv
