// SPDX-License-Identifier: GPL-3.0-or-later
// The map compare window on fakes: opened from the Functions menu beside the main window, maps
// from the ECU's last dump, a map file and the AFR analysis's suggested map, the three grids
// with the main grids' headers, a damaged file refused with nothing changed, the chosen cell
// marked in all three, the view switch, and the CSV, PNG and printout.

#include "compare/compare_export.h"
#include "compare/map_compare_install.h"
#include "compare_fixtures.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_main_window.h"
#include "fake_printer.h"
#include "fake_sound.h"
#include "flush_events.h"
#include "formats/axis_labels.h"
#include "temp_folder.h"
#include "ui/adapters/widget_look.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kv::test {
namespace {

// Header line and blank line that open a map file. MapFile puts the dump after it, then the \x03
// end mark and a CRLF, so a test file differs from the receiver's dump text only by this header
// and that last CRLF.
const std::string kHeader = "Korvadyne RQ Maps - \t08:15:02 pm   Sunday, December 13, 2026\r\n\r\n";

// Reads the whole file in binary, so CRLF line ends are checked as written. A file that was never
// written gives an empty string, and the CSV checks then fail instead of throwing.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Installs the compare on a fake main window, dialogs, printer, sound and clock, and opens it from
// the menu in SetUp. The suggested-map and header callbacks read the fixture's members each time
// they are called, so a change to `suggested` or `headers` after SetUp is seen at the window's
// next read.
class CompareWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed clock, so whatever the window takes from it is the same on every run.
        clock.set(DateTime{2026, 12, 13, 20, 15, 2});
        // The port is open, so an empty `sent` in the first test shows that the window sends
        // nothing, not that it could not send.
        main.portOpen = true;
        main.widget.show();
        // One caption per row, rows 1 to 16. Row 6 is "3000" and row 12 is "6000"; the rpm in the
        // largest-change and chosen-cell texts comes from these.
        headers.rows = {"Idle", "1000", "1500", "2000", "2500", "3000", "3500", "Load",
                        "4500", "5000", "5500", "6000", "6500", "7000", "8000", "9000"};
        // The columns' throttle set: " 0 %" for column 1 and, by the later expectations, 32 % for
        // column 3 and 48 % for column 4.
        headers.columns = LoadAxisSet(0, "Z");
        // The lambdas capture `this`. `owner` is declared after the members they read and is
        // destroyed before them, so the window never calls back into a destroyed member.
        owner = InstallMapCompare(main, {state, dialogs, printer, sound, clock, "/tmp",
                                         [this] { return suggested; }, [this] { return headers; },
                                         &main.widget});
        // Run is false when no menu entry of that name ran. The window must exist before any test
        // body uses it.
        ASSERT_TRUE(main.menus.Run("MapCompare"));
        window = owner->Window();
        ASSERT_NE(window, nullptr);
    }

    // Writes a map file in the layout the file button reads: kHeader, the dump, the end mark.
    std::filesystem::path MapFile(const std::string& name, const CompareMap& map) {
        return Write(name, kHeader + DumpOf(map) + "\x03\r\n");
    }
    // Binary, so CRLF is written unchanged. The ofstream is a temporary that closes at the end of
    // the statement, so the bytes are on disk before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }
    // The dialog's answer is queued before the click because the click opens the file dialog at
    // once. The side's value indexes the button row, A 0 and B 1, as DumpButtons[0] loading A and
    // SourceLabels[1] naming B's file show.
    void OpenFile(MapSide side, const std::filesystem::path& path) {
        dialogs.answerFile(path.string());
        window->FileButtons.at(static_cast<std::size_t>(side))->click();
    }
    // Text of the difference grid at a cell given as {row, column} from 1; it is empty while
    // either map is missing.
    std::string DifferenceAt(CellPosition cell) const {
        return window->GridDifference->CellShown(cell).text;
    }
    std::string Label(const QLabel* label) const { return FromLatin1(label->text()); }

    ConsoleState state;
    FakeMainWindow main;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeSound sound;
    FakeClock clock;
    MapHeaders headers;
    // Empty until a test sets it, so the suggested-map button first finds no map.
    std::optional<std::string> suggested;
    testing::TempFolder folder;
    std::unique_ptr<MapCompareOwner> owner;
    MapCompareWindow* window = nullptr;
};

