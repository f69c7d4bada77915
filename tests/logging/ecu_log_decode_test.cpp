// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU log block becomes an ordinary log text: the ECU title block, records numbered from
// 1, each field converted, damaged lines read as far as they go.

#include "core/text.h"
#include "formats/log_scan.h"
#include "logging/ecu_log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// The fixed time every decode and the expected title block use, so `kHeader` and each decoded log
// are built from the same moment.
constexpr DateTime kMorning{2010, 1, 3, 9, 7, 3};
// A one-character string of the degree sign, joined into the expected timing, water and air texts.
const std::string kDeg(1, kDegreeSign);

// A record line as the ECU writes it (without its "'"), field by field.
struct RawRecord {
    // The defaults give the plain record that `kPlainFields` describes. With the leading "#", the
    // widths add up to 1+2+5+3+3+2+3+3+4+2+2+2+3 = 35 characters, the length the first test
    // asserts.
    std::string rpm = "28";
    std::string unused = "00000";
    std::string load = " 08";
    std::string timing = " 18";
    std::string tps = "35";
    std::string water = " 85";
    std::string air = " 32";
    std::string afr = "14.7";
    std::string battery = "DC";
    std::string injector = "32";
    std::string unused2 = "00";
    char statusA = '@'; // 64: no bit
    char statusB = '@';
    // Each flag character is 64 plus a bit mask, so tests build it as `64 | bits`. With at most
    // six bits the value stays below 128.
    char faults = '@';

    // Only the "#" marker and the fields are joined here. Each test appends the closing "'" and
    // line end itself, so it can cut a record short or leave its end off.
    std::string Line() const {
        return "#" + rpm + unused + load + timing + tps + water + air + afr + battery + injector +
               unused2 + statusA + statusB + faults;
    }
};

// A captureless lambda converts to this function pointer, so each table row can state its one
// changed field inline.
RawRecord With(void (*change)(RawRecord&)) {
    RawRecord r;
    change(r);
    return r;
}

// The texts the default record decodes to, in field order. The four trailing "." are what the
// status, error and auxiliary fields hold when no flag bit is set.
const LogRecordTexts kPlainFields = {"2500",
                                     " 08psi",
                                     " 35%",
                                     " 18" + kDeg,
                                     "2.38mS",
                                     " 85" + kDeg + "c",
                                     " 32" + kDeg + "c",
                                     "13.75v",
                                     "14.7",
                                     ".",
                                     ".",
                                     ".",
                                     "."};

// One table row: the name streamed on failure, the raw line, the index of the field checked and
// the text expected there.
struct FieldCase {
    const char* name;
    std::string line;
    int field;
    std::string expected;
};

TEST(EcuLogRecord, APlainRecordConvertsEveryField) {
    const std::string line = RawRecord{}.Line();
    // Checking the length first makes a change to a default field width fail here, not as a field
    // mismatch.
    ASSERT_EQ(line.size(), 35u);
    EXPECT_EQ(EcuLogRecordTexts(line), kPlainFields);
}

