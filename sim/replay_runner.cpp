// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/replay_runner.h"

#include "core/numeric.h"
#include "sim/pty_device.h"
#include "sim/replay.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <cerrno>
#include <chrono>
#include <memory>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace kv::sim {

namespace {

using Clock = std::chrono::steady_clock;

// Reads and drops what the console sent; true when anything came.
bool DropKeys(PtyDevice& device) {
    // Drains everything available. A read of 0, EAGAIN on the emptied non-blocking descriptor,
    // EINTR or EIO all end the loop as "nothing more". Any other error is thrown.
    bool any = false;
    char buffer[256];
    for (;;) {
        const ssize_t got = read(device.Fd(), buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
                throw std::system_error(errno, std::generic_category(), "read");
            }
            return any;
        }
        any = true;
    }
}

// Waits up to `timeoutMs` for the console to send something or for the device to take more.
void Wait(PtyDevice& device, bool forWriting, int timeoutMs) {
    // The result of poll is ignored. A timeout, a signal and readiness all just return to the
    // caller's loop, which checks the stop flag and the clock again.
    pollfd wait{device.Fd(), static_cast<short>(POLLIN | (forWriting ? POLLOUT : 0)), 0};
    poll(&wait, 1, timeoutMs);
}

// steady_clock, so changes to the wall clock do not shift when chunks are due.
std::int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

int RunReplay(const SimOptions& options, std::ostream& out,
              const volatile std::sig_atomic_t& stop) {
    // The plan is loaded before the device is made, so a recording that cannot be read fails
    // without opening a pseudo-terminal.
    const ReplayPlan plan = LoadReplayPlan(options.replay, kLinkRecordingMaxBytes);
    PtyDevice device;
    std::unique_ptr<DeviceLink> link;
    if (!options.link.empty()) {
        link = std::make_unique<DeviceLink>(options.link, device.Path());
    }
    // Place keeps due times from falling from one chunk to the next, so the last chunk's due time
    // is the replay's length. For example, a last due time of 12345 ms gives 12.345 s.
    const double seconds = plan.chunks.empty() ? 0 : plan.chunks.back().dueMs / 1000.0;
    out << "korvadyne-ecu-sim: replaying " << options.replay << " (" << plan.chunks.size()
        << " chunks, " << plan.bytes << " bytes, " << ShortestDecimal(seconds) << " s"
        << (options.fast ? ", unpaced" : "") << ") on " << device.Path() << "\n";
    if (link) {
        out << "korvadyne-ecu-sim: " << options.link << " -> " << device.Path() << "\n";
    }
    out << "The replay starts when the console sends its first character.\n"
        << "Start the console with:\n"
        << "KORVADYNE_COM1=" << (link ? options.link : device.Path()) << "\n"
        << std::flush;

    // The console's first bytes are read and dropped, and only then does the clock start. This
    // makes due times count from the moment the greeting arrived.
    while (stop == 0 && !DropKeys(device)) {
        Wait(device, false, 100);
    }
    const Clock::time_point start = Clock::now();
    std::size_t next = 0;
    // A write may take only part of a chunk. `sent` lets the next pass resume inside the same
    // chunk.
    std::size_t sent = 0;  // of the next chunk
    std::size_t total = 0; // in all
    while (stop == 0 && next < plan.chunks.size()) {
        DropKeys(device);
        const ReplayChunk& chunk = plan.chunks[next];
        // A chunk is due when waitMs is 0 or less; with --fast every chunk is due at once. Waits
        // last at most 100 ms, so the stop flag and the input are checked often. For example, a
        // chunk due 250 ms ahead is reached through waits of 100, 100 and 50 ms.
        const std::int64_t waitMs = options.fast ? 0 : chunk.dueMs - MillisecondsSince(start);
        if (waitMs > 0) {
            Wait(device, false, static_cast<int>(std::min<std::int64_t>(waitMs, 100)));
            continue;
        }
        const ssize_t written =
            write(device.Fd(), chunk.bytes.data() + sent, chunk.bytes.size() - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            total += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
            throw std::system_error(errno, std::generic_category(), "write");
        }
        if (sent == chunk.bytes.size()) {
            ++next;
            sent = 0;
        } else {
            Wait(device, true, 10);
        }
    }
    // Printed only when the plan ran out, not when a stop signal cut the replay short.
    if (stop == 0) {
        out << "korvadyne-ecu-sim: replay finished after " << total
            << " characters sent; the line stays silent until Ctrl+C\n"
            << std::flush;
    }
    // After the plan, input is still read and dropped until a stop signal arrives, so what the
    // console sends does not pile up unread.
    while (stop == 0) {
        DropKeys(device);
        Wait(device, false, 100);
    }
    out << "korvadyne-ecu-sim: stopped after " << total << " characters sent\n" << std::flush;
    return 0;
}

} // namespace kv::sim
