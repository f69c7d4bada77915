// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sim_runner.h"

#include "core/numeric.h"
#include "sim/control_line.h"
#include "sim/control_pipe.h"
#include "sim/ecu_model.h"
#include "sim/line_faults.h"
#include "sim/output_pacer.h"
#include "sim/pty_device.h"

#include <cerrno>
#include <chrono>
#include <memory>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace kv::sim {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The frame (with any noise) being written, and how much of it is out.
struct Outgoing {
    std::string bytes;
    std::size_t sent = 0;
    bool Busy() const { return sent < bytes.size(); }
    std::size_t Left() const { return bytes.size() - sent; }
};

// What went out on the line since the console last greeted the ECU. The count is printed at
// each greeting, goodbye and stop, so a program at the other end can tell how much the line
// carried without waiting for it to stay quiet.
struct LineCount {
    std::size_t sent = 0;
    bool silenceDue = false; // a goodbye was taken; say so once the frame under way is out
};

// Hands every character the console sent to the model.
void TakeKeys(PtyDevice& device, EcuModel& model, const Outgoing& outgoing, LineCount& count,
              std::ostream& out) {
    char buffer[256];
    for (;;) {
        const ssize_t got = read(device.Fd(), buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
                throw std::system_error(errno, std::generic_category(), "read");
            }
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            const LinkPhase before = model.Phase();
            model.HandleKey(buffer[i]);
            if (buffer[i] == '*' && before != LinkPhase::AwaitingLogAck) {
                // A fresh greeting: what piled up while nobody listened is stale.
                device.DiscardUnread();
                out << "korvadyne-ecu-sim: greeted after " << count.sent << " characters sent\n"
                    << std::flush;
                count = {};
            } else if (buffer[i] == 'q') {
                out << "korvadyne-ecu-sim: goodbye after " << count.sent << " characters sent, "
                    << outgoing.Left() << " more finish the frame under way\n"
                    << std::flush;
                count.silenceDue = true;
            }
        }
    }
}

void Send(PtyDevice& device, Outgoing& outgoing, OutputPacer& pacer, LineCount& count) {
    const std::size_t allowed = pacer.Allowance(outgoing.bytes.size() - outgoing.sent);
    if (allowed == 0) {
        return;
    }
    const ssize_t written = write(device.Fd(), outgoing.bytes.data() + outgoing.sent, allowed);
    if (written > 0) {
        outgoing.sent += static_cast<std::size_t>(written);
        count.sent += static_cast<std::size_t>(written);
        pacer.Spend(static_cast<std::size_t>(written));
    } else if (written < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
        throw std::system_error(errno, std::generic_category(), "write");
    }
}

// Applies what the tuner wrote to the control pipe, and says how it went.
void TakeControlLines(ControlPipe& control, EcuModel& model, std::ostream& out) {
    for (const std::string& line : control.TakeLines()) {
        const std::string error = ApplyControlLine(line, model);
        out << "korvadyne-ecu-sim: " << (error.empty() ? "now: " + line : error) << "\n"
            << std::flush;
    }
}

} // namespace

int RunSimulator(const SimOptions& options, std::ostream& out,
                 const volatile std::sig_atomic_t& stop) {
    PtyDevice device;
    std::unique_ptr<DeviceLink> link;
    if (!options.link.empty()) {
        link = std::make_unique<DeviceLink>(options.link, device.Path());
    }

    out << "korvadyne-ecu-sim: ECU type " << options.ecu.ecuType << " on " << device.Path();
    if (options.fast) {
        out << ", unpaced\n";
    } else {
        out << ", " << ShortestDecimal(options.rate) << " characters a second\n";
    }
    if (link) {
        out << "korvadyne-ecu-sim: " << options.link << " -> " << device.Path() << "\n";
    }
    std::unique_ptr<ControlPipe> control;
    if (!options.control.empty()) {
        control = std::make_unique<ControlPipe>(options.control);
        out << "korvadyne-ecu-sim: states change with lines written to " << options.control << "\n";
    }
    out << "Start the console with:\n"
        << "KORVADYNE_COM1=" << (link ? options.link : device.Path()) << "\n"
        << std::flush;

    EcuModel model(options.ecu);
    LineFaults faults(options.line);
    OutputPacer pacer(options.fast ? 0 : options.rate);
    Outgoing outgoing;
    LineCount count;

    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (stop == 0) {
        const Clock::time_point now = Clock::now();
        const double elapsed = SecondsBetween(last, now);
        last = now;
        model.Advance(elapsed);
        pacer.Elapse(elapsed);

        if (!outgoing.Busy()) {
            outgoing = {};
            if (auto frame = model.NextFrame()) {
                outgoing.bytes = faults.Pass(*frame, SecondsBetween(start, now));
            }
        }
        if (count.silenceDue && !outgoing.Busy()) {
            // The frame under way is out and the model has no further one to send.
            out << "korvadyne-ecu-sim: silent after " << count.sent << " characters sent\n"
                << std::flush;
            count.silenceDue = false;
        }
        if (outgoing.Busy()) {
            Send(device, outgoing, pacer, count);
        }

        pollfd waits[2] = {{device.Fd(), POLLIN, 0}, {control ? control->Fd() : -1, POLLIN, 0}};
        pollfd& wait = waits[0];
        if (options.fast && outgoing.Busy()) {
            wait.events |= POLLOUT;
        }
        // While sending, wake as often as the cable hands characters on (a USB serial adapter
        // every 16 ms, its latency timer), so the console sees the chunks a real cable delivers.
        const int timeoutMs = outgoing.Busy() && !options.fast ? options.chunkMs : 10;
        if (poll(waits, control ? 2 : 1, timeoutMs) > 0) {
            if (wait.revents & POLLIN) {
                TakeKeys(device, model, outgoing, count, out);
            }
            if (control && (waits[1].revents & POLLIN)) {
                TakeControlLines(*control, model, out);
            }
        }
    }
    out << "korvadyne-ecu-sim: stopped after " << count.sent << " characters sent\n" << std::flush;
    return 0;
}

} // namespace kv::sim