TEST_F(CompareWindowTest, OpensFromTheFunctionsMenuBesideTheMainWindowAndSendsNothing) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Korvadyne Map Compare");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(main.shown) << "the main window stays shown";
    EXPECT_EQ(main.besideWindow, window) << "and stays active for its live display";
    // Loads A and B, switches the view and prints, so every path that could reach the port has run
    // before `sent` is checked.
    state.receiver.MapDumpText = DumpOf(MapOf(500)) + "\x03";
    window->DumpButtons[0]->click();
    OpenFile(MapSide::B, MapFile("b.KVM", MapOf(500, {{{6, 4}, 530}})));
    window->PercentButton->click();
    window->PrintButton->click();
    EXPECT_EQ(main.sent, "") << "nothing reaches the ECU, though its port is open";

    // A second run of the menu entry must not make another window; Window() stays the one from
    // SetUp.
    ASSERT_TRUE(main.menus.Run("MapCompare"));
    EXPECT_EQ(owner->Window(), window) << "a second click brings the same window to the front";
}

TEST_F(CompareWindowTest, TheGridsTakeTheMainGridsHeaders) {
    for (CompareGrid* grid : {window->GridA, window->GridB, window->GridDifference}) {
        EXPECT_EQ(grid->Headers().rows[0], "Idle");
        EXPECT_EQ(grid->Headers().columns[0], " 0 %") << "the table load's throttle set";
    }
    headers.rows[15] = "12000"; // a table load on an ECU of another range
    headers.columns.fill("");   // blank before a load: the ECU's own set for its StatusE
    state.live.StatusE = 1 << 1;
    // Show reads the header callback again, so the rpm caption of row 16 and the live StatusE's
    // load set (bit 1 set) reach the grids.
    window->Show();
    EXPECT_EQ(window->GridDifference->Headers().rows[15], "12000");
    EXPECT_EQ(window->GridDifference->Headers().columns, LoadAxisSet(1 << 1, ""));
}

