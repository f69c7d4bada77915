// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/place_window.h"

#include "ui/adapters/twips.h"
#include "ui/widgets/place_window_rule.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

} // namespace kv
