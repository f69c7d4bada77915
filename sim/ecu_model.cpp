// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ecu_model.h"

#include "sim/block_builders.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv::sim {

namespace {

// The ECU keeps one record every half second while it logs.
constexpr double kLogInterval = 0.5;

// Ties the two constants together at compile time: the largest live point offset added to point 16
// must equal the highest live point.
static_assert(16 + kMaxLivePointOffset == kHighestLivePoint,
              "the largest live point offset sends the last point as the byte 255");

} // namespace

// throttleLoadShown_ starts at the current throttle-load state, so the first Advance does not lay
// out the fuel table afresh.
EcuModel::EcuModel(const EcuSettings& settings)
    : settings_(settings), engine_(settings.seed, settings.statusE, settings.warm),
      oneOffs_(settings.answers), throttleLoadShown_(States().throttleLoad) {}

std::vector<EcuLogRecord> EcuModel::Log() const {
    std::vector<EcuLogRecord> log;
    // With the log-held bit clear in status E, the ECU has no log, and the block built from this
    // is empty.
    if ((settings_.statusE & status::kLogHeld) == 0) {
        return log;
    }
    // A drive of its own from a cold start, taken before the laptop was plugged in, under the
    // states in force now: the same drive each time, so only a change of states changes it.
    EngineMotion drive(settings_.seed + 1, settings_.statusE);
    // The reserve is clamped at 0 because a negative count would turn into a huge size_t; the loop
    // then runs zero times.
    log.reserve(static_cast<std::size_t>(std::max(settings_.logRecords, 0)));
    for (int i = 0; i < settings_.logRecords; ++i) {
        // Each record is half a second of drive later, so 10 records cover 5 seconds. The AFR
        // target set after a record affects only the records after it.
        drive.Advance(kLogInterval);
        const EngineValues& e = drive.Values();
        const EngineOutputs out = ComputeOutputs(e, tables_, RangeAt(drive.Time()));
        drive.SetAfrTarget(EngineAfr(settings_.afrTable, out, e));
        log.push_back({static_cast<int>(e.rpm), static_cast<int>(std::lround(e.load)), out.timing,
                       static_cast<int>(e.tps), static_cast<int>(e.water), static_cast<int>(e.air),
                       e.afr, e.battery, ScaledByte(out.injectorMs), out.status[0], out.status[1],
                       kFlagBase | FaultsAt(drive.Time())});
    }
    return log;
}

const FunctionPage& EcuModel::Page() const {
    const FunctionPage* page = FindPage(page_);
    if (page == nullptr) {
        throw std::logic_error("the ECU shows an unknown page");
    }
    return *page;
}

EcuStates EcuModel::StatesAt(double seconds) const {
    return settings_.scripted ? Combine(settings_.states, ScriptedStates(seconds))
                              : settings_.states;
}

// Fixed and intermittent faults are OR-ed and kept to 6 bits. For example, 0x05 | 0x42 = 0x47,
// which becomes 7.
int EcuModel::FaultsAt(double seconds) const {
    return (settings_.faults |
            IntermittentFaultsAt(StatesAt(seconds).intermittentFaults, seconds)) &
           63;
}

EngineRange EcuModel::RangeAt(double seconds) const {
    return {settings_.statusE, engine_.TopRpm(), engine_.MaxBoost(), StatesAt(seconds)};
}

// Only the fuel table letter 't' changes, to 'T', and only while the throttle-load state is on.
char EcuModel::SentLetter(char letter) const {
    return letter == 't' && States().throttleLoad ? 'T' : letter;
}

// Only states, scripted drive, faults and ignore-dumps change. Status E, seed, ECU type and the
// rest keep their start values. Faults are cut to 0…63 here as well.
void EcuModel::Reconfigure(const EcuSettings& settings) {
    settings_.states = settings.states;
    settings_.scripted = settings.scripted;
    settings_.faults = settings.faults & 63;
    settings_.answers.ignoreDumps = settings.answers.ignoreDumps;
}

// Arming only sets answers, so a one-off already pending is never cancelled by a later line.
void EcuModel::ArmOneOffs(const RequestAnswers& answers) {
    oneOffs_.ignoreNextRequest = oneOffs_.ignoreNextRequest || answers.ignoreNextRequest;
    oneOffs_.shortNextDump = oneOffs_.shortNextDump || answers.shortNextDump;
    oneOffs_.damagedNextLog = oneOffs_.damagedNextLog || answers.damagedNextLog;
}

// Reads and clears in one step, so each armed one-off is used by exactly one take.
bool EcuModel::TakeOneOff(bool RequestAnswers::*answer) {
    const bool pending = oneOffs_.*answer;
    oneOffs_.*answer = false;
    return pending;
}

EngineOutputs EcuModel::Outputs() const {
    return ComputeOutputs(engine_.Values(), tables_, Range());
}

int EcuModel::CursorPage() const {
    return IsMapPage(Page()) ? mapRow_ : 1;
}

PointRef EcuModel::CursorPoint() const {
    return {page_, mapRow_, cursorRef_};
}

// In program mode, and on pages whose axis is None, the cursor REF is reported. Otherwise the
// reported point follows the engine on the page's axis.
LivePoint EcuModel::ReportedLivePoint() const {
    const EngineOutputs out = Outputs();
    const FunctionPage& page = Page();
    if (mode_ == EcuMode::Program) {
        return {cursorRef_, IsMapPage(page) ? mapRow_ : out.row};
    }
    if (page.axis == Axis::None) {
        return {cursorRef_, out.row}; // settings are not laid over anything the engine does
    }
    return {EnginePointOn(page.axis, engine_.Values(), Range()), out.row};
}

