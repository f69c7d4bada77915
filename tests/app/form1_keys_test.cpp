// SPDX-License-Identifier: GPL-3.0-or-later
// Key commands from the keyboard, the key pad and the Functions menu; the quick-keys box and
// the help file.

#include "form1_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace kv::test {
namespace {

using KeysTest = Form1Test;

// Drives the main window of the Form1Test fixture by key clicks, mouse presses on the key pad and
// menu triggers. It checks what reaches the fake port, the code shown in Key_Pressed and the pad
// shapes' colours. It also checks the actions features registered with the command registry, the
// quick-keys box and the help launcher. Tests that expect bytes open the port with Connect(1) and
// clear what was written before each step, so each comparison sees only that step's output.
// Closed-port tests check the port's whole history instead.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string sent;
    int code; // shown in Key_Pressed
};

// Several keys share one command: M and P both send p, Home and Esc send M, and Tab and Backspace
// send a tab. A key and its shifted sign give the same byte and code, so = and + are both 187. The
// plus key with the keypad modifier sends nothing, unlike shifted plus. Keys with an empty string
// send nothing themselves; G, H, T and Shift run registered actions instead, as a later test
// shows.
const KeyCase kKeyCases[] = {
    {"Up", Qt::Key_Up, Qt::NoModifier, "A", 38},
    {"Down", Qt::Key_Down, Qt::NoModifier, "B", 40},
    {"Left", Qt::Key_Left, Qt::NoModifier, "D", 37},
    {"Right", Qt::Key_Right, Qt::NoModifier, "C", 39},
    {"M", Qt::Key_M, Qt::NoModifier, "p", 77},
    {"P", Qt::Key_P, Qt::NoModifier, "p", 80},
    {"Space", Qt::Key_Space, Qt::NoModifier, " ", 32},
    {"I", Qt::Key_I, Qt::NoModifier, "i", 73},
    {"PgUp", Qt::Key_PageUp, Qt::NoModifier, ",", 33},
    {"PgDn", Qt::Key_PageDown, Qt::NoModifier, ".", 34},
    {"=", Qt::Key_Equal, Qt::NoModifier, "=", 187},
    {"+", Qt::Key_Plus, Qt::ShiftModifier, "=", 187},
    {".", Qt::Key_Period, Qt::NoModifier, "=", 190},
    {">", Qt::Key_Greater, Qt::ShiftModifier, "=", 190},
    {",", Qt::Key_Comma, Qt::NoModifier, "-", 188},
    {"<", Qt::Key_Less, Qt::ShiftModifier, "-", 188},
    {"-", Qt::Key_Minus, Qt::NoModifier, "-", 189},
    {"_", Qt::Key_Underscore, Qt::ShiftModifier, "-", 189},
    {"W", Qt::Key_W, Qt::NoModifier, "w", 87},
    {"A", Qt::Key_A, Qt::NoModifier, "a", 65},
    {"O", Qt::Key_O, Qt::NoModifier, "o", 79},
    {"X", Qt::Key_X, Qt::NoModifier, "x", 88},
    {"Home", Qt::Key_Home, Qt::NoModifier, "M", 36},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, "M", 27},
    {"L", Qt::Key_L, Qt::NoModifier, "t", 76},
    {"C", Qt::Key_C, Qt::NoModifier, "+", 67},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, "c", 45},
    {"F", Qt::Key_F, Qt::NoModifier, "f", 70},
    {"D", Qt::Key_D, Qt::NoModifier, "d", 68},
    {"E", Qt::Key_E, Qt::NoModifier, "e", 69},
    {"S", Qt::Key_S, Qt::NoModifier, "s", 83},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", 9},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\t", 8},
    {"F11", Qt::Key_F11, Qt::NoModifier, "R", 122},
    {"F12", Qt::Key_F12, Qt::NoModifier, "~", 123},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7F", 46},
    // Keys that send nothing themselves.
    {"G", Qt::Key_G, Qt::NoModifier, "", 71},
    {"H", Qt::Key_H, Qt::NoModifier, "", 72},
    {"T", Qt::Key_T, Qt::NoModifier, "", 84},
    {"R", Qt::Key_R, Qt::NoModifier, "", 82},
    {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, "", 20},
    {"Shift", Qt::Key_Shift, Qt::NoModifier, "", 16},
    {"Ctrl", Qt::Key_Control, Qt::NoModifier, "", 17},
    {"Z", Qt::Key_Z, Qt::NoModifier, "", 90},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "", 13},
    {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, "", 107},
    {"1", Qt::Key_1, Qt::NoModifier, "", 49},
};

