// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/refs_formats.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Fields are numbered from 1. Field n of width w starts at index (n-1)*w and is cut short by the
// end of the text. With width 3, field 4 starts at index 9, which holds only the ETX byte. Field 5
// starts past the end and gives "". Width 5, field 2 starts at index 5 and gives "2  3\x03".
TEST(RefsFormats, FieldsAreFixedWidthAndShortAtTheEnd) {
    const std::string text = "  1  2  3\x03";
    EXPECT_EQ(RefsField(text, 3, 1), "  1");
    EXPECT_EQ(RefsField(text, 3, 3), "  3");
    EXPECT_EQ(RefsField(text, 3, 4), "\x03");
    EXPECT_EQ(RefsField(text, 3, 5), "");
    EXPECT_EQ(RefsField(text, 5, 2), "2  3\x03");
    EXPECT_EQ(RefsField(text, 6, 16), "");
    EXPECT_EQ(RefsField(text, 3, 0), "");
}

TEST(RefsFormats, CaptionsPerFormat) {
    struct Case {
        RefsFormat format;
        const char* field;
        const char* caption;
    };
    // Decimal drops the field's first character and puts a point before the last two, so "x1234"
    // becomes "12.34", "x12" becomes "12." and an empty field becomes ".". Percent appends '%'.
    // Degrees appends a space and the 0xB0 sign.
    const Case cases[] = {
        {RefsFormat::Raw6, " 12.50", " 12.50"},  {RefsFormat::Raw5, "  350", "  350"},
        {RefsFormat::Decimal, "x1234", "12.34"}, {RefsFormat::Decimal, "=1234", "12.34"},
        {RefsFormat::Decimal, "x12", "12."},     {RefsFormat::Decimal, "", "."},
        {RefsFormat::Percent, " 12", " 12%"},    {RefsFormat::Degrees, "-05", "-05 \xB0"},
        {RefsFormat::Degrees, "", " \xB0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefsCaption(c.format, c.field), c.caption) << c.field;
    }
    EXPECT_EQ(RefsFieldWidth(RefsFormat::Raw6), 6u);
    EXPECT_EQ(RefsFieldWidth(RefsFormat::Decimal), 5u);
    EXPECT_EQ(RefsFieldWidth(RefsFormat::Degrees), 3u);
    // Of these two, only Raw5 feeds the chart; Raw6 values are shown as captions alone.
    EXPECT_FALSE(RefsFormatPlots(RefsFormat::Raw6));
    EXPECT_TRUE(RefsFormatPlots(RefsFormat::Raw5));
}

TEST(RefsFormats, EditedCaptionByPage) {
    // Pages 'm' and 'g' append the degree sign with no space. 'T' and 'B' keep the text as sent.
    // The reset, Raw6, table-only and empty pages give no caption at all.
    EXPECT_EQ(EditedRefsCaption("m", "  105"), std::optional<std::string>("  105\xB0"));
    EXPECT_EQ(EditedRefsCaption("g", " 12.5"), std::optional<std::string>(" 12.5\xB0"));
    EXPECT_EQ(EditedRefsCaption("T", " 3.25"), std::optional<std::string>(" 3.25"));
    EXPECT_EQ(EditedRefsCaption("B", "  350"), std::optional<std::string>("  350"));
    for (const char* page : {"S", "P", "O", "X", "I", "L", "Z", ""}) {
        EXPECT_EQ(EditedRefsCaption(page, "  105"), std::nullopt) << page;
    }
}

} // namespace
} // namespace kv