void EcuModel::Advance(double seconds) {
    // A zero or negative step changes nothing, not even the saving or log countdowns.
    if (seconds <= 0) {
        return;
    }
    engine_.Advance(seconds);
    // The mixture of the cell the ECU runs now; the sensor catches up with it over the next
    // frames.
    engine_.SetAfrTarget(EngineAfr(settings_.afrTable, Outputs(), engine_.Values()));
    const bool throttleLoad = States().throttleLoad;
    if (throttleLoad != throttleLoadShown_) {
        throttleLoadShown_ = throttleLoad;
        if (page_ == 't') {
            ShowPage(page_); // the fuel table changes its letter: the laptop lays it out afresh
        }
    }
    // When the saving time runs out, savingShown_ is reset and the page block is queued, so the
    // next frames resume after the single saving frame.
    if (savingLeft_ > 0) {
        savingLeft_ -= seconds;
        if (savingLeft_ <= 0) {
            savingLeft_ = 0;
            savingShown_ = false;
            // The stored values go out again, so the laptop shows what the ECU now holds.
            QueuePageBlock();
        }
    }
    // The log preparation counts down only while a log is requested, and never below 0; NextFrame
    // sends the log once it reaches 0.
    if (logRequested_ && logPrepareLeft_ > 0) {
        logPrepareLeft_ = std::max(0.0, logPrepareLeft_ - seconds);
    }
}

// nullopt, meaning nothing to send, only for map table pages; data and start pages get an empty
// string instead.
std::optional<std::string> EcuModel::CurrentPageBlock() const {
    const FunctionPage& page = Page();
    switch (page.kind) {
    case PageKind::Refs:
        return BuildRefsBlock(page.style, tables_.Refs(page.letter));
    case PageKind::MapRow:
        return BuildMapRowBlock(tables_, mapRow_);
    case PageKind::Data:
    case PageKind::Start:
        return std::string(); // an empty block: the laptop lays the page out afresh
    case PageKind::MapTable:
        break; // a block on a table page would be taken for a new map dump
    }
    return std::nullopt;
}

FrameFields EcuModel::CurrentFields() const {
    const EngineValues& e = engine_.Values();
    const EngineOutputs out = Outputs();
    const ScreenText screen = Screen();
    const LivePoint live = ReportedLivePoint();

    FrameFields f;
    f.ecuType = settings_.ecuType;
    f.screenRef = cursorRef_;
    f.screenPage = CursorPage();
    f.pageLetter = page_;
    f.line1 = screen.line1;
    f.line2 = screen.line2;
    f.value = screen.value;
    const EcuStates states = States();
    // The bare-fault state chooses which base byte the six fault bits are added to.
    f.faults = (states.bareFaultByte ? kBareFaultBase : kFlagBase) | Faults();
    f.injectorByte = ScaledByte(out.injectorMs);
    f.rpm = static_cast<int>(std::lround(e.rpm));
    f.load = static_cast<int>(std::lround(e.load));
    f.timing = out.timing;
    f.tps = static_cast<int>(std::lround(e.tps));
    f.water = static_cast<int>(std::lround(e.water));
    f.air = static_cast<int>(std::lround(e.air));
    f.afr = e.afr;
    f.battery = e.battery;
    f.auxPortByte = out.auxPortByte;
    f.auxInjByte = out.auxInjByte;
    f.pwmByte = out.pwmByte;
    f.auxAirByte = out.auxAirByte;
    // The offset is added to both the live REF and the live page, so each shifts by the same
    // amount.
    f.liveRef = live.ref + states.livePointOffset;
    f.livePage = live.page + states.livePointOffset;
    f.status = out.status;
    return f;
}

// The value replaces the screen's value only when non-empty, and the letter goes through
// SentLetter, so 't' may go out as 'T'.
std::string EcuModel::Frame(char pageLetter, const std::string& value,
                            const std::optional<std::string>& block) const {
    FrameFields fields = CurrentFields();
    fields.pageLetter = SentLetter(pageLetter);
    if (!value.empty()) {
        fields.value = value;
    }
    return WrapFrame(BuildFrameBody(fields), block);
}

// Checked in priority order: nothing unless streaming; a single saving frame, then silence while
// saving; data-log frames until the log is ready, then one 'L' frame with the block that moves the
// link to awaiting its acknowledgement; queued blocks one per frame, oldest first; otherwise a
// plain frame.
std::optional<std::string> EcuModel::NextFrame() {
    if (phase_ != LinkPhase::Streaming) {
        return std::nullopt;
    }
    if (savingLeft_ > 0) {
        if (savingShown_) {
            return std::nullopt; // busy storing the program
        }
        savingShown_ = true;
        return Frame(page_, std::string(kSavingText), std::nullopt);
    }
    if (logRequested_) {
        if (logPrepareLeft_ > 0) {
            return Frame(page_, std::string(kDataLogText), std::nullopt);
        }
        logRequested_ = false;
        phase_ = LinkPhase::AwaitingLogAck;
        // The moved-from vector is cleared so requestedLog_ is surely empty for the next request.
        const std::vector<EcuLogRecord> log = std::move(requestedLog_);
        requestedLog_.clear();
        // The damaged-log one-off is used only here, when a log is actually sent, so arming it
        // while no log is requested keeps it for the next log.
        return Frame('L', std::string(kDataLogText),
                     TakeOneOff(&RequestAnswers::damagedNextLog) ? BuildDamagedEcuLogBlock(log)
                                                                 : BuildEcuLogBlock(log));
    }
    if (!blocks_.empty()) {
        OutgoingBlock block = std::move(blocks_.front());
        blocks_.pop_front();
        return Frame(block.pageLetter, "", std::move(block.text));
    }
    return Frame(page_, "", std::nullopt);
}

} // namespace kv::sim
