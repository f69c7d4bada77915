// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU's one-off answers to the console's requests: a request left unanswered, a short map
// dump, a damaged log, and an ECU that never answers map dump requests. After a one-off the
// next request of the kind is answered in full.

#include "console_feed.h"
#include "decoded_ecu_log.h"
#include "formats/log_scan.h"
#include "sim/block_builders.h"
#include "sim/ecu_model.h"
#include "sim/sim_options.h"

#include <gtest/gtest.h>

namespace kv::sim {
namespace {

using test::ConsoleEnd;

// The ECU and the console's receiving end, with the console's two requests.
struct Link {
    void Start(const std::vector<std::string>& args) {
        const ParsedOptions parsed = ParseOptions(args);
        ASSERT_EQ(parsed.error, "");
        EcuSettings settings = parsed.options.ecu;
        settings.logRecords = 40;
        model = std::make_unique<EcuModel>(settings);
        model->HandleKey('*');
        RunFor(0.5);
    }
    // Lets the ECU run for `seconds`, a frame every quarter second, answering "*" to a log.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            model->Advance(0.25);
            if (auto frame = model->NextFrame()) {
                console.Feed(*frame);
            }
            if (model->Phase() == LinkPhase::AwaitingLogAck) {
                model->HandleKey('*');
            }
        }
    }
    // Asks for a map dump and returns what arrived within 3 s, without its ETX.
    std::optional<std::string> MapDump() {
        console.state.receiver.MapDumpReady = false;
        model->HandleKey('Z');
        RunFor(3);
        if (!console.state.receiver.MapDumpReady) {
            return std::nullopt;
        }
        std::string dump = console.state.receiver.MapDumpText;
        dump.pop_back();
        return dump;
    }
    // Asks for the ECU's log; the decoded record lines, or nothing when none arrived in 3 s.
    std::optional<std::vector<std::string>> EcuLog() {
        const int before = console.host.logsArrived;
        model->HandleKey('~');
        RunFor(3);
        if (console.host.logsArrived == before) {
            return std::nullopt;
        }
        return test::DecodedEcuLogRecords(console);
    }

    std::unique_ptr<EcuModel> model;
    ConsoleEnd console;
};

class Requests : public ::testing::Test, public Link {};

TEST_F(Requests, ByDefaultEveryRequestIsAnsweredInFull) {
    Start({});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(MapDump().value_or("").size(), kMapDumpLength);
        EXPECT_EQ(EcuLog().value_or(std::vector<std::string>{}).size(), 40u);
    }
}

TEST_F(Requests, TheNextRequestIsIgnoredOnceWhateverItIs) {
    Start({"--ignore-next-request"});
    EXPECT_FALSE(EcuLog().has_value());
    EXPECT_EQ(MapDump().value_or("").size(), kMapDumpLength);
    EXPECT_EQ(EcuLog().value_or(std::vector<std::string>{}).size(), 40u);

    Link other;
    other.Start({"--ignore-next-request"});
    EXPECT_FALSE(other.MapDump().has_value());
    EXPECT_EQ(other.console.Live().PageLetter, "M") << "the ECU did not even turn to the table";
    EXPECT_EQ(other.MapDump().value_or("").size(), kMapDumpLength);
}

TEST_F(Requests, AShortDumpOnceThenFullOnes) {
    Start({"--short-dump"});
    const auto dump = MapDump();
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(dump->size(), kMapDumpLength / 2);
    EXPECT_EQ(*dump, BuildMapDump(model->Tables()).substr(0, kMapDumpLength / 2));
    EXPECT_EQ(MapDump().value_or("").size(), kMapDumpLength);
}

TEST_F(Requests, MapDumpsAreNeverAnsweredWhenIgnoredButTheLogIs) {
    Start({"--ignore-dumps"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(MapDump().has_value());
    }
    RunFor(10);
    EXPECT_FALSE(console.state.receiver.MapDumpReady);
    EXPECT_EQ(EcuLog().value_or(std::vector<std::string>{}).size(), 40u);
}

TEST_F(Requests, ADamagedLogOnceDecodesWhatItHoldsThenAFullOne) {
    Start({"--damaged-log"});
    const auto damaged = EcuLog();
    ASSERT_TRUE(damaged.has_value());
    // Of 40 records the four numbered 5, 15, 25, 35 (from 0) lost their end and are gone.
    ASSERT_EQ(damaged->size(), 36u);
    for (std::size_t i = 0; i < damaged->size(); ++i) {
        EXPECT_TRUE((*damaged)[i].starts_with("# " + std::to_string(i + 1) + "\t"));
        EXPECT_TRUE(IsCompleteLogRecord((*damaged)[i])) << (*damaged)[i];
    }
    // ECU record 3 was cut after 20 characters: no battery, output, AFR, status or fault.
    const std::string& cut = (*damaged)[3];
    EXPECT_EQ(LogRecordField(cut, kLogFieldBattery), "\t0.00v");
    EXPECT_EQ(LogRecordField(cut, kLogFieldOutput), "\t0.00mS");
    EXPECT_EQ(LogRecordField(cut, kLogFieldAfr), "\t");
    EXPECT_EQ(LogRecordField(cut, kLogFieldStatus), "\t.");
    EXPECT_EQ(LogRecordField(cut, kLogFieldErrors), "\t.");
    // ECU record 7 (decoded as 7, after the lost 5) has stray bytes in its load and timing.
    EXPECT_GE(static_cast<unsigned char>(LogRecordField((*damaged)[6], kLogFieldLoad)[1]), 128);

    EXPECT_EQ(EcuLog().value_or(std::vector<std::string>{}).size(), 40u);
}

} // namespace
} // namespace kv::sim
