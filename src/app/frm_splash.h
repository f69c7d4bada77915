// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmSplash: the About window, and the farewell screen at exit. It shows the throttle-body
// photograph, the maker's banner, the product, the version and the credits, and plays the
// drive-by sound when it loads; a click on a picture or on "&Exit" closes it.

#include <QFrame>
#include <string>

class QLabel;
class QPushButton;

namespace kv {

class ClickableLabel;
class DesignFrame;
class Sound;

class frmSplash : public QFrame {
    Q_OBJECT

  public:
    // The client area at design size: 9000 x 3750 twips.
    static constexpr int kClientWidthTwips = 9000;
    static constexpr int kClientHeightTwips = 3750;

    // `owner` keeps the window above the main window; the window deletes itself when closed.
    frmSplash(Sound& sound, std::string soundPath, QWidget* owner = nullptr);

    // Centres the window, fills in the revision and the credits, shows the window and lets it
    // be drawn, then plays the sound to its end.
    void Form_Load();
    // Shows the window drawn and plays the sound to its end (the second half of the load).
    void ShowWithSound();

    void Image1_Click() { close(); }
    void imgLogo_Click() { close(); }
    void Quit_Click() { close(); }

    // --- controls, by their names ---
    DesignFrame* Frame1 = nullptr;
    ClickableLabel* imgLogo = nullptr;
    ClickableLabel* Image1 = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* label2 = nullptr;
    QPushButton* quit = nullptr;
    QLabel* Rev = nullptr;

  protected:
    // Closed, the window hands the activation back to the main window it was opened over, as
    // a desktop does for an owned window (a bare X server does not).
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void CentreOnScreen();

    Sound& sound_;
    std::string soundPath_;
};

} // namespace kv
