// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form2, "View Maps": the map dump as text under a dated header, freely editable, with notes
// put on top, saved to and opened from *.KVM map files, printed and cleared. The text box keeps
// the bytes, so a file saves byte for byte what was shown, edited or opened. An opened file is
// only shown: MapDumpText, which the charts read, stays the last dump from the ECU.

#include "link/console_state.h"
#include "shell/main_window_access.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"
#include "ui/adapters/printer.h"
#include "ui/adapters/sound.h"

#include <QWidget>
#include <string>

class QPushButton;

namespace kv {

class ByteTextBox;
class ResizeKeeper;

// What the map text window needs from the platform.
struct MapTextPlatform {
    Dialogs& dialogs;
    Printer& printer;
    Sound& sound;
    Clock& clock;
    // Where the file dialogs start: the program's own folder.
    std::string programFolder;
};

class Form2 : public QWidget, public HoldsUnsavedWork {
    Q_OBJECT

  public:
    // Design size of the client area, in twips.
    static constexpr int kClientWidthTwips = 11700;
    static constexpr int kClientHeightTwips = 7800;

    Form2(const ConsoleState& state, MainWindowAccess& mainWindow, const MapTextPlatform& platform,
          QWidget* parent = nullptr);
    ~Form2() override;

    // Opening: shows the window, hides the main window, places it, and shows the header over
    // MapDumpText.
    void Form_Load();
    // Opening the same way with a map text of its own (the AFR analysis's suggested map, which
    // carries its own header line) instead of the dump. MapDumpText is not touched.
    void Form_LoadWithText(std::string text);

    void open_Click();
    void save_Click();
    void Note_Click();
    void clear_Click();
    void print_Click();
    void Command1_Click();

    // Notes inserted or the text edited since it was loaded, opened or saved (a cleared window
    // holds nothing to lose).
    bool HasUnsavedWork() const override;
    std::string DiscardQuestion() const override;

    ByteTextBox* LogText = nullptr;
    QPushButton* open = nullptr;
    QPushButton* save = nullptr;
    QPushButton* Note = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* print = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    FileDialogRequest MapFileRequest(const char* title) const;

    const ConsoleState& state_;
    MainWindowAccess& mainWindow_;
    MapTextPlatform platform_;
    ResizeKeeper* resizer_ = nullptr;
    std::string savedText_; // the text as loaded, opened or last saved
};

} // namespace kv
