// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a window's controls fitted to its size: every named control placed by hand (not by a
// layout) keeps its design rectangle and font size scaled by the ratio of the host's present
// size to its design size. The inner parts of composite widgets (unnamed, or named "qt_...")
// are left to their widget.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace kv {

class ResizeKeeper : public QObject {
    Q_OBJECT

  public:
    // Records the host's hand-placed descendants as they stand now, at `designSize`.
    ResizeKeeper(QWidget* host, QSize designSize);

    // Records descendants created since, at their present (design) geometry, and fits them.
    void track();
    // Fits every recorded control to the host's present size.
    void fit();

    double scaleX() const;
    double scaleY() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Design {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };
    bool isTracked(const QWidget* widget) const;
    void fitOne(const Design& design, double sx, double sy) const;

    QWidget* host_;
    QSize designSize_;
    std::vector<Design> designs_;
};

} // namespace kv
