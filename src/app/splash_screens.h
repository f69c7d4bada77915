// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window in its two roles for the main window: the About window ("About", not
// modal, brought forward when it is already open) and the farewell screen at exit, after
// which the program ends.

#include "app/frm_splash.h"
#include "shell/window_slot.h"

#include <functional>
#include <memory>
#include <string>

namespace kv {

class form1;
class Sound;
struct WindowPlatform;

class SplashScreens {
  public:
    // `endProgram` runs after the farewell screen; main passes EndProgram.
    SplashScreens(form1& window, Sound& sound, std::string soundPath,
                  std::function<void()> endProgram);
    ~SplashScreens();
    SplashScreens(const SplashScreens&) = delete;
    SplashScreens& operator=(const SplashScreens&) = delete;

    // Shows the About window; its load plays the sound. Already open, it only comes forward.
    void About();
    // Shows the splash window with the sound to its end, then ends the program.
    void Farewell();

    // The splash window while it is open, else null.
    frmSplash* Splash() const { return splash_.get(); }

  private:
    void Load();
    void TakeActivation();

    form1& window_;
    Sound& sound_;
    std::string soundPath_;
    std::function<void()> endProgram_;
    WindowSlot<frmSplash> splash_;
};

// Every window is taken off the screen without its close handlers, and the program's event
// loop ends with exit status 0: no further event is handled.
void EndProgram();

// Sets the main window's About window and farewell screen; the sound is "driveby.wav" in the
// program's folder.
std::unique_ptr<SplashScreens> InstallSplashScreens(form1& window, const WindowPlatform& platform,
                                                    std::function<void()> endProgram);

} // namespace kv
