// SPDX-License-Identifier: GPL-3.0-or-later
// The About window and the farewell screen through the real main window on fakes: the quick
// log toggle before the About window, one sound per opening, the goodbye to the ECU before the
// farewell screen, and the end of the program.

#include "app/frm_splash.h"
#include "app/program_files.h"
#include "app/splash_screens.h"
#include "app/splash_texts.h"
#include "flush_events.h"
#include "form1_fixture.h"
#include "formats/log_text.h"
#include "live/quick_log_wiring.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

namespace kv::test {
namespace {

// The fixture runs the real main window with the quick log commands and the splash screens
// installed. Instead of quitting, the end-of-program callback only counts its calls in
// programEnds. Events are flushed and the form is activated, so every test starts with an active
// main window.
class SplashTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        quickLog = InstallQuickLog(*window, state, log, clock, dialogs);
        splashes = InstallSplashScreens(*window, platform, [this] { ++programEnds; });
        FlushEvents();
        window->Form_Activate();
    }

    // Triggers the About menu item, then flushes queued events so that the opening, its sound and
    // the activation have all happened before the test checks.
    void About() {
        Item("About")->trigger();
        FlushEvents();
    }
    frmSplash* Splash() const { return splashes->Splash(); }
    std::string SoundFile() const {
        return ProgramFilePath(platform.programFolder, kDriveBySoundFileName);
    }

    LogBuffer log;
    std::unique_ptr<QuickLogCommands> quickLog;
    std::unique_ptr<SplashScreens> splashes;
    int programEnds = 0;
};

// Connected but not recording, About starts a quick log and the About window stops it at once. The
// earlier log text is replaced by a bare quick log header stamped with the clock time.
TEST_F(SplashTest, AboutWhileConnectedStartsAnEmptyQuickLogThatTheAboutWindowStops) {
    Connect(1);
    log.text = "an earlier log";
    const DateTime now{2024, 5, 17, 10, 2, 3};
    clock.set(now);
    bool recordingDuringSound = true;
    // The sound hook samples the recording flag, so false proves the quick log was stopped before
    // the sound played.
    sound.setOnPlay([&](const std::string&) { recordingDuringSound = state.QuickLogRecording; });
    About();
    EXPECT_EQ(log.text, BuildLogHeader(LogRecorder::QuickLog, now));
    EXPECT_FALSE(recordingDuringSound);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), Splash());
    EXPECT_FALSE(window->Flags().MainWindowActive);
    EXPECT_FALSE(state.QuickLogRecording);
}

// Key R starts a recording at 10:00. About at 10:05 stops it, and the log keeps the header with
// the 10:00 start instead of getting a new one.
TEST_F(SplashTest, AboutWhileRecordingStopsTheQuickLogAndKeepsIt) {
    Connect(1);
    const DateTime started{2024, 5, 17, 10, 0, 0};
    clock.set(started);
    QTest::keyClick(window.get(), Qt::Key_R);
    ASSERT_TRUE(state.QuickLogRecording);
    clock.set(DateTime{2024, 5, 17, 10, 5, 0});
    About();
    EXPECT_FALSE(state.QuickLogRecording);
    EXPECT_EQ(log.text, BuildLogHeader(LogRecorder::QuickLog, started));
}

// A second About reuses the open frmSplash: no new child window and no second sound, but the
// window is activated again. Once Quit_Click destroys the window, About builds a new one that
// plays the sound again.
TEST_F(SplashTest, AboutWhileTheAboutWindowIsOpenBringsItForwardWithoutASecondSound) {
    About();
    ASSERT_EQ(sound.played(), std::vector<std::string>{SoundFile()});
    frmSplash* first = Splash();
    window->activateWindow();
    FlushEvents();
    About();
    EXPECT_EQ(Splash(), first);
    EXPECT_EQ(window->findChildren<frmSplash*>().size(), 1);
    EXPECT_EQ(sound.played().size(), 1u);
    EXPECT_EQ(QApplication::activeWindow(), first);

    // Closed and opened again, it loads again with its sound.
    first->Quit_Click();
    FlushEvents();
    EXPECT_EQ(Splash(), nullptr);
    About();
    EXPECT_NE(Splash(), nullptr);
    EXPECT_EQ(sound.played().size(), 2u);
}

