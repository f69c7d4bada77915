// SPDX-License-Identifier: GPL-3.0-or-later
// The map compare's sources, its three grids and its commands. File and printer failures beep,
// as every file command of the console does, and say what went wrong under the grids.

#include "compare/map_compare_window.h"

#include "compare/compare_export.h"
#include "core/date_format.h"
#include "core/text.h"
#include "core/text_file.h"
#include "maps/map_text.h"
#include "ui/adapters/widget_look.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

namespace kv {

namespace {

// Filters and default suffixes for the save dialogs; map files open with kMapFileFilter and "KVM".
constexpr const char* kCsvFilter = "CSV files (*.csv)";
constexpr const char* kPngFilter = "PNG images (*.png)";
constexpr const char* kExportKind = "exports";
constexpr const char* kMapKind = "maps";

const char* SideName(MapSide side) {
    return side == MapSide::A ? "A" : "B";
}

// MapSide's values are 0 and 1, so A indexes [0] and B indexes [1] of maps_ and titles_.
std::size_t Index(MapSide side) {
    return static_cast<std::size_t>(side);
}

// The name without its folder, used in map titles and in messages.
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

MapCompareWindow::MapCompareWindow(MapCompareContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)) {
    setObjectName(QStringLiteral("MapCompare"));
    setWindowTitle(QString::fromLatin1(kMapCompareCaption));
    // The controls must exist before Refresh, which writes into the grids, labels and buttons.
    BuildControls();
    Refresh();
}

void MapCompareWindow::Show() {
    Refresh(); // a table load since may have changed the grids' headers
    // Placed beside the main window only the first time, so a later Show leaves the window where
    // it was moved.
    if (!placed_) {
        PlaceBesideMainWindow();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

std::string MapCompareWindow::Caption() const {
    std::string caption = kMapCompareCaption;
    caption += " - ";
    // The time is read when the caption is made, so each picture and printout carries its own
    // moment; a side never chosen leaves its line as "A: " alone.
    caption += FormatDateTime(context_.clock.now(), "hh:mm:ss am/pm   dddd, mmmm d, yyyy");
    caption += kCrLf;
    caption += "A: " + titles_[0];
    caption += kCrLf;
    caption += "B: " + titles_[1];
    return caption;
}

void MapCompareWindow::UseEcuDump(MapSide side) {
    const std::string& dump = context_.state.receiver.MapDumpText;
    // An empty dump fails without touching either map.
    if (dump.empty()) {
        Fail("No map dump has come from the ECU yet: Matrix Tables (T) asks for one");
        return;
    }
    Take(side, MapFromDump(dump),
         "ECU's last dump, taken " + FormatDateTime(context_.clock.now(), "hh:mm:ss"),
         "The ECU's last dump cannot be compared");
}

void MapCompareWindow::UseMapFile(MapSide side) {
    const FileDialogRequest request{std::string("Open Map ") + SideName(side), kMapFileFilter,
                                    context_.fileFolder, "KVM", kMapKind};
    const std::optional<FileDialogAnswer> answer = context_.dialogs.openFile(request);
    // A cancelled dialog or an empty path ends quietly, without beep or message.
    if (!answer || answer->path.empty()) {
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(answer->path).parent_path();
    // The folder is remembered before the file is read, so even a refused file sets where the next
    // dialog opens.
    if (!folder.empty()) {
        context_.fileFolder = folder.string();
    }
    const std::string name = FileName(answer->path);
    Take(side, MapFromFile(answer->path), name, "Cannot use " + name);
}

void MapCompareWindow::UseSuggestedMap(MapSide side) {
    // An unset callback counts as no suggested map.
    const std::optional<std::string> text =
        context_.suggestedMap ? context_.suggestedMap() : std::nullopt;
    if (!text) {
        Fail("The AFR analysis has no suggested map: it needs the main map in the grids (Matrix "
             "Tables, T) and its window opened (Functions, AFR Cell Analysis)");
        return;
    }
    Take(side, MapFromMapText(*text),
         "AFR analysis's suggested map, taken " + FormatDateTime(context_.clock.now(), "hh:mm:ss"),
         "The AFR analysis's suggested map cannot be compared");
}

void MapCompareWindow::Take(MapSide side, const MapReading& reading, const std::string& title,
                            const std::string& refusal) {
    // A refused reading keeps both maps and titles; the message reads like "Cannot use X.KVM as
    // map A: its map has 8 rows ...".
    if (!reading.map) {
        Fail(refusal + " as map " + SideName(side) + ": " + reading.error);
        return;
    }
    maps_.at(Index(side)) = reading.map;
    titles_.at(Index(side)) = title;
    // A successful reading clears the last failure before everything is redrawn.
    ShowMessage({});
    Refresh();
}

void MapCompareWindow::SetView(ChangeView view) {
    if (view_ == view) {
        return;
    }
    // view_ changes before the button is checked, so if the button's signal leads back here, the
    // equality test above ends the call.
    view_ = view;
    (view == ChangeView::Percent ? PercentButton : DifferenceButton)->setChecked(true);
    Refresh();
}

void MapCompareWindow::ChooseCell(CellPosition cell) {
    // Only the marks and the cell line change; the grids' cells stay as they are.
    chosen_ = cell;
    RefreshChosenCell();
}

void MapCompareWindow::Refresh() {
    // Headers are fetched anew on each refresh so a table load since the last one shows; with no
    // callback the ECU's ranges are used.
    headers_ = HeadersToShow(context_.gridHeaders ? context_.gridHeaders() : MapHeaders{},
                             context_.state.live.StatusE);
    const bool both = maps_[0] && maps_[1];
    static const CompareMap kNoMap{};
    // A missing map is compared as kNoMap, all cells empty, so difference_ always holds 16 by 16
    // cells that RefreshChosenCell and the grids can read.
    difference_ = DifferenceOf(maps_[0].value_or(kNoMap), maps_[1].value_or(kNoMap));

    const std::array<CompareGrid*, 2> grids = {GridA, GridB};
    for (std::size_t side = 0; side < 2; ++side) {
        CompareGrid* grid = grids.at(side);
        grid->SetHeaders(headers_);
        grid->SetTitle(std::string("Map ") + (side == 0 ? "A" : "B") +
                       (maps_.at(side) ? ": " + titles_.at(side) : ": choose its source above"));
        SetCaption(SourceLabels.at(side), maps_.at(side) ? titles_.at(side) : "(none)");
        CompareCells<CompareGrid::Cell> cells; // each Cell starts as it says
        if (maps_.at(side)) {
            ForEachCompareCell([&](CellPosition position) {
                const std::optional<int> value = CellOf(*maps_.at(side), position);
                CompareGrid::Cell& cell = CellOf(cells, position);
                cell.text = CellValueText(value);
                // A cell without value ("=") takes kOneSidedColour; bold marks a difference only
                // when both maps are there.
                cell.background = value ? kUnchangedColour : kOneSidedColour;
                cell.strong = both && CellOf(difference_.cells, position).differs;
            });
        }
        grid->SetCells(cells);
    }

    GridDifference->SetHeaders(headers_);
    GridDifference->SetTitle(DifferenceTitle(view_));
    CompareCells<CompareGrid::Cell> cells; // each Cell starts as it says
    if (both) {
        // The scale end is worked out once and given both to the cell colours and to the legend,
        // so the legend reads true for the colours shown.
        const double end = ScaleEnd(difference_, view_);
        ForEachCompareCell([&](CellPosition position) {
            const CellChange& change = CellOf(difference_.cells, position);
            CompareGrid::Cell& cell = CellOf(cells, position);
            cell.text = ChangeText(change, view_);
            cell.background = ChangeColour(change, view_, end);
            cell.strong = change.differs;
        });
        GridDifference->SetLegend(CompareGrid::Legend{end, view_});
        SetCaption(CountLabel, CountText(difference_));
        SetCaption(LargestLabel, LargestText(difference_, headers_, view_));
    } else {
        GridDifference->SetLegend(std::nullopt);
        SetCaption(CountLabel, "Choose map A and map B to see what changed from A to B");
        SetCaption(LargestLabel, "");
    }
    GridDifference->SetCells(cells);
    // Export, picture and print need both maps.
    for (QPushButton* button : {ExportCsvButton, SavePngButton, PrintButton}) {
        button->setEnabled(both);
    }
    // The chosen cell's line is rebuilt too, since its values come from difference_.
    RefreshChosenCell();
}

void MapCompareWindow::RefreshChosenCell() {
    for (CompareGrid* grid : {GridA, GridB, GridDifference}) {
        // The same cell is marked in all three grids; chosen_ is kept across map changes, so the
        // mark stays where it was.
        grid->SetMarked(chosen_);
    }
    if (!chosen_) {
        SetCaption(CellLabel, "Click a cell to see it in all three grids");
        return;
    }
    const CellChange& change = CellOf(difference_.cells, *chosen_);
    std::string text;
    // With both maps the full detail; with one, its place and that side's value, read from
    // difference_ as a or b; with none, the place only.
    if (maps_[0] && maps_[1]) {
        text = CellDetailText(difference_, headers_, *chosen_);
    } else {
        text = CellPlace(headers_, *chosen_);
        if (maps_[0]) {
            text += ": A " + CellValueText(change.a);
        } else if (maps_[1]) {
            text += ": B " + CellValueText(change.b);
        }
    }
    SetCaption(CellLabel, "Chosen: " + text);
}

void MapCompareWindow::ShowMessage(const std::string& message) {
    SetCaption(MessageLabel, message);
    // Hidden when empty so no blank line stays under the grids.
    MessageLabel->setVisible(!message.empty());
}

void MapCompareWindow::Fail(const std::string& message) {
    context_.sound.beep();
    ShowMessage(message);
}

std::string MapCompareWindow::AskSaveFile(const char* title, const char* filter,
                                          const char* suffix) {
    const FileDialogRequest request{title, filter, context_.fileFolder, suffix, kExportKind};
    const std::optional<FileDialogAnswer> answer = context_.dialogs.saveFile(request);
    // An empty path stands for a cancelled dialog; callers return on it.
    if (!answer || answer->path.empty()) {
        return {};
    }
    const std::filesystem::path folder = std::filesystem::path(answer->path).parent_path();
    if (!folder.empty()) {
        context_.fileFolder = folder.string();
    }
    return answer->path;
}

void MapCompareWindow::ExportCsv() {
    const std::string path = AskSaveFile("Export Map Difference", kCsvFilter, "csv");
    if (path.empty()) {
        return;
    }
    try {
        WriteTextFileAtomically(path, DifferenceCsv(difference_, headers_));
        ShowMessage({});
    } catch (const std::exception& error) {
        std::string why = error.what();
        // As in MapFromFile, "PATH: " and what precedes it are cut so the message names the file
        // once; the 2 skips the colon and the blank.
        if (const std::size_t at = why.find(path + ": "); at != std::string::npos) {
            why = why.substr(at + path.size() + 2);
        }
        Fail("Cannot save " + FileName(path) + ": " + why);
    }
}

void MapCompareWindow::SavePng() {
    const std::string path = AskSaveFile("Save Map Difference", kPngFilter, "png");
    if (path.empty()) {
        return;
    }
    // Only the difference grid goes into the picture, with the caption's lines above it; save
    // returning false means the file could not be written.
    if (!GridDifference->Picture(Caption()).save(QString::fromStdString(path), "PNG")) {
        Fail("Cannot save " + FileName(path) + ": the picture could not be written there");
        return;
    }
    ShowMessage({});
}

void MapCompareWindow::Print() {
    const std::string text =
        ComparePrintText({Caption(), titles_[0], titles_[1], difference_, headers_, view_});
    // PrintWholeText gives false both for a cancelled dialog and for a failed print, so one
    // message covers both.
    if (!PrintWholeText(context_.printer, text)) {
        Fail("Nothing printed: the print dialog was cancelled or the printer failed");
        return;
    }
    // A good print clears the last failure.
    ShowMessage({});
}

} // namespace kv