TEST_F(KeysTest, EachKeySendsItsCommandAndShowsItsCode) {
    Connect(1);
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Clearing per key makes written() hold only this key's bytes.
        port.clearWritten();
        QTest::keyClick(window.get(), c.key, c.modifiers);
        EXPECT_EQ(port.written(), c.sent);
        // The code is shown for every key, also for those that send nothing.
        EXPECT_EQ(window->Key_Pressed->text(), QString::number(c.code));
    }
}

TEST_F(KeysTest, NothingIsSentWhileThePortIsClosed) {
    QTest::keyClick(window.get(), Qt::Key_Up);
    QTest::keyClick(window.get(), Qt::Key_D);
    window->menu_Ignition_Click();
    // With the port closed nothing is written at all, yet led1 keeps its colour and Key_Pressed
    // still shows 68, the code of the last key, D.
    EXPECT_TRUE(port.history().empty());
    EXPECT_EQ(window->led1->colour(), QColor(0, 255, 0));
    EXPECT_EQ(window->Key_Pressed->text(), QStringLiteral("68"));
}

struct PadCase {
    PadKey key;
    std::string sent;
    QColor resting;
    QColor pressed;
};

TEST_F(KeysTest, APadKeySendsOncePerPressAndShowsItWhileHeld) {
    // Mode rests red and shows grey when pressed, the reverse of the arrows, and Rec sends nothing
    // to the port.
    const PadCase cases[] = {
        {PadKey::Up, "A", QColor(0, 0, 255), QColor(255, 0, 0)},
        {PadKey::Down, "B", QColor(0, 0, 255), QColor(255, 0, 0)},
        {PadKey::Left, "D", QColor(0, 0, 255), QColor(255, 0, 0)},
        {PadKey::Right, "C", QColor(0, 0, 255), QColor(255, 0, 0)},
        {PadKey::Mode, "p", QColor(255, 0, 0), QColor(128, 128, 128)},
        {PadKey::Rec, "", QColor(128, 128, 128), QColor(255, 0, 0)},
    };
    Connect(1);
    for (const PadCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        port.clearWritten();
        QLabel* label = window->Frame2->padLabel(c.key);
        LedCircle* shape = window->Frame2->padShape(c.key);
        EXPECT_EQ(shape->colour(), c.resting);
        QTest::mousePress(label, Qt::LeftButton);
        EXPECT_EQ(shape->colour(), c.pressed);
        for (int held = 0; held < 5; ++held) { // held for a second: no repetition
            // Each step feeds a frame and moves time on by 200 ms, so timers and incoming data run
            // while the key is held, which is where a repeat would appear.
            Feed(TestFrame().Wire());
            Advance(200);
            QApplication::processEvents();
        }
        // Comparing before and after release shows the command goes out once, at the press, and
        // the release adds nothing.
        EXPECT_EQ(port.written(), c.sent);
        QTest::mouseRelease(label, Qt::LeftButton);
        EXPECT_EQ(shape->colour(), c.resting);
        EXPECT_EQ(port.written(), c.sent);
    }
}

TEST_F(KeysTest, ThePadWithThePortClosedOnlyChangesColour) {
    QLabel* up = window->Frame2->padLabel(PadKey::Up);
    QTest::mousePress(up, Qt::LeftButton);
    // The colour still follows press and release, but the port's history stays empty and led1 is
    // untouched.
    EXPECT_EQ(window->Frame2->padShape(PadKey::Up)->colour(), QColor(255, 0, 0));
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(window->Frame2->padShape(PadKey::Up)->colour(), QColor(0, 0, 255));
    EXPECT_TRUE(port.history().empty());
    EXPECT_EQ(window->led1->colour(), QColor(0, 255, 0));
}

TEST_F(KeysTest, TheRecKeyTogglesTheQuickLogFromPadAndKeyboard) {
    int toggles = 0;
    Registrations registered;
    // The handler counts toggles of the quick log; a pad click and an R key press must each give
    // one.
    window->Menus().OnKey(
        KeyAction::PressRecAndToggleLog, [&] { ++toggles; }, registered);
    QTest::mouseClick(window->Frame2->padLabel(PadKey::Rec), Qt::LeftButton);
    QTest::keyPress(window.get(), Qt::Key_R);
    // The R key lights the Rec pad shape while held and returns it to grey on release, like a
    // press on the pad itself.
    EXPECT_EQ(window->Frame2->padShape(PadKey::Rec)->colour(), QColor(255, 0, 0));
    QTest::keyRelease(window.get(), Qt::Key_R);
    EXPECT_EQ(window->Frame2->padShape(PadKey::Rec)->colour(), QColor(128, 128, 128));
    EXPECT_EQ(toggles, 2);
}

