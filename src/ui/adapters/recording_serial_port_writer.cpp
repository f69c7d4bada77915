// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/recording_serial_port_writer.h"

#include "core/text_file.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// The start is captured once, and each call returns the whole milliseconds elapsed since then on
// the steady clock. Changes to the wall clock therefore do not move recorded times.
LinkRecorder::MillisecondClock SteadyClockFromNow() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    };
}

// "256 MB" for whole megabytes, else the bytes.
std::string SizeText(std::uint64_t bytes) {
    // 268435456 bytes is exactly 256 MB and prints "256 MB". 1000 prints "1000 bytes".
    constexpr std::uint64_t kMegabyte = 1024u * 1024u;
    return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                  : std::to_string(bytes) + " bytes";
}

std::string UtcNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

} // namespace

LinkRecorder::LinkRecorder(const std::filesystem::path& path, MillisecondClock clock,
                           std::string_view started, std::uint64_t maxBytes)
    : path_(path), clock_(std::move(clock)), maxBytes_(maxBytes) {
    // O_APPEND keeps earlier sessions and puts every write at the end of the file. O_CLOEXEC keeps
    // the descriptor out of child processes, and the process umask reduces the 0666 mode.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        throw FileError("cannot record the link to " + path.string() + ": " + std::strerror(errno));
    }
    struct stat info {};
    // Only a regular file's existing size counts toward the limit. A device or pipe starts the
    // count at zero.
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes_ = static_cast<std::uint64_t>(info.st_size); // earlier sessions stay in the file
    }
    // The session line goes through Write. A file already at the limit, or a failing write, makes
    // the constructor throw rather than return a recorder that records nothing.
    Write(FormatLinkSessionLine(started));
    if (!failure_.empty()) {
        throw FileError(failure_);
    }
}

LinkRecorder::LinkRecorder(const std::filesystem::path& path)
    : LinkRecorder(path, SteadyClockFromNow(), UtcNowText()) {}

LinkRecorder::~LinkRecorder() {
    Flush();
    Sync();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void LinkRecorder::Received(char byte) {
    const std::int64_t now = clock_();
    // Bytes gather into one chunk while the clock shows the same millisecond. Bytes at 10, 10 and
    // 11 ms give the line "10 rx ab", and then "c" starts gathering under 11.
    if (gathering_ && now != gatheringMs_) {
        Flush();
    }
    if (!gathering_) {
        gathering_ = true;
        gatheringMs_ = now;
    }
    gathered_ += byte;
}

void LinkRecorder::Sent(std::string_view bytes) {
    // Gathered received bytes are written first, so the lines keep the order in which bytes
    // crossed the link.
    Flush();
    Write(FormatLinkChunkLine(clock_(), LinkDirection::Sent, bytes));
}

void LinkRecorder::Note(std::string_view text) {
    Flush();
    // A note becomes a timed comment line such as "# 1520 port 1 opened".
    std::string line = "# " + std::to_string(clock_()) + " ";
    line += text;
    line += '\n';
    Write(line);
}

void LinkRecorder::Flush() {
    if (!gathering_) {
        return;
    }
    Write(FormatLinkChunkLine(gatheringMs_, LinkDirection::Received, gathered_));
    gathering_ = false;
    gathered_.clear();
}

void LinkRecorder::Sync() {
    Flush();
    if (fd_ < 0) {
        return;
    }
    WriteOut(pending_);
    pending_.clear();
    // EINVAL and EROFS come from files that cannot be synced. Only other errors stop the
    // recording.
    if (fd_ >= 0 && ::fdatasync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        Stop(std::strerror(errno));
    }
}

// One write per line (or per buffer of whole lines), so a crash leaves whole lines behind; a
// failure stops the recording once and for all rather than leaving holes in it.
void LinkRecorder::Write(std::string_view line) {
    constexpr std::size_t kBufferBytes = 64 * 1024;
    // The limit counts written bytes, buffered bytes and the new line together. With a limit of
    // 100, 90 bytes written and 5 pending, a 6-byte line stops the recording and is lost.
    if (fd_ >= 0 && bytes_ + pending_.size() + line.size() > maxBytes_) {
        Stop("the file reached the largest size of a recording, " + SizeText(maxBytes_));
        return;
    }
    // While buffering, lines collect in pending_ and go out in one write once 64 KiB have
    // gathered. Sync writes out whatever remains.
    if (buffered_ && fd_ >= 0) {
        pending_ += line;
        if (pending_.size() >= kBufferBytes) {
            WriteOut(pending_);
            pending_.clear();
        }
        return;
    }
    WriteOut(line);
}

void LinkRecorder::WriteOut(std::string_view line) {
    // A write may take only part of the line, so the loop carries on from where it stopped. It
    // retries an interrupted call and counts every written byte toward the limit.
    while (fd_ >= 0 && !line.empty()) {
        const ssize_t written = ::write(fd_, line.data(), line.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that takes zero bytes is treated as a full disk.
            Stop(std::strerror(written < 0 ? errno : ENOSPC));
            return;
        }
        bytes_ += static_cast<std::uint64_t>(written);
        line.remove_prefix(static_cast<std::size_t>(written));
    }
}

void LinkRecorder::Stop(const std::string& reason) {
    // After this, fd_ is -1 and pending_ is empty, so every later Write, WriteOut and Sync does
    // nothing and the reason stays in failure_.
    failure_ = "Recording the link to " + path_.string() + " stopped: " + reason;
    std::fprintf(stderr, "korvadyne: %s\n", failure_.c_str());
    ::close(fd_);
    fd_ = -1;
    pending_.clear();
}

} // namespace kv