TEST_F(CompareWindowTest, EachMapComesFromTheSourceChosenForItsSide) {
    // Map A is 5.00 everywhere except row 1, column 1, which is 7.25 and shows as "07.25" in the A
    // grid.
    state.receiver.MapDumpText = DumpOf(MapOf(500, {{{1, 1}, 725}})) + "\x03";
    window->DumpButtons[0]->click();
    EXPECT_EQ(CellOf(*window->Map(MapSide::A), {1, 1}), 725);
    EXPECT_EQ(window->GridA->CellShown({1, 1}).text, "07.25");
    EXPECT_EQ(DifferenceAt({1, 1}), "") << "no map B yet";
    // There is nothing to export until both maps are there.
    EXPECT_FALSE(window->ExportCsvButton->isEnabled());

    // B raises {1,1} from 725 to 761, which is +0.36, and lowers {12,3} from 500 to 450, which is
    // -0.50. Every other cell matches and shows "0.00".
    OpenFile(MapSide::B, MapFile("richer.KVM", MapOf(500, {{{1, 1}, 761}, {{12, 3}, 450}})));
    EXPECT_EQ(Label(window->SourceLabels[1]), "richer.KVM");
    EXPECT_EQ(window->GridB->CellShown({12, 3}).text, "04.50");
    EXPECT_EQ(DifferenceAt({1, 1}), "+0.36");
    EXPECT_EQ(DifferenceAt({12, 3}), "-0.50");
    EXPECT_EQ(DifferenceAt({2, 2}), "0.00");
    EXPECT_EQ(Label(window->CountLabel), "2 of 256 cells differ: 1 up, 1 down");
    // -0.50 is larger in size than +0.36, so it is the largest change although it is negative. Its
    // percent is -50 / 500 = -10.0 %, and row 12, column 3 give 6000 rpm, 32 %.
    EXPECT_EQ(Label(window->LargestLabel),
              "Largest change: 6000 rpm, 32 %, 05.00 to 04.50 (-0.50, -10.0 %)");

    // Another file for B: the difference follows it.
    OpenFile(MapSide::B, MapFile("leaner.KVM", MapOf(500, {{{9, 9}, 480}})));
    // B now holds 500 at {1,1} against A's 725, which gives -2.25. B's 480 at {9,9} gives -0.20,
    // so both differing cells are down.
    EXPECT_EQ(DifferenceAt({1, 1}), "-2.25");
    EXPECT_EQ(DifferenceAt({12, 3}), "0.00") << "the first file's change is gone";
    EXPECT_EQ(DifferenceAt({9, 9}), "-0.20");
    EXPECT_EQ(Label(window->CountLabel), "2 of 256 cells differ: 0 up, 2 down");
    EXPECT_NE(window->GridDifference->CellShown({9, 9}).background, kUnchangedColour);

    // A new dump from the ECU, taken for A.
    state.receiver.MapDumpText = DumpOf(MapOf(480)) + "\x03";
    window->DumpButtons[0]->click();
    EXPECT_EQ(DifferenceAt({9, 9}), "0.00");
    EXPECT_EQ(DifferenceAt({1, 1}), "+0.20");
    // No step here failed, so nothing beeped.
    EXPECT_EQ(sound.beeps(), 0);
}

TEST_F(CompareWindowTest, TheAnalysissSuggestedMapAgainstTheEcusDumpShowsTheCellsItChanged) {
    // `suggested` is still empty, so this click fails with a beep and a message.
    window->SuggestedButtons[1]->click();
    EXPECT_EQ(sound.beeps(), 1) << "the analysis has no suggested map yet";
    EXPECT_TRUE(Label(window->MessageLabel).starts_with("The AFR analysis has no suggested map"));
    // MapDumpText is still empty, so this is a second failure and a second beep.
    window->DumpButtons[0]->click();
    EXPECT_EQ(sound.beeps(), 2);
    EXPECT_EQ(Label(window->MessageLabel),
              "No map dump has come from the ECU yet: Matrix Tables (T) asks for one");

    const CompareMap ecu = MapOf(700);
    state.receiver.MapDumpText = DumpOf(ecu) + "\x03";
    // The suggested map's text has its own caption line and no end mark after the dump. It changes
    // {6,4} to 7.35 and {16,13} to 6.72.
    suggested = "Korvadyne AFR Suggested Map - \t08:15:02 pm   Sunday, December 13, 2026\r\n\r\n" +
                DumpOf(MapOf(700, {{{6, 4}, 735}, {{16, 13}, 672}}));
    window->DumpButtons[0]->click();
    window->SuggestedButtons[1]->click();
    EXPECT_FALSE(window->MessageLabel->isVisibleTo(window)) << "the message goes with success";
    EXPECT_EQ(window->Difference().differing, 2);
    EXPECT_TRUE(CellOf(window->Difference().cells, {6, 4}).differs);
    EXPECT_TRUE(CellOf(window->Difference().cells, {16, 13}).differs);
    // 672 - 700 hundredths.
    EXPECT_EQ(DifferenceAt({16, 13}), "-0.28");
    // `strong` marks a cell that differs; {6,5} is equal in both maps.
    EXPECT_TRUE(window->GridB->CellShown({6, 4}).strong) << "a cell that differs stands out";
    EXPECT_FALSE(window->GridB->CellShown({6, 5}).strong);
}

