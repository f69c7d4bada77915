// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/log_scan.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// A well-formed record line as the recorders write it (without its "'" and CR LF).
const std::string kRecordLine = "# 12\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
                                "c\t 32\xB0"
                                "c\t13.75v\t14.7\t.\t.\tIDLE\tTPS\t";

// Field k is the text from the (k+1)th Tab up to the next Tab, the opening Tab included: field 0
// of "# 12\t2500\t..." is "\t2500".
TEST(LogRecordField, EveryFieldOfAWellFormedRecordWithItsLeadingTab) {
    const std::vector<std::string> fields = {"2500",
                                             " 08psi",
                                             " 35%",
                                             "18\xB0",
                                             "2.38mS",
                                             " 85\xB0"
                                             "c",
                                             " 32\xB0"
                                             "c",
                                             "13.75v",
                                             "14.7",
                                             ".",
                                             ".",
                                             "IDLE",
                                             "TPS"};
    // Thirteen fields, 0 to 12; the line holds fourteen Tabs.
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(LogRecordField(kRecordLine, k), "\t" + fields[static_cast<std::size_t>(k)])
            << "field " << k;
    }
    // Field 13 starts at the last Tab and nothing closes it, so it is empty.
    EXPECT_EQ(LogRecordField(kRecordLine, 13), "");
}

struct FieldCase {
    const char* name;
    std::string line;
    int k;
    std::string expected;
};

// A field needs a Tab both before and after it; any index without both gives an empty string,
// negative and huge ones included.
TEST(LogRecordField, DamagedLinesGiveEmptyFieldsNeverAFault) {
    const std::vector<FieldCase> cases = {
        {"empty line", "", 0, ""},
        {"no Tab at all", "# 3 2500 08psi", 0, ""},
        {"last field not closed", "# 3\t2500\t 08psi", 1, ""},
        {"fields before the break survive", "# 3\t2500\t 08psi", 0, "\t2500"},
        {"twelve Tabs: field 10 is the last closed one",
         "# 3\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", 10, "\t11"},
        {"twelve Tabs: field 11 is not closed", "# 3\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", 11,
         ""},
        {"twelve Tabs: no field 12", "# 3\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", 12, ""},
        {"negative index", kRecordLine, -1, ""},
        {"index far past the end", kRecordLine, 1000000, ""},
        {"empty fields", "# 1\t\t\t", 1, "\t"},
        {"binary bytes", std::string("#\0\t\xFF\x01\t", 6), 0, "\t\xFF\x01"},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(LogRecordField(c.line, c.k), c.expected) << c.name;
    }
}

TEST(LogRecordField, CompleteRecordsHaveFourteenTabs) {
    EXPECT_TRUE(IsCompleteLogRecord(kRecordLine));
    // One Tab short of fourteen is not complete.
    EXPECT_FALSE(IsCompleteLogRecord(kRecordLine.substr(0, kRecordLine.size() - 1)));
    EXPECT_FALSE(IsCompleteLogRecord("#01AB"));
}

// Position 0 means nothing found; each search restarts from the last 1-based position, which as a
// 0-based index lies just past that "#".
std::vector<LogRecordMatch> ScanAll(std::string_view text) {
    std::vector<LogRecordMatch> found;
    for (LogRecordMatch r = NextLogRecord(text, 0); r.position != 0;
         r = NextLogRecord(text, r.position)) {
        found.push_back(r);
    }
    return found;
}

// The first "#" is at index 2, so position 3; the line stops before the "'", which it leaves out.
TEST(NextLogRecord, PositionsAreOneBasedAndTheNextSearchStartsPastTheHash) {
    const std::string text = "ab# 1\tx\t'\r\n# 2\ty\t'\r\n";
    const LogRecordMatch first = NextLogRecord(text, 0);
    EXPECT_EQ(first.position, 3u);
    EXPECT_EQ(first.line, "# 1\tx\t");
    const LogRecordMatch second = NextLogRecord(text, first.position);
    EXPECT_EQ(second.position, 12u);
    EXPECT_EQ(second.line, "# 2\ty\t");
    EXPECT_EQ(NextLogRecord(text, second.position).position, 0u);
    // From index 2 the "#" there is found; from 3 it is already behind, so the next one at 12.
    EXPECT_EQ(NextLogRecord(text, 2).position, 3u);
    EXPECT_EQ(NextLogRecord(text, 3).position, 12u);
    EXPECT_EQ(NextLogRecord(text, text.size() + 5).position, 0u);
}

