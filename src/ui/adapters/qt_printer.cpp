// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/qt_printer.h"

#include "ui/adapters/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

namespace kv {

namespace {

// The size lines are printed at before the job sets one.
constexpr int kDefaultPointSize = 12;
// Tab stops every this many average character widths, as a text box sets them.
constexpr int kTabColumns = 8;

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A fixed-pitch font, so the columns of map and log texts stay under each other on paper.
QFont PrintFont(int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(pointSize);
    return font;
}

} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::QtPrinter(std::string pdfPath) : pdfPath_(std::move(pdfPath)) {}

QtPrinter::~QtPrinter() = default;

void QtPrinter::StartJob() {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    lines_.clear();
    fontSize_ = 0;
}

bool QtPrinter::showPrintDialog() {
    StartJob();
    if (!pdfPath_.empty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(pdfPath_));
        return true;
    }
    // With no printer installed the dialog would offer nothing to print on: let it print to a
    // PDF file, proposed in the user's home folder.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    if (noPrinter) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QDir::home().filePath(QStringLiteral("korvadyne-print.pdf")));
    }
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QPrintDialog dialog(printer_.get(), owner.data());
    dialog.setProperty(kCommonDialogProperty, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, noPrinter);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    if (!accepted) {
        printer_.reset();
    }
    return accepted;
}

void QtPrinter::setFontSize(int points) {
    fontSize_ = points;
}

void QtPrinter::printLine(std::string_view line) {
    lines_.push_back({std::string(line), fontSize_ > 0 ? fontSize_ : kDefaultPointSize});
}

bool QtPrinter::endDoc() {
    if (!printer_) {
        return false;
    }
    const auto done = [this](bool ok) {
        printer_.reset();
        lines_.clear();
        return ok;
    };
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        return done(false);
    }
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    const qreal width = page.width();
    const qreal height = page.height();
    qreal y = 0;
    for (const Line& line : lines_) {
        const QFont font = PrintFont(line.fontSize);
        const QFontMetricsF metrics(font, printer_.get());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(kTabColumns * metrics.averageCharWidth());
        QTextLayout layout(FromLatin1(line.text), font, printer_.get());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine textLine = layout.createLine(); textLine.isValid();
             textLine = layout.createLine()) {
            textLine.setLineWidth(width);
        }
        layout.endLayout();
        if (layout.lineCount() == 0) { // an empty line still takes the font's line height
            y += metrics.lineSpacing();
            continue;
        }
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine textLine = layout.lineAt(i);
            if (y + textLine.height() > height && y > 0) {
                if (!printer_->newPage()) {
                    painter.end();
                    return done(false);
                }
                y = 0;
            }
            textLine.draw(&painter, QPointF(0, y - textLine.y()));
            y += textLine.height();
        }
    }
    const bool ended = painter.end();
    return done(ended && printer_->printerState() != QPrinter::Error);
}

} // namespace kv
