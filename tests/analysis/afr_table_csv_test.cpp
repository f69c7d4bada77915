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
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            text += (c == 0 ? "" : std::string(1, separator)) + cell;
        }
        text += "\r\n";
    }
    return text;
}

// Switches LC_NUMERIC to a locale that writes "14,7" for as long as it lives, if there is one.
class CommaLocale {
  public:
    CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                return;
            }
        }
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }

  private:
    std::string before_;
};

TEST(AfrTableCsv, WrittenWithLabelsAndAPointAndReadBack) {
    AfrTable table = DefaultTargetTable();
    At(table, {1, 1}) = 13.2;
    At(table, {12, 11}) = 12.25;
    At(table, {16, 16}) = 99.9;
    const CommaLocale comma;
    const std::string csv = AfrTableCsv(table, LoadedAxes(0));
    EXPECT_TRUE(csv.starts_with("RPM,30 Hg,25 Hg,20 Hg,15 Hg,10 Hg,5 Hg,0 Hg,2psi,"));
    EXPECT_NE(csv.find("\r\nIdle,13.2,14.7,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n6000,14.7,"), std::string::npos);
    EXPECT_NE(csv.find(",12.25,"), std::string::npos) << "under a comma locale too";
    EXPECT_EQ(ParseAfrTableCsv(csv), table);
}

// The grid with a separator after the last cell of each row.
std::string WithTrailingSeparators(const std::string& grid) {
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
    const AfrTable filled = FilledCells(12.5);
    std::string loadLabels = "RPM";
    for (int column = 1; column <= 16; ++column) {
        loadLabels += ",L" + std::to_string(column);
    }
    loadLabels += "\r\n";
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
    };
    for (const std::string& csv : cases) {
        EXPECT_EQ(ParseAfrTableCsv(csv), filled) << csv.substr(0, 80);
    }
}

TEST(AfrTableCsv, TextsThatAreNoTableAreRefused) {
    std::string textCell = Grid(16, 16, "14.7");
    textCell.replace(textCell.find("14.7"), 4, "rich");
    const std::string cases[] = {
        "",
        Grid(15, 16, "14.7"),
        Grid(18, 16, "14.7"),
        Grid(16, 15, "14.7"),
        Grid(16, 18, "14.7"),
        Grid(16, 16, "0.5"),
        Grid(16, 16, "100"),
        Grid(16, 16, "14,7", ';'),
        textCell,
    };
    for (const std::string& csv : cases) {
        EXPECT_FALSE(ParseAfrTableCsv(csv).has_value()) << csv.substr(0, 80);
    }
}

TEST(AfrTableCsv, FilesAreSavedAndReadAsAUsersFile) {
    testing::TempFolder folder;
    AfrTable table = DefaultTargetTable();
    At(table, {3, 3}) = 12.8;
    WriteAfrTableFile(folder / "targets.csv", table, LoadedAxes(4));
    EXPECT_EQ(ReadAfrTableFile(folder / "targets.csv"), table);

    {
        std::ofstream binary(folder / "binary.csv", std::ios::binary);
        binary << std::string(200, '\0');
    }
    {
        std::ofstream text(folder / "short.csv", std::ios::binary);
        text << Grid(4, 16, "14.7");
    }
    for (const char* name : {"binary.csv", "short.csv", "missing.csv"}) {
        EXPECT_THROW(ReadAfrTableFile(folder / name), FileError) << name;
    }
    EXPECT_THROW(ReadAfrTableFile(folder.path()), FileError) << "a folder";
}

} // namespace
} // namespace kv::test
