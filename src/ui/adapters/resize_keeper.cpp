// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/resize_keeper.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// A control of the window's design: named, placed by hand (not by a layout), and not a part of
// a composite widget (a text box's viewport and scroll bars are the text box's own affair).
bool IsDesignControl(const QWidget* widget, const QWidget* host) {
    // A widget whose parent has a layout is placed by that layout, so setting its geometry here
    // would fight the layout; such widgets are never recorded.
    const QWidget* parent = widget->parentWidget();
    if (parent != nullptr && parent->layout() != nullptr) {
        return false;
    }
    // Every widget from this one up to, but not including, the host must be named, not a window
    // and not "qt_..."; an unnamed container in between excludes all its named children too.
    for (const QWidget* w = widget; w != nullptr && w != host; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (w->isWindow() || name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            return false;
        }
    }
    return true;
}

// Pixel-sized fonts round to the nearest pixel and point-sized fonts keep fractions, both at least
// 1; a font with neither size set is returned unchanged. Example: 13 px at 0.8 is 10.4, so 10 px.
QFont Scaled(QFont font, double factor) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    }
    return font;
}

} // namespace

// track() runs before the filter is installed, so the controls present now are recorded and fitted
// once to the host's current size; later host resizes refit them through eventFilter.
ResizeKeeper::ResizeKeeper(QWidget* host, QSize designSize)
    : QObject(host), host_(host), designSize_(designSize) {
    track();
    host_->installEventFilter(this);
}

// A linear search; a Design whose widget was destroyed holds a null QPointer and never matches.
bool ResizeKeeper::isTracked(const QWidget* widget) const {
    return std::any_of(designs_.begin(), designs_.end(),
                       [widget](const Design& d) { return d.widget == widget; });
}

// New controls gather in `added` before being appended, so only they are fitted here. Their
// present geometry is taken as design geometry: with the host at 1.5 times design width, a new
// control at x=10 is recorded as 10 and moved to 15.
void ResizeKeeper::track() {
    const auto children = host_->findChildren<QWidget*>();
    std::vector<Design> added;
    for (QWidget* widget : children) {
        if (IsDesignControl(widget, host_) && !isTracked(widget)) {
            added.push_back({widget, widget->geometry(), widget->font()});
        }
    }
    designs_.insert(designs_.end(), added.begin(), added.end());
    const double sx = scaleX();
    const double sy = scaleY();
    for (const Design& design : added) {
        fitOne(design, sx, sy);
    }
}

// A design width of zero or less gives factor 1 instead of a division by zero. Example: host 1200
// wide, design 800, factor 1.5.
double ResizeKeeper::scaleX() const {
    return designSize_.width() > 0 ? double(host_->width()) / designSize_.width() : 1.0;
}

double ResizeKeeper::scaleY() const {
    return designSize_.height() > 0 ? double(host_->height()) / designSize_.height() : 1.0;
}

void ResizeKeeper::fitOne(const Design& design, double sx, double sy) const {
    // The QPointer turns null when the control is destroyed; its Design stays in the list and is
    // skipped here.
    if (!design.widget) {
        return;
    }
    const QRect& g = design.geometry;
    // Scale the edges, not the sizes, so neighbours that touch at design size still touch.
    const int left = static_cast<int>(std::lround(g.left() * sx));
    const int top = static_cast<int>(std::lround(g.top() * sy));
    // Example at sx 1.5: design left 10, width 15 gives left 15 and right lround(37.5) = 38; a
    // neighbour whose left is 25 also maps to 38, so no gap opens.
    const int right = static_cast<int>(std::lround((g.left() + g.width()) * sx));
    const int bottom = static_cast<int>(std::lround((g.top() + g.height()) * sy));
    // The 1-pixel minimum keeps a very small host from giving zero or negative sizes.
    design.widget->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
    // The smaller factor keeps text inside the control in both directions, and scaling from the
    // recorded design font avoids rounding error piling up over repeated resizes.
    design.widget->setFont(Scaled(design.font, std::min(sx, sy)));
}

// Every fit starts from the recorded design values, not from the current geometry, so any number
// of resizes gives the same result as one.
void ResizeKeeper::fit() {
    const double sx = scaleX();
    const double sy = scaleY();
    for (const Design& design : designs_) {
        fitOne(design, sx, sy);
    }
}

bool ResizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize) {
        fit();
    }
    // The event is passed on, not consumed, so the host still handles its own resize.
    return QObject::eventFilter(watched, event);
}

} // namespace kv
