// SPDX-License-Identifier: GPL-3.0-or-later
// The function page on the main window: the layout each page letter gets when the ECU sends
// its REFs block, the load-axis labels kept across pages, the RPM and load ranges chosen by
// the status byte, the chart titles, and the colours of programming and view mode.

#include "core/numeric.h"
#include "pages_window_fixture.h"

#include <QPlainTextEdit>
#include <vector>

namespace kv::test {
namespace {

using FunctionPageTest = PagesWindowTest;

// What a layout does to a panel: show it, hide it, or leave it as it was.
enum class V { Shown, Hidden, Kept };

struct Panels {
    V frame1, refs, table1, table2, mapChart, help; // refs: REFs_Frame and Label_Ref
};
struct PointLabelsCase {
    const char* first; // points(1), points(16); nullptr: left as they were
    const char* last;
};
struct ChartLabels {
    const char* title; // nullptr: title, axis name and ticks left as they were
    const char* xAxis;
    const char* firstTick;
    const char* fourthTick;
    const char* lastTick;
};
struct Scale {
    const char* yAxis; // nullptr: axis name, scale, levels and read-outs left as they were
    double bottom, top, upper, lower;
    const char* secondReadout; // caption slot 10 after the layout
};
struct Values {
    const char* refs1; // REFS(1), REFS(2); nullptr: left as they were
    const char* refs2;
    int samples; // trace 0 samples on the chart after the layout
};
struct PageCase {
    const char* letters;
    Panels panels;
    PointLabelsCase points;
    ChartLabels chart;
    Scale scale;
    Values values;
};

constexpr V S = V::Shown;
constexpr V H = V::Hidden;
constexpr V K = V::Kept;

const std::string kDeg = "(Deg\xB0)";
// Split after the escape: "\xB0C" would read as one hexadecimal escape.
const char* const kFirstTempTick = "99\xB0"
                                   "C";
const char* const kFourthTempTick = "31\xB0"
                                    "C";
const char* const kLastTempTick = "-25\xB0"
                                  "C";
// Ten-character pattern, so each field width cuts it differently.
const std::string kBlock = [] {
    std::string block;
    for (int i = 0; i < 10; ++i) {
        block += "1234567890";
    }
    return block;
}();
constexpr int kSamplesBefore = 3;

const PageCase kPages[] = {
    {"ig",
     {H, S, H, H, H, K},
     {" 500", "9000"},
     {"ABCDE MAP", "RPM", "1000", "4000", "9000"},
     {kDeg.c_str(), 0, 50, 40, 0, ""},
     {"123 \xB0", "456 \xB0", 16}},
    {"m",
     {H, S, K, K, H, K},
     {"30 Hg", "20psi"},
     {"ABCDE MAP", "Load", "25 Hg", " 2psi", "20psi"},
     {kDeg.c_str(), -45, 45, 25, -20, ""},
     {"123 \xB0", "456 \xB0", 16}},
    {"wa",
     {H, S, H, H, H, K},
     {"124\xB0 C", "-25\xB0 C"},
     {"ABCDE MAP", "Temp", kFirstTempTick, kFourthTempTick, kLastTempTick},
     {kDeg.c_str(), -45, 45, 25, -20, ""},
     {"123 \xB0", "456 \xB0", 16}},
    {"WCA",
     {H, S, H, H, H, K},
     {"124\xB0 C", "-25\xB0 C"},
     {"ABCDE MAP", "Temp", kFirstTempTick, kFourthTempTick, kLastTempTick},
     {"(Per %)", -100, 100, 80, -20, ""},
     {"123%", "456%", 16}},
    {"Rr",
     {H, S, H, H, H, K},
     {" 500", "9000"},
     {"ABCDE MAP", "RPM", "1000", "4000", "9000"},
     {"(Per %)", -100, 100, 80, -20, ""},
     {"123%", "456%", 16}},
    {"J",
     {H, S, H, H, H, K},
     {" 500", "9000"},
     {"ABCDE MAP", "RPM", "1000", "4000", "9000"},
     {kDeg.c_str(), 0, 360, 350, 0, ""},
     {"12345", "67890", 16}},
    {"U",
     {H, S, H, H, H, K},
     {"124\xB0 C", "-25\xB0 C"},
     {"ABCDE MAP", "Temp", kFirstTempTick, kFourthTempTick, kLastTempTick},
     {"(mS)", 0, 12.5, 10, 0, ""},
     {"12345", "67890", 16}},
    {"B",
     {H, S, H, H, H, K},
     {"41psi", "65psi"},
     {"ABCDE MAP", "AuxINJ", "42", "50", "65"},
     {"(mS)", 0, 12.5, 10, 0, ""},
     {"12345", "67890", 16}},
    // The decimal format names the curve it keeps on trace 1 by the title before the layout.
    {"T",
     {H, S, H, H, H, K},
     {" 0 %", "20psi"},
     {"ABCDE MAP", "Load", "16 %", " 2psi", "20psi"},
     {"(mS)", 0, 12.5, 10, 0, "before"},
     {"23.45", "78.90", 16}},
    {"t",
     {H, S, H, H, H, K},
     {"30 Hg", "20psi"},
     {"ABCDE MAP", "Load", "25 Hg", " 2psi", "20psi"},
     {"(mS)", 0, 12.5, 10, 0, "before"},
     {"23.45", "78.90", 16}},
    {"SPOXI",
     {S, S, H, H, H, K},
     {"# 1", "# 16"},
     {nullptr, nullptr, nullptr, nullptr, nullptr},
     {nullptr, 0, 0, 0, 0, nullptr},
     {"123456", "789012", 0}},
    {"DM",
     {S, H, H, H, H, S},
     {nullptr, nullptr},
     {nullptr, nullptr, nullptr, nullptr, nullptr},
     {nullptr, 0, 0, 0, 0, nullptr},
     {"", "", kSamplesBefore}},
    {"Zz",
     {K, H, S, K, K, K},
     {nullptr, nullptr},
     {nullptr, nullptr, nullptr, nullptr, nullptr},
     {nullptr, 0, 0, 0, 0, nullptr},
     {nullptr, nullptr, kSamplesBefore}},
    // Letters the table does not name, the ECU log page among them, number the points and
    // keep the values.
    {"qL",
     {S, S, H, H, H, K},
     {"# 1", "# 16"},
     {nullptr, nullptr, nullptr, nullptr, nullptr},
     {nullptr, 0, 0, 0, 0, nullptr},
     {nullptr, nullptr, 0}},
};

class PageTableTest : public FunctionPageTest {
  protected:
    std::vector<std::pair<const char*, QWidget*>> PanelWidgets() const {
        form1& w = *window;
        return {{"Frame1", w.Frame1},           {"REFs_Frame", w.REFs_Frame},
                {"Label_Ref", w.Label_Ref},     {"TABLE_LOAD1", w.TABLE_LOAD1},
                {"TABLE_LOAD2", w.TABLE_LOAD2}, {"MSChart1", w.MSChart1},
                {"HELP_Label1", w.HELP_Label1}};
    }

