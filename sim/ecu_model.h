// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual ECU: its programmer screen and mode, its tables, its engine, and the data frames
// it sends. Pure: the transport feeds it received characters and elapsed time and takes the
// frames it produces.
//
// Stream: nothing is sent until the greeting "*"; "q" stops the stream again. While it stores
// a program the ECU sends one frame showing " Saving" and then stays silent until done. "~"
// shows "DataLog" for a moment, sends the log on page "L" and waits silently for "*".
//
// Requests ("Z", "z", "~") are answered in full unless RequestAnswers says otherwise. The log
// follows the states in force when it is asked for, so a state switched on while running
// reaches the next log.
//
// Live point: in view mode the ECU reports where the engine runs (the map row as LivePage, the
// page's breakpoint as LiveRef); in programming mode, and on settings pages that are laid over
// nothing the engine does, it reports the point under the cursor as LiveRef.

#include "analysis/afr_table_csv.h"
#include "sim/ecu_log.h"
#include "sim/ecu_outputs.h"
#include "sim/ecu_states.h"
#include "sim/ecu_tables.h"
#include "sim/engine_afr.h"
#include "sim/engine_motion.h"
#include "sim/frame_builder.h"
#include "sim/function_table.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kv::sim {

// How the ECU answers the laptop's requests for a map dump ("Z", "z") or its log ("~").
// The one-off answers apply to the first request of their kind, later ones are answered in
// full.
struct RequestAnswers {
    bool ignoreNextRequest = false; // the next dump or log request goes unanswered
    bool shortNextDump = false;     // the next map dump stops after half its rows
    bool damagedNextLog = false;    // the next log has cut, unterminated and noisy records
    bool ignoreDumps = false;       // no map dump request is ever answered
};

struct EcuSettings {
    char ecuType = '3';
    int statusE = status::kLogHeld | 32; // bits 0..5; bit 6 is added when sent
    int faults = 0;                      // sensor fault bits 0..5
    unsigned seed = 1;
    int logRecords = 300;
    EcuStates states;      // special states on for the whole run
    bool scripted = false; // the scripted drive adds its states lap by lap
    RequestAnswers answers;
    // The air/fuel ratio the engine runs at in each cell of the main map (EngineAfr).
    AfrTable afrTable = DefaultEngineAfrTable();
    bool warm = false; // the engine starts at its running temperature
};

enum class EcuMode { View, Program };
enum class LinkPhase { Stopped, Streaming, AwaitingLogAck };

struct ScreenText {
    std::string line1; // 16 characters
    std::string line2; // 9 characters
    std::string value; // 7 characters
};

// An inner block waiting to go out with the next frame.
struct OutgoingBlock {
    char pageLetter;
    std::string text;
};

// Where the live point is reported (positions 69 and 70 of a frame).
struct LivePoint {
    int ref = 1;
    int page = 1;
};

inline constexpr double kSavingSeconds = 1.5;
inline constexpr double kLogPrepareSeconds = 1.0;
inline constexpr std::string_view kSavingText = " Saving";
inline constexpr std::string_view kDataLogText = "DataLog";

// How many data screens the "d" function steps through.
int DataScreenCount();

class EcuModel {
  public:
    explicit EcuModel(const EcuSettings& settings = {});

    // Takes new states, scripted drive, fixed faults and ignore-dumps answer from `settings`
    // while running; the rest of the settings stays as it was.
    void Reconfigure(const EcuSettings& settings);
    // Arms the one-off answers set in `answers` for the next requests.
    void ArmOneOffs(const RequestAnswers& answers);

    // Reacts to one character received from the laptop.
    void HandleKey(char key);
    // Moves the engine and the ECU's timed work (saving, preparing the log) on.
    void Advance(double seconds);
    // The next frame to send, SOH ... EOT; nothing while the ECU is silent.
    std::optional<std::string> NextFrame();