TEST(EcuLogRecord, FieldsByTheTable) {
    // Sets both status characters in one line, so the rows can combine bits of A and B and check
    // which flag wins.
    auto status = [](int a, int b) {
        RawRecord r;
        r.statusA = static_cast<char>(64 | a);
        r.statusB = static_cast<char>(64 | b);
        return r.Line();
    };
    auto faults = [](int bits) {
        RawRecord r;
        r.faults = static_cast<char>(64 | bits);
        return r.Line();
    };
    // Load keeps its received text and shows " Hg" for values up to zero and "psi" above. Status
    // rows go up in precedence: idle, decel, water, boost cut, pumps, rev limit, rpm cut, then max
    // duty, which still wins with every bit set. In the 20-character rows, 1+2+5+3+3+2+3 = 19
    // characters come before one air character; the missing hex fields read as zero and the afr
    // field as empty.
    const std::vector<FieldCase> cases = {
        {"load minus five", With([](RawRecord& r) { r.load = "-05"; }).Line(), kLogFieldLoad,
         "-05 Hg"},
        {"load zero", With([](RawRecord& r) { r.load = "000"; }).Line(), kLogFieldLoad, "000 Hg"},
        {"load twelve", With([](RawRecord& r) { r.load = "012"; }).Line(), kLogFieldLoad, "012psi"},
        {"load one", With([](RawRecord& r) { r.load = "  1"; }).Line(), kLogFieldLoad, "  1psi"},
        {"load half rounds to even 0", With([](RawRecord& r) { r.load = "0.5"; }).Line(),
         kLogFieldLoad, "0.5 Hg"},
        {"load 1.5 rounds to 2", With([](RawRecord& r) { r.load = "1.5"; }).Line(), kLogFieldLoad,
         "1.5psi"},
        {"rpm 0F", With([](RawRecord& r) { r.rpm = "0F"; }).Line(), kLogFieldRpm, "0950"},
        {"rpm A0", With([](RawRecord& r) { r.rpm = "A0"; }).Line(), kLogFieldRpm, "10000"},
        {"rpm not hex", With([](RawRecord& r) { r.rpm = "a?"; }).Line(), kLogFieldRpm, "0000"},
        {"battery C8", With([](RawRecord& r) { r.battery = "C8"; }).Line(), kLogFieldBattery,
         "12.50v"},
        {"injector FF", With([](RawRecord& r) { r.injector = "FF"; }).Line(), kLogFieldOutput,
         "12.14mS"},
        {"staged injectors: status A bit 0", status(1, 0), kLogFieldOutput, "2.38sT"},
        {"status none", status(0, 0), kLogFieldStatus, "."},
        {"idle", status(8, 0), kLogFieldStatus, "IDLE"},
        {"decel over idle", status(8, 4), kLogFieldStatus, "DECEL"},
        {"water over decel", status(0, 4 | 2), kLogFieldStatus, "Water_T"},
        {"boost cut over water", status(0, 2 | 16), kLogFieldStatus, "BSTcut"},
        {"pumps over boost cut", status(16, 16), kLogFieldStatus, "Pumps"},
        {"rev limit over pumps", status(16, 32), kLogFieldStatus, "REVlim"},
        {"rpm cut over rev limit", status(0, 32 | 8), kLogFieldStatus, "RPMcut"},
        {"max duty: A bit 1 and B bit 3", status(2, 8), kLogFieldStatus, "Maxduty"},
        {"every bit", status(63, 63), kLogFieldStatus, "Maxduty"},
        {"fault AIR", faults(16), kLogFieldErrors, "AIR"},
        {"fault RPM first", faults(1 | 2 | 4), kLogFieldErrors, "RPM"},
        {"fault BAT over AIR", faults(16 | 32), kLogFieldErrors, "BAT"},
        // A damaged record of 20 characters: air has one character, the rest is empty.
        {"short: water", RawRecord{}.Line().substr(0, 20), kLogFieldWater, " 85" + kDeg + "c"},
        {"short: air", RawRecord{}.Line().substr(0, 20), kLogFieldAir, " " + kDeg + "c"},
        {"short: battery", RawRecord{}.Line().substr(0, 20), kLogFieldBattery, "0.00v"},
        {"short: output", RawRecord{}.Line().substr(0, 20), kLogFieldOutput, "0.00mS"},
        {"short: afr", RawRecord{}.Line().substr(0, 20), kLogFieldAfr, ""},
        {"short: status", RawRecord{}.Line().substr(0, 20), kLogFieldStatus, "."},
        {"short: errors", RawRecord{}.Line().substr(0, 20), kLogFieldErrors, "."},
        {"just the marker: rpm", "#", kLogFieldRpm, "0000"},
        {"just the marker: load", "#", kLogFieldLoad, " Hg"},
        {"just the marker: tps", "#", kLogFieldTps, " %"},
        {"34 characters: no fault character", RawRecord{}.Line().substr(0, 34), kLogFieldErrors,
         "."},
    };
    // Beside its own field, every row checks that both auxiliary fields stay "." whatever the line
    // holds.
    for (const FieldCase& c : cases) {
        const LogRecordTexts fields = EcuLogRecordTexts(c.line);
        EXPECT_EQ(fields.at(static_cast<std::size_t>(c.field)), c.expected) << c.name;
        EXPECT_EQ(fields[kLogFieldAux1], ".") << c.name;
        EXPECT_EQ(fields[kLogFieldAux2], ".") << c.name;
    }
}

// The record lines of a decoded log, in order.
std::vector<std::string> RecordLines(const std::string& log) {
    // A match position of 0 means no further record. Each search resumes from the previous match,
    // so lines come out in text order.
    std::vector<std::string> lines;
    for (LogRecordMatch m = NextLogRecord(log, 0); m.position != 0;
         m = NextLogRecord(log, m.position)) {
        lines.push_back(m.line);
    }
    return lines;
}

// The title block alone. A block without records decodes to exactly this, and every decoded log
// starts with it.
const std::string kHeader = BuildLogHeader(LogRecorder::EcuLog, kMorning);