// The inner "#" at index 5 gives a second record, position 6, that ends at the same quote: records
// can overlap.
TEST(NextLogRecord, AHashInsideARecordLineStartsAnotherRecord) {
    const auto found = ScanAll("# 1\tA#B\t'\r\n");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, "# 1\tA#B\t");
    EXPECT_EQ(found[1].position, 6u);
    EXPECT_EQ(found[1].line, "#B\t");
}

struct ScanCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(NextLogRecord, DamagedRecordsAreSkipped) {
    // The Tabs on each side make this line longer than kMaxLogRecordLength, so it is skipped.
    const std::string longLine = "# 1\t" + std::string(kMaxLogRecordLength, 'x') + "\t";
    const std::vector<ScanCase> cases = {
        {"empty text", "", {}},
        {"no hash", "'\t'\r\n", {}},
        {"hash without quote", "# 1\t2500\t", {}},
        {"quote only on a later line", "NOTES: car #4\r\n# 2\tx\t'\r\n", {"# 2\tx\t"}},
        {"lone CR ends the line too", "#a\r# 2\t'", {"# 2\t"}},
        {"lone LF ends the line too", "#a\n# 2\t'", {"# 2\t"}},
        {"line too long", longLine + "'\r\n# 2\tx\t'\r\n", {"# 2\tx\t"}},
        {"line of the longest length",
         std::string("#").append(kMaxLogRecordLength - 1, 'x') + "'",
         {std::string("#").append(kMaxLogRecordLength - 1, 'x')}},
        {"binary bytes", std::string("\0#\xB0\x01\xFF'\0", 7), {std::string("#\xB0\x01\xFF")}},
        {"trailing hash", "# 1\t'\r\n#", {"# 1\t"}},
    };
    for (const ScanCase& c : cases) {
        std::vector<std::string> lines;
        for (const LogRecordMatch& r : ScanAll(c.text)) {
            lines.push_back(r.line);
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(NextLogRecord, ALongRunOfHashesGivesOnlyTheRecordsWithinTheLengthBound) {
    // 1000 "#" then one "'": only the last kMaxLogRecordLength "#" start a short enough line.
    const std::string text = std::string(1000, '#') + "'";
    const auto found = ScanAll(text);
    ASSERT_EQ(found.size(), kMaxLogRecordLength);
    EXPECT_EQ(found.front().position, 1000 - kMaxLogRecordLength + 1);
    EXPECT_EQ(found.front().line.size(), kMaxLogRecordLength);
    EXPECT_EQ(found.back().line, "#");
}

// The scanning rule as the log format states it, with nothing added: a record runs from a "#"
// to the first "'" after it, wherever that is, and the next search starts past the "#".
std::vector<LogRecordMatch> ScanPlain(const std::string& text) {
    std::vector<LogRecordMatch> found;
    for (std::size_t h = text.find('#'); h != std::string::npos; h = text.find('#', h + 1)) {
        const std::size_t quote = text.find('\'', h + 1);
        if (quote != std::string::npos) {
            // Positions are 1-based as NextLogRecord gives them, and the line leaves out the
            // closing quote; a "#" with no "'" after it gives nothing.
            found.push_back({h + 1, text.substr(h, quote - h)});
        }
    }
    return found;
}

// The two places where the scanner is stricter than the plain rule, on purpose: a record line
// never holds a line end (a "#" in a note must not swallow the records below it), and it is at
// most kMaxLogRecordLength characters long (a long run of "#" must not make every step walk
// the rest of the text).
TEST(NextLogRecord, DiffersFromThePlainRuleOnlyWhereChosen) {
    // One character longer than the bound.
    const std::string longLine = std::string("#").append(kMaxLogRecordLength, 'x');
    const std::vector<ScanCase> cases = {
        {"a line end inside the line", "#a\r\n#b'", {"#b"}},
        {"a lone line feed inside the line", "#a\n#b'", {"#b"}},
        {"a line longer than the bound", longLine + "'#c'", {"#c"}},
    };
    for (const ScanCase& c : cases) {
        std::vector<std::string> plain, scanned;
        for (const LogRecordMatch& r : ScanPlain(c.text)) {
            plain.push_back(r.line);
        }
        for (const LogRecordMatch& r : ScanAll(c.text)) {
            scanned.push_back(r.line);
        }
        // The plain rule also keeps the line the scanner rejects.
        EXPECT_GT(plain.size(), scanned.size()) << c.name << ": the plain rule finds more";
        EXPECT_EQ(scanned, c.lines) << c.name;
    }
}

// Keeps only the plain rule's lines that the scanner's two extra limits allow.
bool WithinChosenBounds(const std::string& line) {
    return line.size() <= kMaxLogRecordLength && line.find_first_of("\r\n") == std::string::npos;
}

TEST(NextLogRecord, AgreesWithThePlainRuleOnRandomDamagedTexts) {
    // A fixed seed, so every run draws the same texts.
    std::mt19937 random(20090616);
    // The length 9 keeps the NUL; "#" appears twice to double its chance.
    const std::string alphabet("##'\t\r\nx\0\xB0", 9);
    for (int round = 0; round < 300; ++round) {
        // The first 200 rounds are short texts up to 40 characters, the rest up to 2000.
        std::uniform_int_distribution<std::size_t> length(0, round < 200 ? 40 : 2000);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        // Later rounds thin out the quotes so that long lines and long runs of "#" occur.
        const bool sparse = round >= 250;
        std::string text(length(random), 'x');
        for (char& c : text) {
            c = alphabet[pick(random)];
            // In sparse rounds each quote or line end becomes "#" unless random() % 64 is 0, about
            // 63 times in 64.
            if (sparse && (c == '\'' || c == '\r' || c == '\n') && random() % 64 != 0) {
                c = '#';
            }
        }
        std::vector<LogRecordMatch> expected;
        for (const LogRecordMatch& r : ScanPlain(text)) {
            if (WithinChosenBounds(r.line)) {
                expected.push_back(r);
            }
        }
        const auto found = ScanAll(text);
        // The scanner must give exactly the plain rule's records that are within bounds, in the
        // same order.
        ASSERT_EQ(found.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < found.size(); ++i) {
            ASSERT_EQ(found[i].position, expected[i].position) << "round " << round;
            ASSERT_EQ(found[i].line, expected[i].line) << "round " << round;
        }
    }
}

// The walks over long logs use the copy-free scanner and the one-pass field split; on any text
// they must find what NextLogRecord and LogRecordField find.
TEST(NextLogRecordView, AgreesWithNextLogRecordAndLogRecordFieldOnRandomTexts) {
    std::mt19937 random(20240517);
    // Three Tabs make fields likely, "5" and "." look like values.
    const std::string alphabet("#'\t\t\t\r\nx5.\xB0", 11);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<std::size_t> length(0, 400);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::string text(length(random), 'x');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        // A whole record at the end, so each text holds at least one complete record.
        text += "# 1\t2500\t 08psi\t 35%\t18\t2.38mS\t85\t32\t13.75v\t14.7\t.\t.\tIDLE\tTPS\t'";
        std::size_t position = 0;
        for (;;) {
            const LogRecordMatch copied = NextLogRecord(text, position);
            const LogRecordView viewed = NextLogRecordView(text, position);
            // Both scanners start from the same position and must give the same one, 0 included.
            ASSERT_EQ(viewed.position, copied.position) << text;
            if (copied.position == 0) {
                break;
            }
            ASSERT_EQ(viewed.line, copied.line);
            // LogRecordFields splits the line once; each of its 13 views must equal LogRecordField
            // on the copied line.
            const LogRecordFieldViews fields = LogRecordFields(viewed.line);
            for (int k = 0; k < 13; ++k) {
                ASSERT_EQ(fields[static_cast<std::size_t>(k)], LogRecordField(copied.line, k))
                    << copied.line << " field " << k;
            }
            // Both go on from the same position, so a mismatch shows in the first round that
            // differs.
            position = copied.position;
        }
    }
}

} // namespace
} // namespace kv
