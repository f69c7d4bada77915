// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/form4.h"

#include "core/text.h"
#include "core/text_file.h"
#include "formats/log_text.h"
#include "logging/drive_marks.h"
#include "logging/log_csv.h"
#include "logging/log_file.h"
#include "logging/logger_files.h"
#include "logging/save_log_format.h"
#include "shell/main_window_access.h"
#include "shell/window_slot.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"
#include "ui/adapters/hourglass.h"
#include "ui/adapters/printer.h"
#include "ui/adapters/sound.h"
#include "ui/adapters/tick_timer.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/byte_text_box.h"
#include "ui/components/strip_chart.h"
#include "ui/widgets/clickable_label.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

namespace {

const QColor kStartGreen{0, 255, 0};
const QColor kStopRed{255, 0, 0};

QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

FileDialogRequest SaveLogRequest(const std::string& programFolder) {
    return FileDialogRequest{"Save Log", std::string(kSaveLogFilter) + ";;" + kSaveCsvFilter,
                             programFolder, "KVL", std::string(kLogFileKind)};
}

Form4::Form4(const Form4Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(Latin1(std::string(kLoggerCaption)));
    CreateControls();
    ConnectControls();
    Timer1 = context_.timers.create(175);
    Timer1->setHandler([this] { Timer1_Timer(); });
    Timer2 = context_.timers.create(300);
    Timer2->setHandler([this] { Timer2_Timer(); });
    resize(kDesignWidth, kDesignHeight);
    // Key preview: the window sees every key before the control that has the focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

Form4::~Form4() = default;

void Form4::Form_Load() {
    OpenSecondaryWindow(*this, context_.main);
    for (int channel : kChannelBoxOpenOrder) {
        ApplyChannelBox(channel);
    }
    Header->setText(Latin1(std::string(kLoggerHeaderText)));
    Header->setCursorPosition(0);
    if (!context_.log.text.empty()) {
        Quick->setEnabled(true);
        Timer2->arm();
        Quick->setFocus();
        Quick_Click();
    } else {
        Quit->setFocus();
    }
    context_.logger.LoggerRecordCount = 0;
    MarkDrive(context_.log, DriveMarkKind::LogClear); // the numbering starts again
}

bool Form4::TextView() const {
    return LogText->height() > kChartViewTextHeight;
}

void Form4::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

// --- recording ---

void Form4::ONoff_Click() {
    const LogStartAction action = DecideLogStart(context_.logger, context_.state.LinkConnected);
    switch (action) {
    case LogStartAction::RefuseNoEcu:
    case LogStartAction::RefuseFileOpen:
        context_.sound.beep();
        context_.dialogs.showMessage(std::string(LogStartRefusal(action)), MessageIcon::Error);
        return;
    case LogStartAction::Stop:
        StopRecording();
        break;
    case LogStartAction::Start:
        StartRecording();
        break;
    }
    SetCaption(std::string(kLoggerCaption));
}

void Form4::StopRecording() {
    context_.logger.LoggerRecording = false;
    MarkDrive(context_.log, DriveMarkKind::LogStop);
    ONoff->setText(QStringLiteral("&LOG Start"));
    SetBackColour(ONoff, kStartGreen);
    Timer1->disarm();
    LogText->setFocus();
    PauseLogChart();
    Insert->setEnabled(true);
    Note->setEnabled(true);
}

void Form4::StartRecording() {
    context_.logger.LoggerRecording = true;
    ONoff->setText(QStringLiteral("&LOG OFF"));
    SetBackColour(ONoff, kStopRed);
    const std::string header = BuildLogHeader(LogRecorder::LoggerWindow, context_.clock.now());
    MarkDrive(context_.log, DriveMarkKind::LogStart, header);
    LogText->AppendText(header);
    LogText->setFocus();
    Timer1->arm();
    ResumeLogChart();
    SetChartSpan(kLogPageSamples);
    Insert->setEnabled(false);
    Note->setEnabled(false);
}

void Form4::Timer1_Timer() {
    const int number = NextLoggerRecord(context_.logger);
    if (number == 0) {
        StopRecording();
        context_.logger.LogFileOpen = true;
        return;
    }
    MarkDriveRecord(context_.log, DriveMarkKind::LogRecord, number);
    LogText->AppendText(BuildLogRecord(context_.state, number, context_.state.live.AfrText));
    PlotLiveSample();
}

// --- files ---

void Form4::save_Click() {
    SaveLogFile();
    LogText->setFocus();
}

// Kept in one piece so that other formats can be offered beside *.KVL. A suffix typed into the
// name decides the format over the filter picked, so a *.KVL file always holds a log.
void Form4::SaveLogFile() {
    const auto answer = context_.dialogs.saveFile(SaveLogRequest(context_.programFolder));
    if (!answer) {
        return;
    }
    const Hourglass hourglass;
    try {
        if (SaveLogFormatFor(answer->path, answer->selectedFilter == kSaveCsvFilter) ==
            SaveLogFormat::Csv) {
            // An export for spreadsheets: the window's log stays the one it was.
            WriteLogCsvFile(answer->path, LogText->Text());
            return;
        }
        WriteLogFile(answer->path, LogText->Text());
        MarkDrive(context_.log, DriveMarkKind::LogSaved);
        SetCaption(LoggerCaptionWithFile(answer->path));
    } catch (const std::exception&) {
        context_.sound.beep();
    }
}

void Form4::open_Click() {
    context_.logger.OpenedText.clear();
    const auto answer = context_.dialogs.openFile(FileDialogRequest{
        "Open Log", "LOG files (*.KVL)", context_.programFolder, "KVL", std::string(kLogFileKind)});
    if (answer) {
        const Hourglass hourglass;
        try {
            context_.logger.OpenedText = ReadLoggerFile(answer->path);
            SetCaption(LoggerCaptionWithFile(answer->path));
            LogText->SetText(context_.logger.OpenedText);
            context_.log.text = context_.logger.OpenedText;
            context_.logger.LogFileOpen = true;
            RedrawLogChart();
            Insert->setEnabled(true);
        } catch (const std::exception&) {
            context_.sound.beep();
        }
    }
    LogText->setFocus();
}

void Form4::clear_Click() {
    LoggerState& logger = context_.logger;
    logger.LoggerRecordCount = 0;
    logger.OpenedText.clear();
    context_.log.text.clear();
    LogText->SetText("");
    LogText->setFocus();
    SetCaption(std::string(kLoggerCaption));
    logger.LogFileOpen = false;
    MarkDrive(context_.log, DriveMarkKind::LogClear);
    ClearLogChart();
    Timer2->disarm();
    SetBackColour(Quick, ButtonFace());
    Insert->setEnabled(true);
    ClearChartCaptions();
}

void Form4::print_Click() {
    if (!PrintWholeText(context_.printer, LogText->Text())) {
        context_.sound.beep();
    }
    LogText->setFocus();
}

void Form4::Note_Click() {
    if (LogText->Text().empty()) {
        return;
    }
    const auto note = context_.dialogs.inputBox("Insert Notes in DATA LOG", kMessageTitle, "");
    if (!note || note->empty()) {
        return;
    }
    // The note block: "NOTES: ", the note and an empty line, above everything else.
    LogText->InsertText(0, "NOTES: " + *note + "\r\n\r\n");
    LogText->Select(0, 0); // the note in sight
}

// --- the shared log and the views ---

void Form4::Quick_Click() {
    if (!context_.log.text.empty()) {
        LogText->SetText(context_.log.text);
        context_.logger.LogFileOpen = true;
        RedrawLogChart();
    }
    Timer2->disarm();
    SetBackColour(Quick, ButtonFace());
}

void Form4::Timer2_Timer() {
    SetBackColour(Quick, BackColour(Quick) == kStopRed ? ButtonFace() : kStopRed);
}

void Form4::Command1_Click() {
    if (TextView()) {
        textViewHeight_ = kChartViewTextHeight;
        Command1->setText(QStringLiteral("&View Text"));
        LayoutControls();
    } else {
        textViewHeight_ = 0; // as high as the window allows
        Command1->setText(QStringLiteral("&View Chart"));
        LayoutControls();
        LogText->setFocus();
    }
}

void Form4::Quit_Click() {
    close();
}

// However the window closes (Exit, the close box), a log the user has not saved is not lost: an
// empty LogBuffer gets the logger text, so the gauges window's player can play it.
void Form4::closeEvent(QCloseEvent* event) {
    if (context_.log.text.empty() && !LogText->Text().empty()) {
        context_.log.text = LogText->Text();
    }
    Timer1->disarm();
    Timer2->disarm();
    if (context_.logger.LoggerRecording) {
        MarkDrive(context_.log, DriveMarkKind::LogStop);
    }
    context_.logger.LoggerRecording = false;
    CloseSecondaryWindow(context_.main);
    event->accept();
}

// --- keys ---

// Key preview: the window sees every key first, then the control that has the focus gets it
// as usual, unless the window used it for the chart. The key is handed to the control here and
// not left to propagate, so a key the control ignores does not reach the window twice.
bool Form4::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool used = press ? FormKeyDown(*key) : FormKeyUp(*key);
    if (!used && watched != this) {
        static_cast<QObject*>(watched)->event(event);
    }
    if (used || watched != this) {
        key->accept(); // seen by both: it goes no further up
        return true;
    }
    return false;
}

bool Form4::FormKeyDown(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Shift:
        if (!event.isAutoRepeat() &&
            ShiftTogglesRecording(context_.logger, context_.state.LinkConnected)) {
            ONoff_Click();
        }
        return false;
    case Qt::Key_Control:
    case Qt::Key_C:
    case Qt::Key_T:
        if (!event.isAutoRepeat()) {
            Command1_Click();
        }
        return false;
    default:
        return !TextView() && ChartKeyDown(event.key());
    }
}

bool Form4::FormKeyUp(const QKeyEvent& event) {
    return !TextView() && ChartKeyUp(event.key());
}

} // namespace kv