    // Everything a layout may change, set to values no layout writes.
    void Preset(bool panelsShown) {
        for (const auto& [name, widget] : PanelWidgets()) {
            widget->setVisible(panelsShown);
        }
        for (int i : {1, 2}) {
            REFS(i)->setText(QStringLiteral("before"));
        }
        for (int i : {1, 16}) {
            points(i)->setText(QStringLiteral("before"));
        }
        StripChart& chart = *window->Strip1;
        chart.setTitle(QStringLiteral("before"));
        chart.setXAxisTitle(QStringLiteral("before"));
        chart.setXTickLabels(QStringList(8, QStringLiteral("before")));
        chart.setYAxisTitle(QStringLiteral("before"));
        chart.setScale(-1, 1);
        chart.setLevels(0.5, -0.5);
        chart.clear();
        for (int i = 0; i < kSamplesBefore; ++i) {
            chart.addValue(0, 7);
        }
        chart.setCursor(4); // the frame's live point: the highlight leaves the read-outs alone
        chart.setCaption(9, QStringLiteral("slot 9"));
        chart.setCaption(10, QStringLiteral("slot 10"));
        state.page.LoadAxisValid = false;
    }

    void ExpectPanels(const Panels& p, bool shownBefore) {
        const V expected[] = {p.frame1, p.refs, p.refs, p.table1, p.table2, p.mapChart, p.help};
        const auto panels = PanelWidgets();
        for (std::size_t k = 0; k < panels.size(); ++k) {
            const bool shown = expected[k] == V::Kept ? shownBefore : expected[k] == V::Shown;
            EXPECT_EQ(IsShown(panels[k].second), shown) << panels[k].first;
        }
    }