TEST_F(CompareWindowTest, ADamagedMapFileIsRefusedWithWhatIsWrongAndNothingChanges) {
    state.receiver.MapDumpText = DumpOf(MapOf(500)) + "\x03";
    window->DumpButtons[0]->click();
    OpenFile(MapSide::B, MapFile("good.KVM", MapOf(500, {{{3, 3}, 560}})));
    // Kept to show that the refused files leave the count as it was.
    const std::string count = Label(window->CountLabel);

    // Only the first 8 rows of 80 characters, which is half a map.
    std::string cut = kHeader + DumpOf(MapOf(900)).substr(0, 8 * 80) + "\x03\r\n";
    OpenFile(MapSide::B, Write("cut.KVM", cut));
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(Label(window->MessageLabel),
              "Cannot use cut.KVM as map B: its map has 8 rows of 80 characters; a map has 16 "
              "rows of 80 characters");
    EXPECT_TRUE(window->MessageLabel->isVisibleTo(window));
    EXPECT_EQ(Label(window->SourceLabels[1]), "good.KVM") << "map B stays as it was";
    EXPECT_EQ(CellOf(*window->Map(MapSide::B), {3, 3}), 560);
    // Still good.KVM's 560 against A's 500.
    EXPECT_EQ(DifferenceAt({3, 3}), "+0.60");
    EXPECT_EQ(Label(window->CountLabel), count);

    std::string typedOver = DumpOf(MapOf(500));
    // Offset 2 * 80 + 4 * 5 = 180 is row 3, column 5 counted from 1. " 5.00" is five characters
    // long, but it has a point where a digit must be.
    typedOver.replace(2 * 80 + 4 * 5, 5, " 5.00");
    OpenFile(MapSide::A, Write("typed.KVM", kHeader + typedOver));
    EXPECT_EQ(Label(window->MessageLabel),
              "Cannot use typed.KVM as map A: row 3, column 5 reads \" 5.00\": a map cell is a "
              "blank and four digits, or \"=\" for no value");
    // The refused file leaves A's 500 in the cell it names.
    EXPECT_EQ(CellOf(*window->Map(MapSide::A), {3, 5}), 500);

    // A cancelled file dialog leaves the beep count at the 2 from the two refused files.
    dialogs.cancelNextFile();
    window->FileButtons[0]->click();
    EXPECT_EQ(sound.beeps(), 2) << "cancelling is no failure";
}

TEST_F(CompareWindowTest, ACellChosenInOneGridIsMarkedInAllThree) {
    state.receiver.MapDumpText = DumpOf(MapOf(500)) + "\x03";
    window->DumpButtons[0]->click();
    OpenFile(MapSide::B, MapFile("b.KVM", MapOf(500, {{{6, 4}, 530}})));
    // Lets the grids take their size, so CellRect gives a point inside the drawn cell.
    FlushEvents();
    // Clicking B's {6,4} marks the same cell in A and in the difference grid.
    QTest::mouseClick(window->GridB, Qt::LeftButton, {}, window->GridB->CellRect({6, 4}).center());
    for (const CompareGrid* grid : {window->GridA, window->GridB, window->GridDifference}) {
        EXPECT_EQ(grid->Marked(), (CellPosition{6, 4})) << grid->objectName().toStdString();
    }
    // 05.30 - 05.00 = +0.30, and 30 / 500 = +6.0 % of A.
    EXPECT_EQ(Label(window->CellLabel),
              "Chosen: 3000 rpm, 48 %: A 05.00, B 05.30, B - A +0.30 (+6.0 %)");
    // A click in the difference grid moves the mark in the other grids too.
    QTest::mouseClick(window->GridDifference, Qt::LeftButton, {},
                      window->GridDifference->CellRect({16, 16}).center());
    EXPECT_EQ(window->GridA->Marked(), (CellPosition{16, 16}));
}

