// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The named pipe of --control: lines a tuner writes to it while the simulator runs.

#include <string>
#include <vector>

namespace kv::sim {

class ControlPipe {
  public:
    // Makes `path` a named pipe (an existing named pipe there is replaced; any other existing
    // file is left alone and is an error) and opens it without blocking. Throws
    // std::system_error or std::runtime_error.
    explicit ControlPipe(std::string path);
    ~ControlPipe();
    ControlPipe(const ControlPipe&) = delete;
    ControlPipe& operator=(const ControlPipe&) = delete;

    // Descriptor to wait on for something to read.
    int Fd() const { return reader_; }
    // The complete lines written since the last call, without their line ends. A line longer
    // than kMaxLineLength is dropped.
    std::vector<std::string> TakeLines();

    static constexpr std::size_t kMaxLineLength = 4096;

  private:
    std::string path_;
    int reader_ = -1;
    int keepOpen_ = -1; // our own writer, so the pipe never reads as ended between writers
    std::string pending_;
    bool dropping_ = false; // inside a line that grew too long
};

} // namespace kv::sim
