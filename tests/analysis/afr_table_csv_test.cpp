// SPDX-License-Identifier: GPL-3.0-or-later
// Target tables as CSV: written with labels and a point whatever the locale, read back with or
// without labels, and refused when they hold no 16 x 16 table of AFR values.

#include "analysis/afr_table_csv.h"
#include "analysis_fixtures.h"
#include "core/text_file.h"
#include "temp_folder.h"

#include <clocale>
#include <fstream>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A CSV text of `rows` rows of `columns` cells, each `cell`, separated by `separator`.
std::string Grid(int rows, int columns, const std::string& cell, char separator = ',') {
    // Each row ends in "\r\n", so Grid(2, 3, "x") gives "x,x,x\r\nx,x,x\r\n".
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The separator goes before every cell but the first, so a row has columns - 1
            // separators and none after its last cell.
            text += (c == 0 ? "" : std::string(1, separator)) + cell;
        }
        text += "\r\n";
    }
    return text;
}

// Switches LC_NUMERIC to a locale that writes "14,7" for as long as it lives, if there is one.
class CommaLocale {
  public:
    // The name setlocale returns is copied into a std::string at once, because the next setlocale
    // call may overwrite the buffer it points into.
    CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
        // Names are tried in order and the first one the system knows is kept; if none is
        // installed, the locale stays as it was and the test runs without a comma locale.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                return;
            }
        }
    }
    // Puts the saved locale back so that tests run later are not under a comma locale.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }

  private:
    std::string before_;
};

TEST(AfrTableCsv, WrittenWithLabelsAndAPointAndReadBack) {
    AfrTable table = DefaultTargetTable();
    // Three cells differ from the defaults so the round trip shows that single values survive,
    // including 99.9, the top of the accepted AFR range.
    At(table, {1, 1}) = 13.2;
    At(table, {12, 11}) = 12.25;
    At(table, {16, 16}) = 99.9;
    // The comma locale is set after the table is built and stays in force through both writing and
    // parsing.
    const CommaLocale comma;
    const std::string csv = AfrTableCsv(table, LoadedAxes(0));
    // The header row is "RPM" followed by the load labels of LoadedAxes(0), with a point-free
    // label such as "2psi" among them.
    EXPECT_TRUE(csv.starts_with("RPM,30 Hg,25 Hg,20 Hg,15 Hg,10 Hg,5 Hg,0 Hg,2psi,"));
    // Row 1 is labelled "Idle" and holds 13.2 in column 1 and the default 14.7 in column 2,
    // written with a point.
    EXPECT_NE(csv.find("\r\nIdle,13.2,14.7,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n6000,14.7,"), std::string::npos);
    EXPECT_NE(csv.find(",12.25,"), std::string::npos) << "under a comma locale too";
    // Whole tables are compared, so no cell may be lost to the comma locale on the way out or on
    // the way back in.
    EXPECT_EQ(ParseAfrTableCsv(csv), table);
}

// The grid with a separator after the last cell of each row.
std::string WithTrailingSeparators(const std::string& grid) {
    // Puts a ',' before every '\r', so "a,b\r\n" becomes "a,b,\r\n". Rows from Grid always end in
    // "\r\n", so each row gets exactly one trailing separator.
    std::string text;
    for (const char c : grid) {
        if (c == '\r') {
            text += ',';
        }
        text += c;
    }
    return text;
}

TEST(AfrTableCsv, TablesWithoutLabelsOrWithOtherSeparatorsAreRead) {
    // Every case below must parse to this same table, with 12.5 in each cell.
    const AfrTable filled = FilledCells(12.5);
    // A header of text labels, "RPM,L1,...,L16", 17 cells, that holds no numbers.
    std::string loadLabels = "RPM";
    for (int column = 1; column <= 16; ++column) {
        loadLabels += ",L" + std::to_string(column);
    }
    loadLabels += "\r\n";
    // Each case differs from plain 16 x 16 comma text in one way: the separator, quoted cells with
    // inner spaces, an extra label column or header row, blank lines at the end, trailing
    // separators, or decimal commas.
    const std::string cases[] = {
        Grid(16, 16, "12.5"),
        Grid(16, 16, "12.5", ';'),
        Grid(16, 16, "12.5", '\t'),
        Grid(16, 16, "\" 12.5 \""),
        Grid(16, 17, "12.5"),              // a number in front of each row: its label
        Grid(17, 17, "12.5"),              // and a header row of numbers too
        loadLabels + Grid(16, 17, "12.5"), // labels in the header, numbers in front
        Grid(16, 16, "12.5") + "\r\n\r\n", // empty lines at the end
        WithTrailingSeparators(Grid(16, 16, "12.5")),
        Grid(16, 16, "12,5", ';'), // a German spreadsheet: decimal commas
        Grid(16, 17, "12,5", ';'), // with its labels
        Grid(16, 16, "12,5", '\t'),
    };
    for (const std::string& csv : cases) {
        // On failure only the first 80 characters are printed, which is enough to tell the cases
        // apart.
        EXPECT_EQ(ParseAfrTableCsv(csv), filled) << csv.substr(0, 80);
    }
}

