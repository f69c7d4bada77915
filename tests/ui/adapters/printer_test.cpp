// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a whole text: the job's lines and font sizes on the fake printer, cancel and failure,
// and the Qt printer laying a long text out on PDF pages.

#include "fake_printer.h"
#include "temp_folder.h"
#include "ui/adapters/qt_printer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace kv {
namespace {

using Line = FakePrinter::Line;

// Each text is split at "\r\n", at a lone "\r" and at a lone "\n". The expected job is one empty
// line at size 0, then every split line at size 10. An empty text still yields one printed empty
// line.
TEST(PrintWholeText, PrintsAnEmptyLineThenEveryLineAtSizeTen) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A text that ends in a break gives a trailing empty line: "one\r\ntwo\r\n" becomes "one",
    // "two", "". In "a\rb\nc\r\n\r\nd" all three break kinds count once each. The last case shows
    // that a tab and a high byte are passed through unchanged.
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two", ""}},
        {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"70\xB0"
         "F\tx",
         {"70\xB0"
          "F\tx"}},
    };
    for (const Case& c : cases) {
        FakePrinter printer;
        ASSERT_TRUE(PrintWholeText(printer, c.text)) << c.text;
        ASSERT_EQ(printer.jobs().size(), 1u);
        std::vector<Line> expected{{"", 0}};
        for (const std::string& line : c.lines) {
            expected.push_back({line, 10});
        }
        EXPECT_EQ(printer.jobs().front(), expected) << c.text;
    }
}

// The cancelled dialog and the failed job each set up only the next call. `dialogsShown` of 2
// proves the failed job still showed its dialog, and no job was recorded for it. The third call
// succeeds again.
TEST(PrintWholeText, CancelAndFailureReportFalseAndPrintNothing) {
    FakePrinter printer;
    printer.cancelNextDialog();
    EXPECT_FALSE(PrintWholeText(printer, "map"));
    printer.failNextJob();
    EXPECT_FALSE(PrintWholeText(printer, "map"));
    EXPECT_EQ(printer.dialogsShown(), 2);
    EXPECT_TRUE(printer.jobs().empty());
    EXPECT_TRUE(PrintWholeText(printer, "map"));
    EXPECT_EQ(printer.jobs().size(), 1u);
}

// The count takes each "/Type /Page" and skips "/Type /Pages", which is exactly the 12 compared
// characters. "/Type /Pages … /Type /Page … /Type /Page" gives 2. The search restarts one byte
// later, so every match is seen.
int CountPdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        if (pdf.compare(at, 12, "/Type /Pages") != 0) {
            ++pages;
        }
    }
    return pages;
}

TEST(QtPrinter, LaysALongTextOutOnSeveralPdfPages) {
    testing::TempFolder folder;
    const auto pdf = folder / "map.pdf";
    QtPrinter printer(pdf.string());
    std::string text;
    // 150 broken lines followed by one unbroken line of 1280 characters must overflow a single
    // page.
    for (int i = 0; i < 150; ++i) {
        text += "Line " + std::to_string(i) + "\t70\xB0\r\n";
    }
    text += std::string(1280, '1'); // a map dump's one long line wraps instead of running off
    ASSERT_TRUE(PrintWholeText(printer, text));
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // `rfind` starting at 0 only matches at the very start, so this checks that the file begins
    // with the PDF header.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_GE(CountPdfPages(bytes), 2);

    // `PrintWholeText` already ended the document, so a second end is refused.
    EXPECT_FALSE(printer.endDoc()) << "a job ends once";
}

} // namespace
} // namespace kv