    // The page letter the ECU sends: its page, but the fuel table as "T" under throttle load.
    char PageLetter() const { return SentLetter(page_); }
    EcuMode Mode() const { return mode_; }
    int CursorRef() const { return cursorRef_; }
    // The page number on the programmer screen: the map row on map pages, else 1.
    int CursorPage() const;
    LivePoint ReportedLivePoint() const;
    ScreenText Screen() const;
    // The fields of the next frame that carries no special text.
    FrameFields CurrentFields() const;
    EngineOutputs Outputs() const;
    LinkPhase Phase() const { return phase_; }
    bool Saving() const { return savingLeft_ > 0; }
    bool HasUnsavedChanges() const { return dirty_; }
    // Inner blocks waiting for the next frames, first to go out first.
    const std::deque<OutgoingBlock>& PendingBlocks() const { return blocks_; }
    const EcuTables& Tables() const { return tables_; }
    const EngineMotion& Engine() const { return engine_; }
    // The log the ECU holds, as it would send it now: its own drive recorded under the states
    // in force (empty without status E bit 4). A request ("~") takes it as it is then.
    std::vector<EcuLogRecord> Log() const;
    const EcuSettings& Settings() const { return settings_; }
    int DataItem() const { return dataItem_; }
    // The special states on now, and the sensor fault bits set now.
    EcuStates States() const { return StatesAt(engine_.Time()); }
    int Faults() const { return FaultsAt(engine_.Time()); }

  private:
    // Key reactions (key_reactions.cpp).
    friend struct KeyTable;
    void KeyUp();
    void KeyDown();
    void KeyLeft();
    void KeyRight();
    void KeyMode();
    void KeyCapture();
    void KeyPageUp();
    void KeyPageDown();
    void KeyFastUp();
    void KeyFastDown();
    void KeyCopy();
    void KeyInsert();
    void KeyDelete();
    void KeyMapDump();
    void KeyTableDump();
    void KeyLogRequest();
    void KeyGreeting();
    void KeyGoodbye();
    void OpenFunction(char key);
    void StepFunction(int direction);
    void Adjust(int delta);
    void ChangePage(int direction);
    void SendMapDump(char letter);
    void LeaveProgramMode();
    void ShowPage(char letter);
    void QueuePageBlock();

    // Programmer screen (programmer_screen.cpp).
    ScreenText RefsScreen(const FunctionPage& page) const;
    ScreenText TableScreen(const FunctionPage& page) const;
    ScreenText DataScreen() const;
    ScreenText StartScreen() const;
    std::string ModeLine(int pageNumber) const;

    const FunctionPage& Page() const;
    PointRef CursorPoint() const;
    EngineRange Range() const { return RangeAt(engine_.Time()); }
    EngineRange RangeAt(double seconds) const;
    EcuStates StatesAt(double seconds) const;
    int FaultsAt(double seconds) const;
    char SentLetter(char letter) const;
    bool TakeOneOff(bool RequestAnswers::*answer);
    std::optional<std::string> CurrentPageBlock() const;
    std::string Frame(char pageLetter, const std::string& value,
                      const std::optional<std::string>& block) const;

    EcuSettings settings_;
    EcuTables tables_;
    EngineMotion engine_;

    char page_ = 'M';
    EcuMode mode_ = EcuMode::View;
    int cursorRef_ = 1;
    int mapRow_ = 1;
    int dataItem_ = 0;
    bool dirty_ = false;
    std::optional<MapCellValue> clipboard_;
    FieldStyle clipboardStyle_ = FieldStyle::Degrees;

    LinkPhase phase_ = LinkPhase::Stopped;
    double savingLeft_ = 0;
    bool savingShown_ = false;
    bool logRequested_ = false;
    double logPrepareLeft_ = 0;
    std::vector<EcuLogRecord> requestedLog_; // taken when "~" arrived, sent when prepared
    RequestAnswers oneOffs_;                 // the one-off answers not yet given
    bool throttleLoadShown_ = false;
    std::deque<OutgoingBlock> blocks_;
};

} // namespace kv::sim