    void ExpectCaption(const std::string& actual, const char* expected) {
        EXPECT_EQ(actual, expected != nullptr ? expected : "before");
    }

    void ExpectChart(const PageCase& c) {
        const StripChart& chart = *window->Strip1;
        ExpectCaption(FromLatin1(chart.title()), c.chart.title);
        ExpectCaption(FromLatin1(chart.xAxisTitle()), c.chart.xAxis);
        ASSERT_EQ(chart.xTickLabels().size(), 8);
        ExpectCaption(FromLatin1(chart.xTickLabels().first()), c.chart.firstTick);
        ExpectCaption(FromLatin1(chart.xTickLabels().last()), c.chart.lastTick);
        ExpectCaption(FromLatin1(chart.xTickLabels().at(3)), c.chart.fourthTick);

        ExpectCaption(FromLatin1(chart.yAxisTitle()), c.scale.yAxis);
        if (c.scale.yAxis != nullptr) {
            EXPECT_EQ(chart.scaleBottom(), c.scale.bottom);
            EXPECT_EQ(chart.scaleTop(), c.scale.top);
            EXPECT_EQ(chart.upperLevel(), c.scale.upper);
            EXPECT_EQ(chart.lowerLevel(), c.scale.lower);
            EXPECT_EQ(chart.caption(9), QString());
            EXPECT_EQ(FromLatin1(chart.caption(10)), c.scale.secondReadout);
        } else {
            EXPECT_EQ(chart.scaleBottom(), -1);
            EXPECT_EQ(chart.upperLevel(), 0.5);
            EXPECT_EQ(chart.caption(9), QStringLiteral("slot 9"));
            EXPECT_EQ(chart.caption(10), QStringLiteral("slot 10"));
        }
    }

