// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seeds of the file-reader fuzz targets from the project's own writers and the ECU
// simulator: a session with the simulated ECU (frames, a map dump, its data log) becomes a link
// recording, a logger log, a quick log, a map file and an ECU log block, each also in a few
// damaged forms. Built on request in a build without the fuzzer's instrumentation; run once and
// commit what it writes:
//
//   cmake --build build --target make_fuzz_seeds && build/fuzz/make_fuzz_seeds fuzz/seeds
//
// writes fuzz/seeds/<target>/<name> for fuzz_map_file, fuzz_log_text, fuzz_ecu_log and
// fuzz_link_recording.

#include "core/text.h"
#include "formats/log_buffer.h"
#include "formats/log_text.h"
#include "headless_receiver_host.h"
#include "link/console_state.h"
#include "link/frame_receiver.h"
#include "logging/ecu_log.h"
#include "logging/log_file.h"
#include "logging/quick_log.h"
#include "maps/map_text.h"
#include "sim/ecu_log.h"
#include "sim/ecu_model.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr kv::DateTime kSessionStart{2026, 12, 13, 14, 5, 9};

// The console's receiving end, keeping a logger record and a quick log record per frame.
class LoggingHost : public kv::test::HeadlessReceiverHost {
  public:
    LoggingHost(kv::ConsoleState& state, kv::LogBuffer& quickLog)
        : HeadlessReceiverHost(state), state_(state), quickLog_(quickLog) {}
    void FrameDone() override {
        loggerText += kv::BuildLogRecord(state_, ++records, state_.live.AfrText);
        if (state_.QuickLogRecording) {
            kv::AppendQuickLogRecord(state_, quickLog_);
        }
    }

    std::string loggerText;
    int records = 0;

  private:
    kv::ConsoleState& state_;
    kv::LogBuffer& quickLog_;
};

// A session with the simulated ECU as the console would have it: greeting, frames, a map dump
// request and a data log request, recorded as the recording serial port writes it.
struct Session {
    kv::ConsoleState state;
    kv::LogBuffer quickLog;
    LoggingHost host{state, quickLog};
    kv::FrameReceiver receiver{state, host};
    kv::sim::EcuModel ecu;
    std::string recording;
    std::int64_t ms = 0;

    explicit Session(const kv::sim::EcuSettings& settings) : ecu(settings) {}

    void Send(char key) {
        recording += kv::FormatLinkChunkLine(ms, kv::LinkDirection::Sent, std::string(1, key));
        ecu.HandleKey(key);
    }
    // `frames` frames, 100 ms apart; each arrives in two pieces, as a serial driver hands
    // them over.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ecu.Advance(0.1);
            ms += 100;
            if (const auto frame = ecu.NextFrame()) {
                const std::size_t half = frame->size() / 2;
                recording += kv::FormatLinkChunkLine(ms, kv::LinkDirection::Received,
                                                     frame->substr(0, half));
                recording += kv::FormatLinkChunkLine(ms + 3, kv::LinkDirection::Received,
                                                     frame->substr(half));
                for (const char c : *frame) {
                    receiver.ReceiveChar(c);
                }
            }
            if (ecu.Phase() == kv::sim::LinkPhase::AwaitingLogAck) {
                Send('*');
            }
        }
    }
};