TEST_F(KeysTest, ArrowKeysShowTheirPadKeyPressedUntilReleased) {
    Connect(1);
    QTest::keyPress(window.get(), Qt::Key_Left);
    QTest::keyPress(window.get(), Qt::Key_P);
    EXPECT_EQ(window->Frame2->padShape(PadKey::Left)->colour(), QColor(255, 0, 0));
    EXPECT_EQ(window->Frame2->padShape(PadKey::Mode)->colour(), QColor(128, 128, 128));
    // Releasing P puts back every pad shape, Left too though its key is still down: a release
    // resets the whole pad, not just its own key.
    QTest::keyRelease(window.get(), Qt::Key_P);
    EXPECT_EQ(window->Frame2->padShape(PadKey::Left)->colour(), QColor(0, 0, 255));
    EXPECT_EQ(window->Frame2->padShape(PadKey::Mode)->colour(), QColor(255, 0, 0));
}

TEST_F(KeysTest, CapsLockShowsTheAfrDisplayOnlyWhileConnected) {
    QWidget* afr = window->Frame2->AFRgauge;
    QTest::keyClick(window.get(), Qt::Key_CapsLock);
    EXPECT_TRUE(afr->isHidden());

    Connect(1);
    QTest::keyClick(window.get(), Qt::Key_CapsLock);
    EXPECT_FALSE(afr->isHidden());
    // While it covers the pad, releasing a key leaves the pad colours as they are.
    QTest::keyPress(window.get(), Qt::Key_Up);
    QTest::keyRelease(window.get(), Qt::Key_Up);
    EXPECT_EQ(window->Frame2->padShape(PadKey::Up)->colour(), QColor(255, 0, 0));

    // Hiding the AFR display resets the pad, so Up returns to blue only now.
    QTest::keyClick(window.get(), Qt::Key_CapsLock);
    EXPECT_TRUE(afr->isHidden());
    EXPECT_EQ(window->Frame2->padShape(PadKey::Up)->colour(), QColor(0, 0, 255));

    QTest::keyClick(window.get(), Qt::Key_CapsLock);
    // Disconnecting hides a shown AFR display as well.
    window->disconnect_Click();
    EXPECT_TRUE(afr->isHidden());
}

TEST_F(KeysTest, KeysRunWhatTheFeaturesRegisteredInTheOrderTheyRegistered) {
    std::vector<std::string> calls;
    Registrations registered;
    CommandRegistry& keys = window->Menus();
    const auto record = [&](KeyAction action, std::string name) {
        // The handler copies name, since the parameter ends when record returns, and holds calls
        // by reference, which lives to the end of the test.
        keys.OnKey(
            action, [&calls, name] { calls.push_back(name); }, registered);
    };
    // The Space handler runs after the space was sent, so it sees " " already written.
    keys.OnKey(
        KeyAction::SendSpaceAndCapture,
        [&] { calls.push_back("capture after \"" + port.written() + "\""); }, registered);
    record(KeyAction::ClearCaptureAndHistory, "clear capture");
    record(KeyAction::ClearCaptureAndHistory, "history off");
    record(KeyAction::ReadMatrixTables, "read tables");
    record(KeyAction::ShowMapGraph, "map graph");
    record(KeyAction::ToggleCellHistory, "toggle history");

    Connect(1);
    port.clearWritten();
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTest::keyClick(window.get(), Qt::Key_Shift);
    QTest::keyClick(window.get(), Qt::Key_T);
    QTest::keyClick(window.get(), Qt::Key_G);
    QTest::keyClick(window.get(), Qt::Key_H);
    // Space, Shift, T, G and H map to the five actions in turn, and both handlers on
    // ClearCaptureAndHistory run in the order they registered.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"capture after \" \"", "clear capture", "history off",
                                        "read tables", "map graph", "toggle history"}));

    // Taken back with their owner: the keys do nothing more.
    registered.Clear();
    calls.clear();
    QTest::keyClick(window.get(), Qt::Key_G);
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeysTest, KeysPressedWhileTheQuickKeysBoxIsOpenSendNothing) {
    Connect(1);
    port.clearWritten();
    bool previewWhileOpen = true;
    // Runs while the quick-keys box is open: key preview is off then, so Up and Enter reach no
    // command.
    dialogs.setWhileOpen([&] {
        previewWhileOpen = window->KeyPreview();
        QTest::keyClick(window.get(), Qt::Key_Up);
        QTest::keyClick(window.get(), Qt::Key_Return);
    });
    window->hotkeys_Click();
    // Reset so later boxes in this test don't run the callback again.
    dialogs.setWhileOpen(nullptr);
    EXPECT_FALSE(previewWhileOpen);
    EXPECT_EQ(port.written(), "");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text,
              "- Programmer Navigation Keys -\r\n"
              "\t  ARROW KEYS   - Scroll between FUNCTION & REFs points \r\n"
              "\t  (P) OR (M)   - Switches between VIEW & PROG modes\r\n"
              "\t  (PgUP) & (PgDn)  - Scroll between pages while in PROG mode\r\n"
              "\t  (R) - REC Data to LOGGER(ON/OFF)    (Caps Lock) - Display AFR(ON/OFF)\r\n"
              "\r\n"
              "- Short Cut PROG Keys -\r\n"
              "\t  (SHIFT)- Clear Capture points  (Del)- Clear program cell\r\n"
              "\t  (+)- Fast PROG Increment  (-)  Fast PROG Decrement\r\n"
              "\t  (INS)- Insert Current Data point for Copying \r\n"
              "\t  (C)- COPY Data to current REFs point \r\n"
              "\t  (HOME)- Main Start up Screen \r\n"
              "\t  (F)- Fuel Function    (I)- IGN function \r\n"
              "\t  (E)- ECU setup page   (L)- Load Fuel   (G) Show 3D Graph\r\n"
              "\t  (T)- Load Fuel Tables (O)- Option page (X)- Aux page\r\n"
              "\t  (D)- Data pages       (A)- Accel pumps (S)- Setup page\r\n"
              "\r\n"
              "- Function keys -\r\n"
              "\t  (F1) to (F6) - Connect to Korvadyne E.C.U. via COM #1 to #6\r\n"
              "\t       (F7)    - Disconnect Korvadyne E.C.U. \r\n"
              "\r\n"
              "\t  (Ctrl + F4)  - EXIT Program   \r\n"
              "\t   \r\n");
    EXPECT_EQ(dialogs.messages().front().icon, MessageIcon::None);

    QTest::keyClick(window.get(), Qt::Key_Up);
    // After the box closes key preview is back and Up sends again.
    EXPECT_EQ(port.written(), "A");
}