    void ExpectValues(const Values& v) {
        ExpectCaption(RefsCaption(1), v.refs1);
        ExpectCaption(RefsCaption(2), v.refs2);
        const StripChartData& data = window->Strip1->data();
        EXPECT_EQ(data.channelPointCount(0), v.samples);
        if (v.samples == 16) {
            for (int i = 1; i <= 16; ++i) {
                EXPECT_EQ(data.valueAt(0, i), NumericValue(RefsCaption(i))) << "sample " << i;
            }
        }
    }
};

TEST_F(PageTableTest, EachPageLetterLaysOutPanelsPointsChartScaleAndValues) {
    for (const PageCase& c : kPages) {
        for (const char* letter = c.letters; *letter != '\0'; ++letter) {
            for (const bool shownBefore : {true, false}) {
                SCOPED_TRACE(std::string("page ") + *letter +
                             (shownBefore ? ", panels shown before" : ", panels hidden before"));
                Preset(shownBefore);
                FeedWithBlock(PageFrame(*letter), kBlock);
                ASSERT_TRUE(dialogs.messages().empty());
                EXPECT_TRUE(state.page.PageLayoutDone);
                ExpectPanels(c.panels, shownBefore);
                ExpectCaption(PointCaption(1), c.points.first);
                ExpectCaption(PointCaption(16), c.points.last);
                ExpectChart(c);
                ExpectValues(c.values);
            }
        }
    }
}

TEST_F(FunctionPageTest, APageIsLaidOutOnceAfterEachInnerBlockOrActivation) {
    FeedWithBlock(PageFrame('i'), kBlock);
    ASSERT_EQ(PointCaption(1), " 500");

    // A new letter without a block only colours the screen.
    FeedFrame(PageFrame('w'));
    EXPECT_EQ(PointCaption(1), " 500");
    EXPECT_EQ(window->Strip1->xAxisTitle(), QStringLiteral("RPM"));

    // The block of the temperature page lays it out.
    FeedWithBlock(PageFrame('w'), kBlock);
    EXPECT_EQ(PointCaption(1), "124\xB0 C");

    // Coming back to the window lays the page out again on the next frame.
    points(1)->setText(QStringLiteral("changed"));
    window->Form_Activate();
    FeedFrame(PageFrame('w'));
    EXPECT_EQ(PointCaption(1), "124\xB0 C");

    // A link reset leaves no layout pending.
    points(1)->setText(QStringLiteral("changed"));
    window->Form_Activate();
    Connect(1);
    FeedFrame(PageFrame('w'));
    EXPECT_EQ(PointCaption(1), "changed");
}

TEST_F(FunctionPageTest, LoadAxisLabelsAreKeptUntilPageSOrMOrALinkReset) {
    struct Step {
        char page;
        bool reconnectFirst;
        const char* firstLabel; // points(1) after the layout
        bool validAfter;
    };
    const Step steps[] = {
        {'m', false, "30 Hg", true},
        {'T', false, "30 Hg", true}, // built for page m, reused by T
        {'i', false, " 500", true},  // pages without load labels keep the set
        {'t', false, "30 Hg", true},
        {'S', false, "# 1", false},
        {'T', false, " 0 %", true},
        {'m', false, " 0 %", true},
        {'M', false, " 0 %", false}, // the help page leaves the points
                                     // as they were
        {'m', false, "30 Hg", true},
        {'T', true, " 0 %", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("page ") + step.page);
        if (step.reconnectFirst) {
            Connect(1);
            EXPECT_FALSE(state.page.LoadAxisValid);
        }
        FeedWithBlock(PageFrame(step.page), kBlock);
        EXPECT_EQ(PointCaption(1), step.firstLabel);
        EXPECT_EQ(state.page.LoadAxisValid, step.validAfter);
    }
    EXPECT_EQ(state.page.LoadAxisLabels[0], " 0 %");
    EXPECT_EQ(state.page.LoadAxisLabels[15], "20psi");
}

TEST_F(FunctionPageTest, TheStatusByteChoosesTheRangeAndTheHigherBitWins) {
    struct Case {
        int statusE;
        char page;
        const char* last;     // points(16)
        const char* lastTick; // the chart's eighth tick
        const char* seventh;  // points(7)
    };
    const Case cases[] = {
        {64 | 4 | 8, 'i', "12000", "12000", "3500"},
        {64 | 8, 'i', "10000", "10000", "5500"},
        {64, 'R', "9000", "9000", "3500"},
        {64 | 1 | 2, 'm', "41psi", "41psi", " 6psi"},
        {64 | 1, 'm', "28psi", "28psi", " 2psi"},
        {64, 'm', "20psi", "20psi", " 0 Hg"},
        {64 | 1 | 2, 'T', "41psi", "41psi", " 6psi"},
        {64 | 1, 'T', "28psi", "28psi", "96 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("page ") + c.page + ", StatusE " + std::to_string(c.statusE));
        state.page.LoadAxisValid = false;
        TestFrame frame = PageFrame(c.page);
        FeedWithBlock(frame.SetCode(76, c.statusE), kBlock);
        EXPECT_EQ(PointCaption(16), c.last);
        EXPECT_EQ(PointCaption(7), c.seventh);
        EXPECT_EQ(FromLatin1(window->Strip1->xTickLabels().last()), c.lastTick);
    }
}

TEST_F(FunctionPageTest, RpmPagesCompleteTheFunctionNamesTheScreenCutsShort) {
    struct Case {
        char page;
        const char* name;
        const char* title;
    };
    const Case cases[] = {
        {'R', "RPMwo", "RPMwot MAP"}, {'r', "RPMcr", "RPMcrs MAP"}, {'J', "RPMxy", "RPMxy MAP"},
        {'W', "RPMwo", "RPMwo MAP"}, // only the RPM axis completes the name
        {'m', "RPMcr", "RPMcr MAP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedWithBlock(PageFrame(c.page).Set(5, c.name), kBlock);
        EXPECT_EQ(FromLatin1(window->Strip1->title()), c.title);
    }
    // The completed name lasts until the next frame overwrites it.
    FeedWithBlock(PageFrame('R').Set(5, "RPMwo"), kBlock);
    EXPECT_EQ(state.live.FunctionName, "RPMwot");
    FeedFrame(PageFrame('R').Set(5, "RPMwo"));
    EXPECT_EQ(state.live.FunctionName, "RPMwo");
}

class ModeColourTest : public FunctionPageTest {
  protected:
    std::vector<QColor> ScreenColours() const {
        return {BackColour(window->LCD(1)), BackColour(window->LCD(2)),
                BackColour(window->Frame2->OutPUT1)};
    }
    std::vector<QColor> ChartAndGridColours() const {
        return {window->Strip1->backgroundColour(), BackColour(window->TABLE_LOAD1),
                BackColour(window->TABLE_LOAD2)};
    }
    static std::vector<QColor> Three(const QColor& colour) { return {colour, colour, colour}; }

    const QColor red{255, 0, 0};
    const QColor blue{0, 0, 255};
    const QColor green{0, 255, 0};
};

TEST_F(ModeColourTest, ProgrammingTurnsSixBackgroundsRedOnceAndViewingTurnsThemBlue) {
    TestFrame viewing = PageFrame('i');
    TestFrame programming = PageFrame('i');
    Programming(programming);

    FeedFrame(viewing);
    EXPECT_EQ(ScreenColours(), Three(blue));
    EXPECT_EQ(ChartAndGridColours(), Three(blue));

    FeedFrame(programming);
    EXPECT_EQ(ScreenColours(), Three(red));
    EXPECT_EQ(ChartAndGridColours(), Three(red));

    // While the mode lasts the colours are not set again.
    SetBackColour(window->TABLE_LOAD2, green);
    FeedFrame(programming);
    EXPECT_EQ(BackColour(window->TABLE_LOAD2), green);

    FeedFrame(viewing);
    EXPECT_EQ(ScreenColours(), Three(blue));
    EXPECT_EQ(ChartAndGridColours(), Three(blue));
}

TEST_F(ModeColourTest, TheScreenBlinksWhileTheQuickLogRecordsInEitherMode) {
    TestFrame programming = PageFrame('i');
    Programming(programming);
    state.QuickLogRecording = true;
    const std::vector<QColor> expected[] = {Three(red), Three(blue), Three(red), Three(blue)};
    for (const auto& colours : expected) {
        FeedFrame(programming);
        EXPECT_EQ(ScreenColours(), colours);
        EXPECT_EQ(ChartAndGridColours(), Three(blue)); // chart and grids keep their colour
    }
    FeedFrame(PageFrame('i'));
    EXPECT_EQ(ScreenColours(), Three(red));

    // When the log stops on a red screen in view mode, the next frame makes all six blue.
    state.QuickLogRecording = false;
    FeedFrame(PageFrame('i'));
    EXPECT_EQ(ScreenColours(), Three(blue));
    EXPECT_EQ(ChartAndGridColours(), Three(blue));
}

} // namespace
} // namespace kv::test
