// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frm_splash.h"

#include "app/logo_art.h"
#include "app/program_version.h"
#include "app/splash_art.h"
#include "app/splash_texts.h"
#include "ui/adapters/sound.h"
#include "ui/adapters/twips.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/design_frame.h"
#include "ui/widgets/look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>

namespace kv {

namespace {

// A picture drawn for its label's size on this screen, so it stays sharp.
template <typename Draw> void SetPicture(QLabel* label, Draw draw) {
    // Draws at the label's size times the device pixel ratio, then tags the pixmap with that ratio
    // so it fills the label's logical size. Example: a 200x100 label at ratio 2 gets a 400x200
    // pixmap. The label must already be placed, or it draws for the wrong size.
    const qreal ratio = label->devicePixelRatioF();
    QPixmap picture = draw(label->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    label->setPixmap(picture);
    label->setScaledContents(true);
}

} // namespace

frmSplash::frmSplash(Sound& sound, std::string soundPath, QWidget* owner)
    : QFrame(owner, Qt::Dialog | Qt::FramelessWindowHint), sound_(sound),
      soundPath_(std::move(soundPath)) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("KORVADYNE"));
    // Without a title bar, a raised edge of its own shows where the window ends.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // The window size is fixed from the design twips, so it cannot be resized.
    setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    BuildControls();
}

void frmSplash::BuildControls() {
    Frame1 = new DesignFrame(this);
    Place(Frame1, QStringLiteral("Frame1"), {225, 75, 8550, 3570});

    imgLogo = new ClickableLabel(Frame1);
    Place(imgLogo, QStringLiteral("imgLogo"), {120, 360, 3615, 2745});
    imgLogo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Called after Place, so the label already has its final size to draw for.
    SetPicture(imgLogo, [](QSize size) { return DrawThrottleBodies(size); });

    Image1 = new ClickableLabel(Frame1);
    Place(Image1, QStringLiteral("Image1"), {3840, 360, 4590, 1275});
    SetPicture(Image1, [](QSize size) { return DrawLogo(LogoColouring::Base, size); });

    // One look serves three labels. Only the font and alignment change between them, and each
    // label takes the values set just before its own call.
    LabelLook blue{look::TextFont(15, true), QColor(), look::kBlue,
                   Qt::AlignLeft | Qt::AlignVCenter, false};
    lblCompanyProduct = MakeLabel(Frame1, QStringLiteral("lblCompanyProduct"),
                                  Latin1(ProductName()), {4155, 1680, 2175, 480}, blue);
    blue.font = look::TextFont(12, true);
    blue.alignment = Qt::AlignRight | Qt::AlignVCenter;
    lblVersion =
        MakeLabel(Frame1, QStringLiteral("lblVersion"),
                  Latin1(VersionCaption(ThisProgramVersion())), {6840, 1800, 1305, 270}, blue);
    blue.font = look::TextFont(11);
    blue.alignment = Qt::AlignHCenter | Qt::AlignTop;
    label2 = MakeLabel(Frame1, QStringLiteral("label2"), QString(), {4080, 2160, 2655, 1215}, blue);

    quit = new QPushButton(QStringLiteral("&Exit"), Frame1);
    Place(quit, QStringLiteral("quit"), {7320, 2880, 1095, 375});

    Rev = MakeLabel(
        Frame1, QStringLiteral("Rev"), QString(), {120, 3120, 855, 255},
        {look::TextFont(10), QColor(), look::kBlack, Qt::AlignLeft | Qt::AlignVCenter, false});

    connect(Image1, &ClickableLabel::clicked, this, &frmSplash::Image1_Click);
    connect(imgLogo, &ClickableLabel::clicked, this, &frmSplash::imgLogo_Click);
    connect(quit, &QPushButton::clicked, this, &frmSplash::Quit_Click);
}

// The window is centred before it is shown. The revision and credits are filled in before the
// blocking sound starts, so they are on screen while it plays.
void frmSplash::Form_Load() {
    CentreOnScreen();
    SetCaption(Rev, RevCaption(ThisProgramVersion()));
    label2->setText(Latin1Lines(CreditLines()));
    ShowWithSound();
}

void frmSplash::ShowWithSound() {
    show();
    raise();
    activateWindow();
    // Drawn before the sound holds the program; clicks wait until the sound has ended.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sound_.playToEnd(soundPath_);
}

void frmSplash::closeEvent(QCloseEvent* event) {
    QWidget* owner = parentWidget();
    // Only a visible owner is reactivated. A hidden owner is left alone.
    if (owner != nullptr && owner->isVisible()) {
        owner->activateWindow();
    }
    QFrame::closeEvent(event);
}

void frmSplash::CentreOnScreen() {
    // Uses the owner's screen, or the primary screen when there is no owner. With no screen the
    // window stays where it is.
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = geometry();
    // Example: a 600x250 window on a 1920x1080 screen has centre (959,539) and moves to top-left
    // (660,415).
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

} // namespace kv
