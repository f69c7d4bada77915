// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/control_pipe.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kv::sim {

namespace {

// Reads errno when called, so errno must still hold the failing call's value at that point.
[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

ControlPipe::ControlPipe(std::string path) : path_(std::move(path)) {
    struct stat existing {};
    // lstat does not follow a symbolic link, so a link at the path is refused rather than followed
    // to its target.
    if (lstat(path_.c_str(), &existing) == 0) {
        if (!S_ISFIFO(existing.st_mode)) {
            throw std::runtime_error(path_ + " exists and is not a named pipe; not replaced");
        }
        // The old pipe is removed so that mkfifo can create a fresh one, with mode 0600 subject to
        // the umask.
        unlink(path_.c_str());
    }
    if (mkfifo(path_.c_str(), 0600) != 0) {
        Fail("mkfifo " + path_);
    }
    // The reader is opened first because a non-blocking open of a FIFO for reading succeeds with
    // no writer, while a non-blocking open for writing needs a reader to exist already.
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) {
        // errno is saved because unlink may overwrite it before Fail reports it.
        const int error = errno;
        unlink(path_.c_str());
        errno = error;
        Fail("open " + path_);
    }
    keepOpen_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

ControlPipe::~ControlPipe() {
    if (keepOpen_ >= 0) {
        close(keepOpen_);
    }
    if (reader_ >= 0) {
        close(reader_);
    }
    unlink(path_.c_str());
}

std::vector<std::string> ControlPipe::TakeLines() {
    std::vector<std::string> lines;
    char buffer[512];
    for (;;) {
        // Reads until the pipe is empty. EAGAIN, EINTR or a read of 0 ends the call with the lines
        // gathered so far; any other error throws.
        const ssize_t got = read(reader_, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno != EAGAIN && errno != EINTR) {
                Fail("read " + path_);
            }
            return lines;
        }
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            // A trailing CR is stripped so CR LF lines arrive clean. Text after the last newline
            // stays in pending_ for the next call.
            if (c == '\n') {
                if (!dropping_) {
                    if (!pending_.empty() && pending_.back() == '\r') {
                        pending_.pop_back();
                    }
                    lines.push_back(std::move(pending_));
                }
                pending_.clear();
                dropping_ = false;
            } else if (!dropping_) {
                pending_ += c;
                // A line of exactly kMaxLineLength characters is kept. At one more, the text is
                // discarded and everything up to the next newline is skipped, so that newline
                // yields no line.
                if (pending_.size() > kMaxLineLength) {
                    pending_.clear();
                    dropping_ = true;
                }
            }
        }
    }
}

} // namespace kv::sim
