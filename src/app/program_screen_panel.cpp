// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_screen_panel.h"

#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

namespace kv {

namespace {

// Takes a packed 0xRRGGBB value as the pad key tables give it; QColor::fromRgb ignores the top
// byte, so the colour is always opaque.
QColor Rgb(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// The programmer's key legends printed around the pad.
struct Legend {
    const char* name;
    const char* caption;
    // Left, top, width and height in twips, handed to Place as they stand.
    Twips where;
};

const Legend kLegends[] = {
    {"Legend_UP", "Func   ADJ", {1005, 1680, 1125, 240}},
    {"Legend_DOWN", "Func   ADJ", {1005, 2895, 1125, 240}},
    {"Legend_LEFT", "Ref", {600, 2535, 495, 225}},
    {"Legend_RIGHT", "Ref", {2040, 2535, 495, 225}},
    {"Legend_MODE", "Mode", {2520, 2055, 495, 225}},
    {"Legend_REC", "REC", {120, 2055, 495, 225}},
};

} // namespace

// The build steps run in stacking order: widgets made later lie above earlier siblings, so the AFR
// frame, built last, covers the pad when it is shown.
ProgramScreenPanel::ProgramScreenPanel(QWidget* parent)
    : DesignFrame(tr("Program Screen"), parent) {
    Place(this, QStringLiteral("Frame2"), {120, 360, 3135, 3255});
    setFont(look::TextFont());
    SetBackColour(this, look::kLightGrey);
    buildScreen();
    buildPad();
    buildAfrDisplay();
}

void ProgramScreenPanel::buildScreen() {
    const LabelLook legend{look::TextFont(11, true), {}, look::kBlack};
    Label7_3 =
        MakeLabel(this, QStringLiteral("Label7(3)"), QStringLiteral(" Function   Refs    Adjust  "),
                  {240, 120, 2655, 255}, legend);
    // Plain text keeps the caption and its padding spaces from being read as rich text.
    Label7_3->setTextFormat(Qt::PlainText);

    const LabelLook screen{look::ScreenFont(), look::kBlue, look::kWhite};
    const Twips lines[] = {{240, 480, 2655, 375}, {240, 840, 1455, 375}};
    // Slot i is named LCD(i+1), which matches LCD(int), since that accessor subtracts one.
    for (std::size_t i = 0; i < lcd_.size(); ++i) {
        lcd_[i] = new CaptionLabel(this);
        Place(lcd_[i], QStringLiteral("LCD(%1)").arg(i + 1), lines[i]);
        StyleLabel(lcd_[i], screen);
        lcd_[i]->setTextFormat(Qt::PlainText);
    }
    OutPUT1 = new CaptionLabel(this);
    Place(OutPUT1, QStringLiteral("OutPUT1"), {1680, 840, 1215, 375});
    StyleLabel(OutPUT1, screen);
    OutPUT1->setTextFormat(Qt::PlainText);

    Shape2 = new QFrame(this);
    Place(Shape2, QStringLiteral("Shape2(1)"), {240, 480, 2655, 735});
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setLineWidth(1);
    Shape2->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label7_2 =
        MakeLabel(this, QStringLiteral("Label7(2)"), QStringLiteral("  Current    Mode  Output  "),
                  {240, 1320, 2655, 255}, legend);
    Label7_2->setTextFormat(Qt::PlainText);
}

void ProgramScreenPanel::buildPad() {
    const LabelLook legendLook{look::TextFont(10, true), {}, look::kBlack, Qt::AlignCenter};
    for (const Legend& legend : kLegends) {
        MakeLabel(this, QString::fromLatin1(legend.name), QString::fromLatin1(legend.caption),
                  legend.where, legendLook);
    }
    // Each key gets a coloured shape and, in the same rectangle, a clickable label made after it
    // and so lying on top; the shape ignores the mouse so presses reach the label, whose signals
    // carry the key captured by value.
    for (const PadKeyDefinition& key : kPadKeys) {
        const Twips where{key.left, key.top, kPadKeyWidth, kPadKeyHeight};
        auto* shape = new LedCircle(this);
        Place(shape, QString::fromLatin1(key.shape.data(), qsizetype(key.shape.size())), where);
        shape->setColour(Rgb(key.restingRgb));
        shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Both arrays are indexed by the key's enum value and sized by kPadKeys, so each key's
        // value must stay below that count.
        shapes_[Index(key.key)] = shape;

        auto* label = new ClickableLabel(this);
        Place(label, QString::fromLatin1(key.label.data(), qsizetype(key.label.size())), where);
        label->setCursor(Qt::PointingHandCursor);
        labels_[Index(key.key)] = label;
        const PadKey id = key.key;
        connect(label, &ClickableLabel::pressed, this, [this, id] { emit padPressed(id); });
        connect(label, &ClickableLabel::released, this, [this, id] { emit padReleased(id); });
    }
    // The arrows go on after the loop, once every shape has been placed.
    shapes_[Index(PadKey::Left)]->setText(QStringLiteral("<"));
    shapes_[Index(PadKey::Right)]->setText(QStringLiteral(">"));
}

void ProgramScreenPanel::buildAfrDisplay() {
    AFRgauge = new DesignFrame(tr("AFR Display"), this);
    Place(AFRgauge, QStringLiteral("AFRgauge"), {120, 1560, 2895, 1575});
    SetBackColour(AFRgauge, look::kLightGrey);
    AFR_display = new NumericLedDisplay(AFRgauge);
    // Narrow enough to leave the key code box (over the frame's right end) uncovered.
    Place(AFR_display, QStringLiteral("AFR_display"), {120, 300, 2280, 1155});
    AFR_display->setDigitCount(4);
    // Hidden at start, so the pad shows until something shows the frame.
    AFRgauge->hide();
}

// padShape throws std::out_of_range for a key outside the array.
void ProgramScreenPanel::setPadColour(PadKey key, bool pressed) {
    const PadKeyDefinition& definition = PadKeyDefinitionOf(key);
    padShape(key)->setColour(Rgb(pressed ? definition.pressedRgb : definition.restingRgb));
}

void ProgramScreenPanel::restPadColours() {
    for (const PadKeyDefinition& key : kPadKeys) {
        setPadColour(key.key, false);
    }
}

} // namespace kv