void Write(const fs::path& folder, const std::string& target, const std::string& name,
           std::string_view bytes) {
    const fs::path dir = folder / target;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s/%s: %zu bytes\n", target.c_str(), name.c_str(), bytes.size());
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void WriteMapSeeds(const fs::path& folder, const std::string& dump, const std::string& shortDump) {
    const std::string text = kv::MapTextWithHeader(kSessionStart, dump);
    const std::string file = kv::LogFileBytes(text);
    Write(folder, "fuzz_map_file", "saved_map.KVM", file);
    Write(folder, "fuzz_map_file", "noted_map.KVM",
          kv::LogFileBytes(kv::MapTextWithNote("after the dyno run\r\nsecond line", text)));
    Write(folder, "fuzz_map_file", "short_dump.KVM",
          kv::LogFileBytes(kv::MapTextWithHeader(kSessionStart, shortDump)));
    Write(folder, "fuzz_map_file", "dump_only.KVM", dump);
    // Damaged: cut in the middle of a row, line ends changed by an editor, a byte of binary.
    Write(folder, "fuzz_map_file", "cut_in_row.KVM", file.substr(0, file.size() / 2));
    Write(folder, "fuzz_map_file", "lf_line_ends.KVM", Replaced(file, "\r\n", "\n"));
    std::string binary = file;
    binary[binary.size() / 3] = '\0';
    Write(folder, "fuzz_map_file", "nul_byte.KVM", binary);
}

void WriteLogSeeds(const fs::path& folder, const Session& session) {
    const std::string header = kv::BuildLogHeader(kv::LogRecorder::LoggerWindow, kSessionStart);
    const std::string log = header + session.host.loggerText;
    Write(folder, "fuzz_log_text", "logger.KVL", kv::LogFileBytes(log));
    std::string blocks = log;
    kv::InsertStatisticsBlock(blocks, "DataLOG STATISTICS - \t02:05:09 pm   Sunday, December 13, "
                                      "2026\r\nRPM\tMax 06500\t\tMin 00900\t\tAvg 03120\r\n");
    kv::InsertNoteBlock(blocks, "first run, # of laps: 2 'wet'");
    Write(folder, "fuzz_log_text", "logger_with_blocks.KVL", kv::LogFileBytes(blocks));
    Write(folder, "fuzz_log_text", "quick_log.KVL", kv::LogFileBytes(session.quickLog.text));
    Write(folder, "fuzz_log_text", "ecu_log.KVL",
          kv::LogFileBytes(kv::DecodeEcuLog(session.state.receiver.EcuLogText, kSessionStart)));
    // Damaged: records cut short, a record that lost its "'", line noise, other line ends.
    const std::string records = session.host.loggerText.substr(0, 3000);
    std::string cut = header;
    int n = 0;
    for (std::size_t at = 0, end; (end = records.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
        const std::string line = records.substr(at, end - at);
        cut += ++n % 3 == 2 ? line.substr(0, line.size() / 2) + "'\r\n" : line + "\r\n";
    }
    Write(folder, "fuzz_log_text", "cut_records.KVL", cut);
    Write(folder, "fuzz_log_text", "lost_quote.KVL", header + Replaced(records, "\t'", "\t"));
    Write(folder, "fuzz_log_text", "noise.KVL",
          header + records.substr(0, 700) + "#\x01\xFF#'##\t\t\t'\x7F\xB0\xB0" +
              records.substr(700, 800));
    Write(folder, "fuzz_log_text", "cr_line_ends.KVL", Replaced(log, "\r\n", "\r"));
    Write(folder, "fuzz_log_text", "lf_line_ends.KVL", Replaced(log, "\r\n", "\n"));
}

void WriteEcuLogSeeds(const fs::path& folder, const Session& session) {
    const std::string& block = session.state.receiver.EcuLogText;
    Write(folder, "fuzz_ecu_log", "from_the_link", block);
    std::vector<kv::sim::EcuLogRecord> records(12);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].rpm = 900 + 500 * static_cast<int>(i);
        records[i].load = static_cast<int>(i) - 4;
        records[i].statusA = 64 | (1 << (i % 6));
        records[i].statusB = 64 | (1 << ((i + 2) % 6));
        records[i].faults = 64 | (1 << (i % 6));
    }
    Write(folder, "fuzz_ecu_log", "every_status", kv::sim::BuildEcuLogBlock(records));
    Write(folder, "fuzz_ecu_log", "damaged", kv::sim::BuildDamagedEcuLogBlock(records));
    Write(folder, "fuzz_ecu_log", "heading_only", kv::sim::kEcuLogHeading);
}

void WriteRecordingSeeds(const fs::path& folder, const std::string& recording) {
    const std::string first = kv::FormatLinkSessionLine("2026-12-13 14:05:09 UTC");
    const std::string second = kv::FormatLinkSessionLine("2026-12-13 14:20:00 UTC");
    const std::string one = first + "# 1520 port 1 opened\n" + recording.substr(0, 3500);
    Write(folder, "fuzz_link_recording", "session", one.substr(0, one.rfind('\n') + 1));
    const std::string part = recording.substr(0, 1500);
    const std::string lines = part.substr(0, part.rfind('\n') + 1);
    Write(folder, "fuzz_link_recording", "two_sessions", first + lines + second + lines);
    Write(folder, "fuzz_link_recording", "crlf_line_ends", Replaced(first + lines, "\n", "\r\n"));
    // Damaged: an escape cut short, a time that is no number, a line with no direction.
    Write(folder, "fuzz_link_recording", "bad_escape", first + lines + "9000 rx \\x4\n");
    Write(folder, "fuzz_link_recording", "bad_time", first + "-5 rx abc\n" + lines);
    Write(folder, "fuzz_link_recording", "no_direction", first + lines + "9100\n");
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds SEEDS_FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];

    kv::sim::EcuSettings settings;
    settings.logRecords = 40;
    settings.scripted = true; // the engine drives laps, so the values move
    Session session(settings);
    session.Send('*');
    session.Run(10);
    session.state.LinkConnected = true; // the console's port is open
    kv::ToggleQuickLog(session.state, session.quickLog, kSessionStart);
    session.Run(50);
    session.Send('Z');
    session.Run(20);
    const std::string dump = session.state.receiver.MapDumpText;
    session.Send('~');
    session.Run(40);
    session.Run(30);

    kv::sim::EcuSettings shortSettings;
    shortSettings.answers.shortNextDump = true;
    Session shortSession(shortSettings);
    shortSession.Send('*');
    shortSession.Run(5);
    shortSession.Send('Z');
    shortSession.Run(20);

    WriteMapSeeds(folder, dump, shortSession.state.receiver.MapDumpText);
    WriteLogSeeds(folder, session);
    WriteEcuLogSeeds(folder, session);
    WriteRecordingSeeds(folder, session.recording);
    return dump.empty() || session.state.receiver.EcuLogText.empty() ? 1 : 0;
}
