// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/refs_panel.h"

#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

namespace kv {

namespace {

// Layout constants in the units Place takes: an eight-column grid with a fixed pitch per point and
// two rows of kRowHeight per point row.
constexpr int kLeft = 120;
constexpr int kPitch = 1110;
constexpr int kMarkerWidth = 180;
constexpr int kValueWidth = 915;
constexpr int kRowHeight = 240;
constexpr int kFirstRowTop = 210;

} // namespace

RefsPanel::RefsPanel(QWidget* parent) : DesignFrame(QStringLiteral("REFs Points"), parent) {
    // The frame's own position and size inside its parent.
    Place(this, QStringLiteral("REFs_Frame"), {120, 4560, 9135, 1215});
    setFont(look::TextFont(11, true));
    SetBackColour(this, look::kTeal);
    SetForeColour(this, look::kWhite);

    // Value labels are white on blue, axis labels black on silver, and markers red with no
    // background colour.
    const LabelLook value{look::TextFont(11, true), look::kWhite, look::kBlue, Qt::AlignCenter};
    const LabelLook axis{look::TextFont(11, false), look::kSilver, look::kBlack, Qt::AlignCenter};
    const LabelLook marker{look::TextFont(11, true), {}, look::kRed, Qt::AlignCenter};
    // Point 10 gives column 9 % 8 = 1, top 210 + (9 / 8) * 2 * 240 = 690 and left 120 + 1 * 1110 =
    // 1230.
    for (int i = 1; i <= kPoints; ++i) {
        const int column = (i - 1) % 8;
        const int top = kFirstRowTop + ((i - 1) / 8) * 2 * kRowHeight;
        const int left = kLeft + column * kPitch;
        // The marker sits at the left of the point, the value to its right, and the axis label
        // under the value. Each point row therefore spans two kRowHeight rows.
        current_[i] = MakeLabel(this, QStringLiteral("current(%1)").arg(i), QString(),
                                {left, top, kMarkerWidth, kRowHeight}, marker);
        refs_[i] = MakeLabel(this, QStringLiteral("REFS(%1)").arg(i), QString(),
                             {left + kMarkerWidth, top, kValueWidth, kRowHeight}, value);
        points_[i] =
            MakeLabel(this, QStringLiteral("points(%1)").arg(i), QStringLiteral("# %1").arg(i),
                      {left + kMarkerWidth, top + kRowHeight, kValueWidth, kRowHeight}, axis);
    }
    // The spares at the right end catch a point number 0.
    refs_[0] = MakeLabel(this, QStringLiteral("REFS(0)"), QString(),
                         {9015, kFirstRowTop, 90, 2 * kRowHeight}, value);
    // The last column ends at 120 + 7 * 1110 + 180 + 915 = 8985, so the spares at 9015 sit clear
    // of point 8 and point 16.
    SetBackColour(refs_[0], look::kGrey);
    current_[0] = MakeLabel(this, QStringLiteral("current(0)"), QString(),
                            {9015, kFirstRowTop + 2 * kRowHeight, 90, kRowHeight}, marker);
}

} // namespace kv