TEST(AfrTableCsv, TextsThatAreNoTableAreRefusedSayingWhy) {
    std::string textCell = Grid(16, 16, "14.7");
    // Each Grid row here is 81 characters long: sixteen 4-character cells, 15 commas and "\r\n".
    // Row 2 starts at offset 81 and its cells start 5 apart, so the first "14.7" at or after
    // offset 100 sits at offset 101. That is row 2, column 5, the position the refusal names.
    textCell.replace(textCell.find("14.7", 100), 4, "rich");
    struct Case {
        std::string csv;
        const char* why;
    };
    // An empty text and one made only of blank lines get the same reason. The numbers 0.5 and 100
    // lie outside the range 1.0 to 99.9, and the reason names the first cell that fails.
    const Case cases[] = {
        {"", "the file is empty"},
        {"\r\n\r\n", "the file is empty"},
        {Grid(15, 16, "14.7"), "it has 15 rows of values, not 16"},
        {Grid(18, 16, "14.7"), "it has 18 rows of values, not 16"},
        {Grid(16, 15, "14.7"), "row 1 has 15 values, not 16"},
        {Grid(16, 18, "14.7"), "row 1 has 18 values, not 16"},
        {Grid(16, 16, "0.5"), "row 1, column 1: \"0.5\" is not an AFR from 1.0 to 99.9"},
        {Grid(16, 16, "100"), "row 1, column 1: \"100\" is not an AFR from 1.0 to 99.9"},
        {Grid(16, 16, "14.7.1", ';'), "it has 15 rows of values, not 16"},
        {textCell, "row 2, column 5: \"rich\" is not an AFR from 1.0 to 99.9"},
    };
    for (const Case& c : cases) {
        // The reason must come with no table, and the plain parse below must refuse the same text.
        const AfrTableParse parsed = ParseAfrTableCsvWithReason(c.csv);
        EXPECT_FALSE(parsed.table.has_value()) << c.csv.substr(0, 80);
        EXPECT_EQ(parsed.why, c.why) << c.csv.substr(0, 80);
        EXPECT_FALSE(ParseAfrTableCsv(c.csv).has_value());
    }
}

TEST(AfrTableCsv, ATargetTypedInACellReadsWithAPointOrAComma) {
    // Either a comma or a point is taken as the decimal mark, surrounding spaces are trimmed and a
    // whole number is read as it stands. A second separator of either kind makes the text
    // unreadable.
    EXPECT_EQ(TableAfrOfText("14,5"), 14.5);
    EXPECT_EQ(TableAfrOfText(" 14.5 "), 14.5);
    EXPECT_EQ(TableAfrOfText("14"), 14.0);
    EXPECT_EQ(TableAfrOfText("abc"), std::nullopt);
    EXPECT_EQ(TableAfrOfText("14,5,1"), std::nullopt);
    EXPECT_EQ(TableAfrOfText("14.5,1"), std::nullopt);
    // The reason quotes the text trimmed, without its spaces.
    EXPECT_EQ(WhyNotTableAfr(" abc "), "\"abc\" is not an AFR from 1.0 to 99.9");
}

TEST(AfrTableCsv, FilesAreSavedAndReadAsAUsersFile) {
    testing::TempFolder folder;
    AfrTable table = DefaultTargetTable();
    At(table, {3, 3}) = 12.8;
    // A file round trip: the table written with the labels of LoadedAxes(4) must read back equal.
    WriteAfrTableFile(folder / "targets.csv", table, LoadedAxes(4));
    EXPECT_EQ(ReadAfrTableFile(folder / "targets.csv"), table);

    {
        // 200 NUL bytes, to be refused as binary data.
        std::ofstream binary(folder / "binary.csv", std::ios::binary);
        binary << std::string(200, '\0');
    }
    {
        std::ofstream text(folder / "short.csv", std::ios::binary);
        // Only 4 rows, so the file reason carries the parse reason after "no 16 x 16 table of AFR
        // values".
        text << Grid(4, 16, "14.7");
    }
    { std::ofstream empty(folder / "empty.csv", std::ios::binary); }
    {
        std::ofstream large(folder / "large.csv", std::ios::binary);
        const std::string line = Grid(1, 16, "14.7");
        // `size` holds the bytes written so far and the loop goes on while it is at most
        // kMaxAfrTableFileBytes, so the file ends strictly larger than that limit.
        for (std::size_t size = 0; size <= kMaxAfrTableFileBytes; size += line.size()) {
            large << line;
        }
    }
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"binary.csv", "binary data"},
        {"short.csv", "no 16 x 16 table of AFR values, it has 4 rows of values, not 16"},
        {"missing.csv", "cannot read"},
        {"empty.csv", "the file is empty"},
        {"large.csv", "larger than 1 MB"},
    };
    for (const Case& c : cases) {
        // Each file must throw FileError. A call that returns is reported as a failure, and the
        // message need only contain the expected reason.
        try {
            ReadAfrTableFile(folder / c.name);
            ADD_FAILURE() << c.name << " was read";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
    // A folder given as the file path must throw FileError as well.
    EXPECT_THROW(ReadAfrTableFile(folder.path()), FileError) << "a folder";
}

} // namespace
} // namespace kv::test