TEST(DecodeEcuLog, ThreeRecordsAfterAHeadingBecomeRecordsOneToThree) {
    RawRecord second;
    second.rpm = "0F";
    second.load = "-05";
    RawRecord third;
    third.statusA = static_cast<char>(64 | 2);
    third.statusB = static_cast<char>(64 | 8);
    // Fault bit 1 alone gives "MAP", yet the table expects "RPM" when bits 1, 2 and 4 are set. So
    // the name shown is not simply that of the lowest bit.
    third.faults = static_cast<char>(64 | 1);
    // As the receiver files it: a heading line, CR LF after each record, the closing ETX.
    const std::string block = "KORVADYNE ECU LOG\r\n" + RawRecord{}.Line() + "'\r\n" +
                              second.Line() + "'\r\n" + third.Line() + "'\r\n\x03";

    // The heading line carries no "#" and yields no record, so the three records become 1 to 3.
    const std::string log = DecodeEcuLog(block, kMorning);

    LogRecordTexts secondFields = kPlainFields;
    secondFields[kLogFieldRpm] = "0950";
    secondFields[kLogFieldLoad] = "-05 Hg";
    LogRecordTexts thirdFields = kPlainFields;
    thirdFields[kLogFieldStatus] = "Maxduty";
    thirdFields[kLogFieldErrors] = "MAP";
    EXPECT_EQ(log, kHeader + FormatLogRecord(1, kPlainFields) + FormatLogRecord(2, secondFields) +
                       FormatLogRecord(3, thirdFields));
    // Pins the title text itself: `kHeader` comes from the same builder, so the equality above
    // cannot catch a wrong header on its own.
    EXPECT_TRUE(log.starts_with("\r\n\tKorvadyne E.C.U. DataLog\t09:07:03 am   Sunday"));
}

TEST(DecodeEcuLog, BlocksWithoutRecordsGiveTheTitleBlockOnly) {
    // "no records '" has an end mark but no "#", so it gives no record either. The copy into a
    // `std::string` lets `<<` print each block on failure.
    for (const std::string block : {"", "\x03", "KORVADYNE ECU LOG\r\n\x03", "no records '"}) {
        EXPECT_EQ(DecodeEcuLog(block, kMorning), kHeader) << block;
    }
}

TEST(DecodeEcuLog, DamagedLinesAreReadAsFarAsTheyGoOrSkippedWithoutTheirEnd) {
    const std::string good = RawRecord{}.Line() + "'\r\n";
    const std::string block = good + "#28000\r\n" +                        // cut off: no "'"
                              RawRecord{}.Line().substr(0, 20) + "'\r\n" + // short
                              "#2800\r000'\r\n" +                          // a CR before its "'"
                              With([](RawRecord& r) { r.tps = "3\t"; }).Line() + "'\r\n" + good +
                              "\x03";
    // Of the six lines, the cut-off one and the one with a CR before its "'" are dropped. Good,
    // short, tab and good remain as records 1 to 4, numbered without gaps.
    const std::vector<std::string> lines = RecordLines(DecodeEcuLog(block, kMorning));
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with("# " + std::to_string(i + 1) + "\t")) << lines[i];
        // "# n" plus thirteen fields, each led by a Tab, gives 14 Tabs. Any extra or missing Tab
        // would shift every later field.
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 14) << lines[i];
    }
    // `lines[1]` is the 20-character record, whose air field holds only its one character.
    EXPECT_EQ(LogRecordField(lines[1], kLogFieldAir), "\t " + kDeg + "c");
    EXPECT_EQ(LogRecordField(lines[1], kLogFieldStatus), "\t.");
    EXPECT_EQ(LogRecordField(lines[2], kLogFieldTps), "\t 3?%")
        << "a Tab in a field is written as \"?\" and does not shift the fields";
    EXPECT_EQ(LogRecordField(lines[2], kLogFieldTiming), "\t 18" + kDeg);
}

TEST(DecodeEcuLog, RandomBytesNeverBreakTheLogText) {
    // The fixed seed makes the same megabyte every run, so a failure can be repeated.
    std::mt19937 random(14);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string block(1 << 20, '\0');
    for (char& c : block) {
        const int b = byte(random);
        // Byte values 0 to 39 map ten each onto "#", "'", CR and LF. Each marker then turns up
        // with probability 10/256, far more often than in uniform bytes.
        c = static_cast<char>(b < 40 ? "#'\r\n"[b % 4] : b); // plenty of markers and line ends
    }
    const std::string log = DecodeEcuLog(block, kMorning);
    ASSERT_TRUE(log.starts_with(kHeader));
    const std::vector<std::string> lines = RecordLines(log);
    // More than a thousand records shows that the random text really forms records and is not all
    // skipped.
    EXPECT_GT(lines.size(), 1000u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // `ASSERT` stops at the first broken line instead of reporting thousands of failures.
        ASSERT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 14) << i;
        ASSERT_TRUE(lines[i].starts_with("# " + std::to_string(i + 1) + "\t")) << i;
    }
}

} // namespace
} // namespace kv
