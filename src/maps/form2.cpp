// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/form2.h"

#include "maps/map_text.h"
#include "shell/window_slot.h"
#include "ui/adapters/hourglass.h"
#include "ui/adapters/resize_keeper.h"
#include "ui/adapters/twips.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/byte_text_box.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

namespace kv {

namespace {

inline constexpr const char* kNotePrompt = "Insert Notes in Program Maps";

// Black weight at a fixed pixel size; the SansSerif style hint lets font matching fall back to a
// sans-serif face when Arial Black is not installed.
QFont MapTextFont() {
    QFont font(QStringLiteral("Arial Black"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setPixelSize(13);
    return font;
}

} // namespace

// The window takes its twips design size before the controls are built, and the ResizeKeeper is
// made last, so it gets the design size with every child already placed.
Form2::Form2(const ConsoleState& state, MainWindowAccess& mainWindow,
             const MapTextPlatform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), mainWindow_(mainWindow), platform_(platform) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("View Maps"));
    resize(TwipsRect(0, 0, kClientWidthTwips, kClientHeightTwips).size());
    BuildControls();
    resizer_ = new ResizeKeeper(this, size());
}

Form2::~Form2() = default;

void Form2::BuildControls() {
    LogText = new ByteTextBox(this);
    Place(LogText, QStringLiteral("LogText"), {120, 120, 11460, 6780});
    LogText->setFont(MapTextFont());
    // Only a vertical scroll bar: long lines (a dump is one line of 1281 characters) wrap.
    LogText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    LogText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    LogText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LogText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // One entry per button: where its pointer is stored, its object name, its caption (the & marks
    // the mnemonic) and the handler a click runs.
    struct Button {
        QPushButton** control;
        const char* name;
        const char* caption;
        void (Form2::*click)();
    };
    const Button buttons[] = {
        {&open, "open", "&Open Map", &Form2::open_Click},
        {&save, "save", "&Save Map", &Form2::save_Click},
        {&Note, "Note", "Insert &Notes", &Form2::Note_Click},
        {&clear, "clear", "&Clear Map", &Form2::clear_Click},
        {&print, "print", "&Print Map", &Form2::print_Click},
        {&Command1, "Command1", "E&xit", &Form2::Command1_Click},
    };
    // The buttons run left to right, 1800 twips wide with 132 between them: the sixth starts at
    // 120 + 5 × 1932 = 9780 and ends at 11580, inside the 11700 design width.
    constexpr int kWidth = 1800;
    constexpr int kGap = 132;
    int left = 120;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        Place(button, QString::fromLatin1(b.name), {left, 7080, kWidth, 540});
        button->setFont(look::TextFont(12, true));
        // The member pointer is captured by value, so each button calls its own handler after the
        // loop's entry is gone.
        connect(button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
        *b.control = button;
        left += kWidth + kGap;
    }
}

// The header is dated with the clock's time at opening and put over the last dump text.
void Form2::Form_Load() {
    Form_LoadWithText(MapTextWithHeader(platform_.clock.now(), state_.receiver.MapDumpText));
}

// savedText_ takes a copy before the text is moved into the box, so a freshly loaded text counts
// as saved until it is edited or noted.
void Form2::Form_LoadWithText(std::string text) {
    OpenSecondaryWindow(*this, mainWindow_);
    savedText_ = text;
    LogText->SetText(std::move(text));
}

FileDialogRequest Form2::MapFileRequest(const char* title) const {
    // Open Map and Save Map share one remembered folder.
    return {title, kMapFileFilter, platform_.programFolder, "KVM", "maps"};
}

void Form2::open_Click() {
    const auto answer = platform_.dialogs.openFile(MapFileRequest("Open Map"));
    // A cancelled dialog or an empty path leaves the window as it is.
    if (!answer || answer->path.empty()) {
        return;
    }
    {
        // The hourglass lives only for this block, so it is gone before the focus returns to the
        // text.
        const Hourglass hourglass;
        try {
            // The file is read before the title, savedText_ or the box change, so a throw leaves
            // all three as they were.
            std::string text = ReadMapFile(answer->path);
            setWindowTitle(QString::fromStdString(MapFileCaption(answer->path)));
            savedText_ = text;
            LogText->SetText(std::move(text));
        } catch (const std::exception&) {
            // A file that cannot be read, or is no map text: the window stays as it was.
            platform_.sound.beep();
        }
    }
    LogText->setFocus();
}

void Form2::save_Click() {
    const auto answer = platform_.dialogs.saveFile(MapFileRequest("Save Map"));
    if (!answer || answer->path.empty()) {
        return;
    }
    {
        const Hourglass hourglass;
        try {
            // savedText_ is updated only after WriteMapFile returns, so a failed write keeps the
            // text counted as unsaved.
            WriteMapFile(answer->path, LogText->Text());
            savedText_ = LogText->Text();
            setWindowTitle(QString::fromStdString(MapFileCaption(answer->path)));
        } catch (const std::exception&) {
            platform_.sound.beep();
        }
    }
    LogText->setFocus();
}

void Form2::Note_Click() {
    // An empty box has nothing to put a note on, so no input box opens.
    if (LogText->Text().empty()) {
        return;
    }
    const auto note = platform_.dialogs.inputBox(kNotePrompt, "", "");
    // A cancelled input box or an empty note changes nothing; a note that goes in is not in
    // savedText_, so it counts as unsaved work.
    if (note && !note->empty()) {
        LogText->SetText(MapTextWithNote(*note, LogText->Text()));
    }
}

void Form2::clear_Click() {
    // savedText_ is kept, but an empty box never counts as unsaved, so closing after a clear asks
    // nothing.
    LogText->SetText({});
    setWindowTitle(QString::fromLatin1(kMapsCaption));
}

void Form2::print_Click() {
    // A failed print only beeps; the text stays as it was.
    if (!PrintWholeText(platform_.printer, LogText->Text())) {
        platform_.sound.beep();
    }
    LogText->setFocus();
}

void Form2::Command1_Click() {
    close();
}

bool Form2::HasUnsavedWork() const {
    const std::string& text = LogText->Text();
    // Unsaved only when the box holds text that differs from what was last loaded, opened or
    // saved.
    return !text.empty() && text != savedText_;
}

std::string Form2::DiscardQuestion() const {
    return "View Maps holds notes or changes that are not saved.\r\nClose it and lose them?";
}

// Pairs with OpenSecondaryWindow in Form_LoadWithText, and runs on every close, the Exit button's
// included.
void Form2::closeEvent(QCloseEvent* event) {
    CloseSecondaryWindow(mainWindow_);
    QWidget::closeEvent(event);
}

} // namespace kv
