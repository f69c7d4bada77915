// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/place_window.h"

#include "ui/adapters/twips.h"
#include "ui/widgets/place_window_rule.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kv {

void PlaceWindow(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    // Before the window is first shown its frame is not known; the client size stands in.
    const QSize size = window.isVisible() ? window.frameGeometry().size() : window.size();
    const WindowPlacement placement =
        PlaceWindowRule(PixelsToTwips(area.width()), PixelsToTwips(area.height()),
                        PixelsToTwips(size.width()), PixelsToTwips(size.height()));
    if (placement.kind == WindowPlacementKind::Maximised) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return;
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    window.move(area.left() + TwipsToPixels(placement.left),
                area.top() + TwipsToPixels(placement.top));
}

QRect PlaceBeside(const QRect& screen, const QRect& main, QSize preferred, QSize minimum, int gap) {
    const int height = std::clamp(preferred.height(), std::min(minimum.height(), screen.height()),
                                  screen.height());
    const int top = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - height);
    const int roomRight = screen.right() - main.right() - gap;
    const int roomLeft = main.left() - gap - screen.left();
    if (roomRight >= minimum.width()) {
        const int width = std::min(preferred.width(), roomRight);
        return {main.right() + 1 + gap, top, width, height};
    }
    if (roomLeft >= minimum.width()) {
        const int width = std::min(preferred.width(), roomLeft);
        return {main.left() - gap - width, top, width, height};
    }
    // No room on either side: at the screen's edge on the roomier side, as narrow as it goes.
    const int width = std::min(minimum.width(), screen.width());
    const int left = roomRight >= roomLeft ? screen.right() + 1 - width : screen.left();
    return {left, top, width, height};
}

void PlaceBesideMainWindow(QWidget& window, QWidget* main, QSize preferred, QSize minimum,
                           int gap) {
    QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect free = screen->availableGeometry();
    const QRect beside = main != nullptr ? main->frameGeometry() : QRect(free.topLeft(), QSize());
    // The frame the window manager adds, as far as it is known before the window is shown.
    const QSize frame = window.frameGeometry().size() - window.size();
    const QRect place = PlaceBeside(free, beside, preferred + frame, minimum + frame, gap);
    window.resize(place.size() - frame);
    window.move(place.topLeft());
}

} // namespace kv