TEST_F(KeysTest, TheFunctionsMenuSendsOneCommandPerItem) {
    const std::pair<const char*, std::string> items[] = {
        {"menu_Fuel", "t"},    {"menu_Ignition", "i"}, {"Fuel_correction_maps", "f"},
        {"menu_Pump", "a"},    {"TempMaps", "w"},      {"menu_aux", "x"},
        {"Menu_Options", "o"}, {"Menu_Setup", "s"},    {"Menu_ECU", "e"},
        {"Menu_DATA", "d"},    {"Menu_Start", "M"},
    };
    Connect(1);
    for (const auto& [name, sent] : items) {
        port.clearWritten();
        // Each Functions menu item, found by Item under its name, writes exactly one letter.
        Item(name)->trigger();
        EXPECT_EQ(port.written(), sent) << name;
    }
}

TEST_F(KeysTest, HelpOpensTheHelpFileBesideTheProgramOrSaysThatNoViewerStarted) {
    window->Help1_Click();
    // Without a help file beside the program nothing is opened and no box is shown.
    EXPECT_EQ(help.count(), 0);
    EXPECT_TRUE(dialogs.messages().empty());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + QStringLiteral("/KV_Help.html");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WindowPlatform withHelp = platform;
    withHelp.programFolder = folder.path().toStdString();
    // The window is rebuilt with a platform whose program folder holds an empty KV_Help.html, and
    // the old window is destroyed before the new one is made.
    window.reset();
    window = std::make_unique<form1>(state, withHelp);
    window->Help1_Click();
    EXPECT_EQ(help.count(), 1);
    EXPECT_EQ(help.opened(), path.toStdString());
    EXPECT_TRUE(dialogs.messages().empty());

    // No viewer can be started: a box says so and names the file.
    help.failToStart();
    // From here the launcher reports failure: it is still called, and the box names the file in
    // its text and carries the path in the detail too.
    window->Help1_Click();
    EXPECT_EQ(help.count(), 2);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const auto& box = dialogs.messages().front();
    EXPECT_EQ(box.text, "No help viewer could be started.\r\nThe help file is " +
                            path.toStdString() + "\r\nOpen it with a web browser.");
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_NE(box.detail.find("xdg-utils"), std::string::npos);
    EXPECT_NE(box.detail.find(path.toStdString()), std::string::npos);
}

} // namespace
} // namespace kv::test