// The sound hook checks that the window is already visible when the sound starts.
TEST_F(SplashTest, TheAboutWindowIsDrawnBeforeTheSoundAndShowsVersionAndCredits) {
    bool shownDuringSound = false;
    sound.setOnPlay([&](const std::string&) {
        shownDuringSound = Splash() != nullptr && Splash()->isVisible();
    });
    About();
    EXPECT_TRUE(shownDuringSound);
    frmSplash* splash = Splash();
    ASSERT_NE(splash, nullptr);
    // "Rev " and the third number of the version the build gives the program.
    const std::string projectVersion = KV_TEST_PROJECT_VERSION;
    // The revision is the text after the last dot of the build's version, e.g. "2.1.7" gives "Rev
    // 7".
    EXPECT_EQ(Caption(splash->Rev), "Rev " + projectVersion.substr(projectVersion.rfind('.') + 1));
    EXPECT_EQ(Caption(splash->lblVersion), "Version 2.1");
    std::string credits = CreditLines();
    // Removes each \r, so the "\r\n" line ends of the credits become plain "\n" breaks as the
    // label holds them.
    for (std::size_t at = credits.find('\r'); at != std::string::npos; at = credits.find('\r')) {
        credits.erase(at, 1);
    }
    EXPECT_EQ(Caption(splash->label2), credits); // one credit line per line of the label
    EXPECT_EQ(splash->quit->text(), QStringLiteral("&Exit"));
    // The window is 600 by 250, centred on its screen, and each picture label is exactly the size
    // of its pixmap.
    EXPECT_EQ(splash->size(), QSize(600, 250));
    EXPECT_EQ(splash->geometry().center(), splash->screen()->geometry().center());
    for (const QLabel* picture :
         {static_cast<QLabel*>(splash->imgLogo), static_cast<QLabel*>(splash->Image1)}) {
        EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), picture->size())
            << picture->objectName().toStdString();
    }
}

// Each control is checked on a fresh opening, so three openings play three sounds. None of the
// clicks ends the program, and the main window is active again afterwards.
TEST_F(SplashTest, AClickOnAPictureOrOnExitClosesTheAboutWindowAndNothingElse) {
    const std::vector<std::function<QWidget*(frmSplash&)>> controls{
        [](frmSplash& s) { return s.imgLogo; },
        [](frmSplash& s) { return s.Image1; },
        [](frmSplash& s) { return s.quit; },
    };
    for (const auto& control : controls) {
        About();
        ASSERT_NE(Splash(), nullptr);
        QWidget* target = control(*Splash());
        const std::string name = target->objectName().toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        FlushEvents();
        EXPECT_EQ(Splash(), nullptr) << name;
    }
    EXPECT_EQ(sound.played().size(), 3u);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(window->isVisible());
    // The main window is the active window again, and its live display runs on.
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_TRUE(window->Flags().MainWindowActive);
}

// Exit while connected writes "q" to the ECU and closes the port before the farewell sound starts.
// At that moment, the farewell window is visible and the program has not yet ended.
TEST_F(SplashTest, ExitWhileConnectedSaysGoodbyeBeforeThePortClosesThenTheFarewellEndsTheProgram) {
    Connect(1);
    port.clearWritten();
    const std::size_t historyBefore = port.history().size();
    std::vector<std::string> historyAtSound;
    bool splashShownAtSound = false;
    sound.setOnPlay([&](const std::string&) {
        // Copies only the port history recorded since the test's starting point, so the connect's
        // own entries are left out.
        historyAtSound.assign(port.history().begin() + static_cast<long>(historyBefore),
                              port.history().end());
        splashShownAtSound = Splash() != nullptr && Splash()->isVisible();
    });
    Item("exit")->trigger();
    EXPECT_EQ(port.written(), "q");
    EXPECT_EQ(historyAtSound, (std::vector<std::string>{"write q", "close"}));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(state.LinkConnected);
    EXPECT_TRUE(splashShownAtSound);
    EXPECT_EQ(sound.played(), std::vector<std::string>{SoundFile()});
    EXPECT_EQ(programEnds, 1);
}

// Disconnected, the exit path adds nothing to the port history but still plays the sound and ends
// the program once.
TEST_F(SplashTest, ExitWhileDisconnectedWritesNothing) {
    const std::size_t historyBefore = port.history().size();
    Item("exit")->trigger();
    EXPECT_EQ(port.written(), "");
    EXPECT_EQ(port.history().size(), historyBefore);
    EXPECT_EQ(sound.played(), std::vector<std::string>{SoundFile()});
    EXPECT_EQ(programEnds, 1);
}

// Closing the window and pressing Ctrl+F4 both take the exit path. The window is shown again and
// connected on port 2, so the second path also has a goodbye to write, and programEnds counts both
// ends.
TEST_F(SplashTest, TheCloseBoxAndCtrlF4ExitLikeTheMenu) {
    Connect(1);
    port.clearWritten();
    window->close();
    EXPECT_EQ(port.written(), "q");
    EXPECT_EQ(programEnds, 1);

    // Ctrl+F4 is the menu item's shortcut.
    window->show();
    FlushEvents();
    Connect(2);
    port.clearWritten();
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(port.written(), "q");
    EXPECT_EQ(programEnds, 2);
}

// With the About window open, the farewell reuses that same frmSplash and plays the sound a second
// time in it.
TEST_F(SplashTest, TheFarewellWithTheAboutWindowOpenPlaysTheSoundAgainInThatWindow) {
    About();
    frmSplash* about = Splash();
    window->exit_Click();
    EXPECT_EQ(Splash(), about);
    EXPECT_EQ(sound.played().size(), 2u);
    EXPECT_EQ(programEnds, 1);
}

} // namespace
} // namespace kv::test
