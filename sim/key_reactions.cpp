// SPDX-License-Identifier: GPL-3.0-or-later
// How the ECU answers the programmer's keys. Arrows move between functions (up, down) and
// REFs points (left, right); in programming mode up and down change the value under the cursor
// instead, and "=" / "-" change it in bigger steps. Function keys open their page in view mode,
// storing the program first when it was changed.

#include "sim/block_builders.h"
#include "sim/ecu_model.h"

#include <algorithm>
#include <array>

namespace kv::sim {

// Maps each programmer key to its reaction. HandleKey searches this table before the function
// groups, so none of these keys can open a group.
struct KeyTable {
    struct Entry {
        char key;
        void (EcuModel::*react)(); // nullptr: the ECU takes the key and does nothing
    };
    static constexpr std::array<Entry, 20> kEntries = {{
        {'A', &EcuModel::KeyUp},
        {'B', &EcuModel::KeyDown},
        {'D', &EcuModel::KeyLeft},
        {'C', &EcuModel::KeyRight},
        {'p', &EcuModel::KeyMode},
        {' ', &EcuModel::KeyCapture},
        {',', &EcuModel::KeyPageUp},
        {'.', &EcuModel::KeyPageDown},
        {'=', &EcuModel::KeyFastUp},
        {'-', &EcuModel::KeyFastDown},
        {'+', &EcuModel::KeyCopy},
        {'c', &EcuModel::KeyInsert},
        {'\x7F', &EcuModel::KeyDelete},
        {'Z', &EcuModel::KeyMapDump},
        {'z', &EcuModel::KeyTableDump},
        {'~', &EcuModel::KeyLogRequest},
        {'*', &EcuModel::KeyGreeting},
        {'q', &EcuModel::KeyGoodbye},
        {'\t', nullptr},
        {'R', nullptr},
    }};
};

void EcuModel::HandleKey(char key) {
    for (const KeyTable::Entry& entry : KeyTable::kEntries) {
        if (entry.key == key) {
            // Tab and 'R' match here with no reaction and return, so they never reach the
            // function-group lookup either.
            if (entry.react != nullptr) {
                (this->*entry.react)();
            }
            return;
        }
    }
    // Keys in neither the table nor a group are ignored.
    if (!FunctionGroup(key).empty()) {
        OpenFunction(key);
    }
}

// In program mode, Up raises the value by the page's step; in view mode it moves to the previous
// function, or data screen or map row.
void EcuModel::KeyUp() {
    if (mode_ == EcuMode::Program) {
        Adjust(Page().step);
    } else {
        StepFunction(-1);
    }
}

void EcuModel::KeyDown() {
    if (mode_ == EcuMode::Program) {
        Adjust(-Page().step);
    } else {
        StepFunction(+1);
    }
}

void EcuModel::KeyLeft() {
    // The REFs cursor stays within points 1..16.
    cursorRef_ = std::max(1, cursorRef_ - 1);
}

void EcuModel::KeyRight() {
    cursorRef_ = std::min(16, cursorRef_ + 1);
}

void EcuModel::KeyMode() {
    // Mode toggles only on editable pages. Leaving program mode goes through LeaveProgramMode, so
    // a changed program starts saving.
    if (!IsEditable(Page())) {
        return;
    }
    if (mode_ == EcuMode::View) {
        mode_ = EcuMode::Program;
    } else {
        LeaveProgramMode();
    }
}

void EcuModel::KeyCapture() {
    const FunctionPage& page = Page();
    // The cursor jumps to the point the engine is at now on the page's axis. On map pages the row
    // follows the live row too.
    cursorRef_ = EnginePointOn(page.axis, engine_.Values(), Range());
    if (IsMapPage(page)) {
        mapRow_ = Outputs().row;
    }
}

void EcuModel::KeyPageUp() {
    ChangePage(-1);
}

void EcuModel::KeyPageDown() {
    ChangePage(+1);
}

void EcuModel::KeyFastUp() {
    Adjust(Page().fastStep);
}

void EcuModel::KeyFastDown() {
    Adjust(-Page().fastStep);
}

void EcuModel::KeyCopy() {
    const FunctionPage& page = Page();
    // Pasting needs program mode, an editable page, a copied value, and the same field style, so a
    // Degrees value never lands in a Millis5 page.
    if (mode_ != EcuMode::Program || !IsEditable(page) || !clipboard_ ||
        clipboardStyle_ != page.style) {
        return;
    }
    // A copied cleared point clears the target rather than writing a value.
    if (clipboard_->cleared) {
        tables_.Clear(CursorPoint());
    } else {
        tables_.Set(CursorPoint(), clipboard_->value);
    }
    dirty_ = true;
}

void EcuModel::KeyInsert() {
    const FunctionPage& page = Page();
    if (IsEditable(page)) {
        // Copying works in view mode too; only pasting needs program mode.
        clipboard_ = tables_.Get(CursorPoint());
        clipboardStyle_ = page.style;
    }
}

void EcuModel::KeyDelete() {
    if (mode_ == EcuMode::Program && tables_.Clear(CursorPoint())) {
        dirty_ = true;
    }
}

void EcuModel::KeyMapDump() {
    SendMapDump('Z');
}

void EcuModel::KeyTableDump() {
    SendMapDump('z');
}

void EcuModel::KeyLogRequest() {
    // A second request is ignored while one is being prepared or its acknowledgement is awaited.
    if (logRequested_ || phase_ == LinkPhase::AwaitingLogAck) {
        return;
    }
    if (TakeOneOff(&RequestAnswers::ignoreNextRequest)) {
        return;
    }
    logRequested_ = true;
    // Starts the preparation countdown and takes the log as it is now; later changes do not reach
    // this request.
    logPrepareLeft_ = kLogPrepareSeconds;
    requestedLog_ = Log();
}

void EcuModel::KeyGreeting() {
    // The greeting starts streaming and queues the current page's block.
    phase_ = LinkPhase::Streaming;
    QueuePageBlock();
}

void EcuModel::KeyGoodbye() {
    phase_ = LinkPhase::Stopped;
    logRequested_ = false;
}

void EcuModel::OpenFunction(char key) {
    LeaveProgramMode();
    // The data group always starts again at its first screen.
    if (key == 'd') {
        dataItem_ = 0;
    }
    // Precondition: FunctionGroup(key) is not empty. HandleKey checks this before calling;
    // otherwise front() would be undefined.
    ShowPage(FunctionGroup(key).front());
}

void EcuModel::StepFunction(int direction) {
    const FunctionPage& page = Page();
    if (page.kind == PageKind::Data) {
        // Adding the count before % keeps the index non-negative: item 0 with 5 screens stepping
        // -1 gives (0 - 1 + 5) % 5 = 4.
        dataItem_ = (dataItem_ + direction + DataScreenCount()) % DataScreenCount();
        return;
    }
    if (page.kind == PageKind::MapTable) {
        // Map table rows stop at 1 and 16 instead of wrapping.
        mapRow_ = std::clamp(mapRow_ + direction, 1, 16);
        return;
    }
    const auto group = FunctionGroup(GroupKeyOfPage(page_));
    // Single-page groups, and pages without a group, give nothing to step through.
    if (group.size() < 2) {
        return;
    }
    const auto here = std::find(group.begin(), group.end(), page_) - group.begin();
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    // Wraps around the group. Stepping up from 'w' in "wWCA" gives (0 - 1 + 4) % 4 = 3, which is
    // 'A'.
    ShowPage(group[static_cast<std::size_t>((here + direction + size) % size)]);
}

void EcuModel::Adjust(int delta) {
    const FunctionPage& page = Page();
    // Ignored outside program mode, on pages that cannot be edited, and for a zero step.
    if (mode_ != EcuMode::Program || !IsEditable(page) || delta == 0) {
        return;
    }
    const PointRef point = CursorPoint();
    tables_.Set(point, tables_.Get(point).value + delta);
    dirty_ = true;
}

void EcuModel::ChangePage(int direction) {
    const FunctionPage& page = Page();
    // Page keys change the map row only in program mode on a map page.
    if (mode_ != EcuMode::Program || !IsMapPage(page)) {
        return;
    }
    const int row = std::clamp(mapRow_ + direction, 1, 16);
    // At row 1 or 16 the clamp leaves the row unchanged, and nothing is re-sent.
    if (row != mapRow_) {
        mapRow_ = row;
        if (page.kind == PageKind::MapRow) {
            ShowPage(page_); // the new row's values go out
        }
    }
}

void EcuModel::SendMapDump(char letter) {
    // A dump can be dropped entirely, either by the standing setting or by a one-off answer.
    if (settings_.answers.ignoreDumps || TakeOneOff(&RequestAnswers::ignoreNextRequest)) {
        return;
    }
    // The screen switches to the matching map-table page.
    page_ = letter;
    std::string dump = BuildMapDump(tables_);
    if (TakeOneOff(&RequestAnswers::shortNextDump)) {
        // A one-off answer cuts the dump to half its length, for example 1000 characters down to
        // 500.
        dump.resize(dump.size() / 2);
    }
    // Dumps queue behind any waiting page block, and ShowPage never removes them.
    blocks_.push_back({letter, std::move(dump)});
}

void EcuModel::LeaveProgramMode() {
    if (mode_ != EcuMode::Program) {
        return;
    }
    mode_ = EcuMode::View;
    // Only a changed program starts the saving countdown. Clearing dirty_ first means one change
    // starts exactly one save.
    if (dirty_) {
        dirty_ = false;
        savingLeft_ = kSavingSeconds;
        savingShown_ = false;
    }
}

void EcuModel::ShowPage(char letter) {
    page_ = letter;
    // A page block still waiting is out of date now; map dumps asked for still go out.
    std::erase_if(
        blocks_, [](const OutgoingBlock& b) { return b.pageLetter != 'Z' && b.pageLetter != 'z'; });
    QueuePageBlock();
}

void EcuModel::QueuePageBlock() {
    // At most one page block waits at a time; queued map dumps do not count toward that.
    const bool pageBlockWaiting = std::any_of(blocks_.begin(), blocks_.end(), [](const auto& b) {
        return b.pageLetter != 'Z' && b.pageLetter != 'z';
    });
    if (pageBlockWaiting) {
        return;
    }
    // When the current page has no block, nothing is queued.
    if (auto text = CurrentPageBlock()) {
        blocks_.push_back({page_, std::move(*text)});
    }
}

} // namespace kv::sim
