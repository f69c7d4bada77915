// The simulator's command line and its help.

#include "sim/sim_options.h"

#include <functional>
#include <gtest/gtest.h>

namespace kv::sim {
namespace {

TEST(Options, DefaultsAreARealEcuOnA19200BaudLine) {
    const ParsedOptions parsed = ParseOptions({});
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.rate, 1920);
    EXPECT_FALSE(o.fast);
    EXPECT_EQ(o.link, "");
    EXPECT_EQ(o.ecu.ecuType, '3');
    EXPECT_EQ(o.ecu.statusE, 48);
    EXPECT_EQ(o.ecu.faults, 0);
    EXPECT_FALSE(o.line.noise);
    EXPECT_LT(o.line.silenceAfter, 0);
    EXPECT_FALSE(o.help);
}

struct GoodCase {
    std::vector<std::string> args;
    std::function<bool(const SimOptions&)> holds;
};

TEST(Options, EachOptionSetsItsSetting) {
    const std::vector<GoodCase> cases = {
        {{"--rate", "960"}, [](const SimOptions& o) { return o.rate == 960; }},
        {{"--rate=4800.5"}, [](const SimOptions& o) { return o.rate == 4800.5; }},
        {{"--fast"}, [](const SimOptions& o) { return o.fast; }},
        {{"--link", "/tmp/com1"}, [](const SimOptions& o) { return o.link == "/tmp/com1"; }},
        {{"--ecu-type", "A"}, [](const SimOptions& o) { return o.ecu.ecuType == 'A'; }},
        {{"--silence-after=2.5"}, [](const SimOptions& o) { return o.line.silenceAfter == 2.5; }},
        {{"--noise"}, [](const SimOptions& o) { return o.line.noise; }},
        {{"--status-e", "15"}, [](const SimOptions& o) { return o.ecu.statusE == 15; }},
        {{"--faults", "63"}, [](const SimOptions& o) { return o.ecu.faults == 63; }},
        {{"--seed", "7"}, [](const SimOptions& o) { return o.ecu.seed == 7 && o.line.seed == 7; }},
        {{"-h"}, [](const SimOptions& o) { return o.help; }},
        {{"--fast", "--noise", "--faults", "2"},
         [](const SimOptions& o) { return o.fast && o.line.noise && o.ecu.faults == 2; }},
    };
    for (const GoodCase& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        EXPECT_EQ(parsed.error, "") << c.args.front();
        EXPECT_TRUE(c.holds(parsed.options)) << c.args.front();
    }
}

TEST(Options, BadValuesAreRefusedNamingTheOption) {
    const std::vector<std::vector<std::string>> cases = {
        {"--rate", "0"},           {"--rate", "fast"},     {"--rate"},
        {"--ecu-type", "AB"},      {"--ecu-type", "\x01"}, {"--ecu-type", " "},
        {"--status-e", "64"},      {"--status-e", "0x10"}, {"--faults", "-1"},
        {"--silence-after", "-1"}, {"--link", ""},         {"--fast=1"},
        {"--seed", "many"},
    };
    for (const auto& args : cases) {
        const ParsedOptions parsed = ParseOptions(args);
        const std::string name = args.front().substr(0, args.front().find('='));
        EXPECT_NE(parsed.error.find(name), std::string::npos)
            << args.front() << ": \"" << parsed.error << "\"";
    }
    EXPECT_NE(ParseOptions({"--bogus"}).error.find("unknown option"), std::string::npos);
}

TEST(Options, HelpExplainsEveryOption) {
    const std::string help = HelpText();
    for (const char* option :
         {"--rate CPS", "--fast", "--link PATH", "--ecu-type C", "--silence-after S", "--noise",
          "--status-e N", "--faults N", "--seed N", "--help", "KORVADYNE_COM1="}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace kv::sim
