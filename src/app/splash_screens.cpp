// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splash_screens.h"

#include "app/form1.h"
#include "app/frm_splash.h"
#include "app/program_files.h"

#include <QApplication>

namespace kv {

SplashScreens::SplashScreens(form1& window, Sound& sound, std::string soundPath,
                             std::function<void()> endProgram)
    : window_(window), sound_(sound), soundPath_(std::move(soundPath)),
      endProgram_(std::move(endProgram)) {
    window_.SetSplashScreens([this] { About(); }, [this] { Farewell(); });
}

SplashScreens::~SplashScreens() {
    window_.SetSplashScreens(nullptr, nullptr);
}

void SplashScreens::About() {
    if (splash_.IsOpen()) {
        TakeActivation();
        splash_.BringToFront();
        return;
    }
    Load();
}

void SplashScreens::Farewell() {
    if (splash_.IsOpen()) {
        TakeActivation();
        splash_.get()->ShowWithSound();
    } else {
        Load();
    }
    if (endProgram_) {
        endProgram_();
    }
}

void SplashScreens::Load() {
    TakeActivation();
    splash_.Open([this] { return new frmSplash(sound_, soundPath_, &window_); },
                 [](frmSplash& splash) { splash.Form_Load(); });
}

void SplashScreens::TakeActivation() {
    // The splash window becomes the active window as it shows. Where the platform reports
    // that late (an X server, after the sound), the main window must not go on recording a
    // quick log in between.
    window_.Form_Deactivate();
}

void EndProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    QApplication::exit(0);
}

std::unique_ptr<SplashScreens> InstallSplashScreens(form1& window, const WindowPlatform& platform,
                                                    std::function<void()> endProgram) {
    return std::make_unique<SplashScreens>(
        window, platform.sound, ProgramFilePath(platform.programFolder, kDriveBySoundFileName),
        std::move(endProgram));
}

} // namespace kv