TEST_F(CompareWindowTest, ThePercentSwitchShowsTheChangeInPercentOfA) {
    // A is 8.00 except at {2,2}, where it is 0. B has 7.00 at {1,1} and 0.25 at {2,2}.
    state.receiver.MapDumpText = DumpOf(MapOf(800, {{{2, 2}, 0}})) + "\x03";
    window->DumpButtons[0]->click();
    OpenFile(MapSide::B, MapFile("b.KVM", MapOf(800, {{{1, 1}, 700}, {{2, 2}, 25}})));
    EXPECT_EQ(DifferenceAt({1, 1}), "-1.00");
    window->PercentButton->click();
    EXPECT_EQ(window->View(), ChangeView::Percent);
    // -100 / 800 = -12.5, written to one decimal with no % sign.
    EXPECT_EQ(DifferenceAt({1, 1}), "-12.5");
    EXPECT_EQ(DifferenceAt({2, 2}), "n/a") << "no percent of a zero cell";
    EXPECT_EQ(window->GridDifference->Title(), "Difference B - A in % of A");
    window->DifferenceButton->click();
    // Back on the plain difference, {2,2} shows 25 - 0 = +0.25.
    EXPECT_EQ(DifferenceAt({2, 2}), "+0.25");
}

TEST_F(CompareWindowTest, ExportsTheDifferenceAsCsvAndPngAndPrintsTheThreeGrids) {
    state.receiver.MapDumpText = DumpOf(MapOf(500)) + "\x03";
    window->DumpButtons[0]->click();
    OpenFile(MapSide::B, MapFile("b.KVM", MapOf(500, {{{6, 4}, 530}})));
    FlushEvents();

    dialogs.answerFile((folder / "difference.csv").string());
    window->ExportCsvButton->click();
    const std::string csv = FileText(folder / "difference.csv");
    EXPECT_TRUE(csv.starts_with(std::string(kDifferenceCsvHeader) + "\r\n"));
    // One CSV row per cell: rpm caption, load caption, row, column, A, B, change and percent. Here
    // the change carries no + sign.
    EXPECT_NE(csv.find("\r\n3000,48 %,6,4,05.00,05.30,0.30,6.0\r\n"), std::string::npos);

    dialogs.answerFile((folder / "difference.png").string());
    window->SavePngButton->click();
    const QImage picture(QString::fromStdString((folder / "difference.png").string()));
    ASSERT_FALSE(picture.isNull());
    // The caption lines stand above the grid.
    const QRect cell = window->GridDifference->CellRect({6, 4}).translated(
        0, picture.height() - window->GridDifference->height());
    // The grid's cell rect, moved down by the picture height less the grid height, lands on the
    // same cell in the picture. Sampling 2 pixels in keeps the sample inside the cell.
    EXPECT_NE(picture.pixelColor(cell.left() + 2, cell.top() + 2), QColor(Qt::white))
        << "the changed cell on its colour";
    EXPECT_EQ(sound.beeps(), 0);

    window->PrintButton->click();
    // One click of Print gives one job.
    ASSERT_EQ(printer.jobs().size(), 1u);
    const std::vector<FakePrinter::Line>& lines = printer.jobs()[0];
    const auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const FakePrinter::Line& line) { return line.text == text; });
    };
    EXPECT_TRUE(has("Map B: b.KVM"));
    EXPECT_TRUE(has("Difference B - A"));
    // The text says "cell differs" in the singular when the count is 1.
    EXPECT_TRUE(has("1 of 256 cell differs: 1 up, 0 down"));

    // The next print dialog is cancelled. Unlike a cancelled file dialog, this one beeps.
    printer.cancelNextDialog();
    window->PrintButton->click();
    EXPECT_EQ(sound.beeps(), 1) << "a cancelled print beeps, as the map text window's does";

    // A path in a folder that does not exist, so saving fails. The message names only the file
    // name.
    dialogs.answerFile((folder / "no-such-folder" / "d.csv").string());
    window->ExportCsvButton->click();
    EXPECT_EQ(sound.beeps(), 2);
    EXPECT_TRUE(Label(window->MessageLabel).starts_with("Cannot save d.csv: "))
        << Label(window->MessageLabel);
}

} // namespace
} // namespace kv::test
