// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes behind the byte-keeping text box: what the view shows for them and how view edits
// and byte replacements land in them.

#include "ui/components/byte_text_box_model.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

// A log-like text with everything a file may hold: the degree sign, empty lines, a Tab,
// a lone CR, a lone LF and a control byte.
const std::string kMixed = "\tTitle\r\n\r\n# 1\t85\xB0"
                           "c\t'\r\n\r\nlone\rcr\nlf\x01x";

TEST(ByteTextBoxModel, KeepsBytesAndShowsOneCharacterPerUnit) {
    ByteTextBoxModel model;
    model.setBytes(kMixed);
    EXPECT_EQ(model.bytes(), kMixed);
    const std::u16string view = model.viewText();
    EXPECT_EQ(view, u"\tTitle\n\n# 1\t85\u00B0c\t'\n\nlone\ncr\nlf\uFFFDx");
    EXPECT_EQ(model.viewLength(), view.size());
}

TEST(ByteTextBoxModel, ViewPositionsAndByteOffsetsMatchUnitByUnit) {
    ByteTextBoxModel model;
    model.setBytes(kMixed);
    std::size_t byte = 0;
    for (std::size_t position = 0; position <= model.viewLength(); ++position) {
        ASSERT_EQ(model.byteOffset(position), byte) << "view position " << position;
        ASSERT_EQ(model.viewPosition(byte), position) << "byte " << byte;
        const bool pair =
            byte + 1 < kMixed.size() && kMixed[byte] == '\r' && kMixed[byte + 1] == '\n';
        if (pair) {
            // The LF of a pair belongs to the pair; a selection ending on it takes the pair.
            EXPECT_EQ(model.viewPosition(byte + 1), position);
            EXPECT_EQ(model.viewEndPosition(byte + 1), position + 1);
        }
        byte += pair ? 2 : 1;
    }
}

TEST(ByteTextBoxModel, ReplacingBytesReportsTheViewChange) {
    ByteTextBoxModel model;
    model.setBytes("ab\r\ncd");
    ViewEdit edit = model.replaceBytes(6, 6, "\r\n# 2\t'\r\n");
    EXPECT_EQ(model.bytes(), "ab\r\ncd\r\n# 2\t'\r\n");
    EXPECT_EQ(edit.position, 5u);
    EXPECT_EQ(edit.removed, 0u);
    EXPECT_EQ(edit.inserted, u"\n# 2\t'\n");

    // An insertion between CR and LF splits the pair into two lone line breaks around it.
    model.setBytes("ab\r\ncd");
    edit = model.replaceBytes(3, 3, "X");
    EXPECT_EQ(model.bytes(), "ab\rX\ncd");
    EXPECT_EQ(edit.position, 2u);
    EXPECT_EQ(edit.removed, 1u);
    EXPECT_EQ(edit.inserted, u"\nX\n");
    EXPECT_EQ(model.viewText(), u"ab\nX\ncd");
}

TEST(ByteTextBoxModel, ViewEditsBecomeBytes) {
    struct Case {
        const char* name;
        std::size_t position;
        std::size_t removed;
        std::u16string inserted;
        std::string expected;
    };
    const std::string start = "ab\r\n\r\ncd\xB0";
    const Case cases[] = {
        {"Enter is CR LF", 1, 0, u"\u2029", "a\r\nb\r\n\r\ncd\xB0"},
        {"typing Latin-1", 7, 0, u"\u00B0C",
         "ab\r\n\r\ncd\xB0\xB0"
         "C"},
        {"deleting a line break deletes the pair", 2, 1, u"", "ab\r\ncd\xB0"},
        {"paste of lines", 0, 0, u"x\ny\r\nz", "x\r\ny\r\nzab\r\n\r\ncd\xB0"},
        {"outside Latin-1 is ?", 0, 0, u"\u20AC", "?ab\r\n\r\ncd\xB0"},
        {"a wide report keeps what stayed", 0, 7, u"ab\n\nXcd\u00B0", "ab\r\n\r\nXcd\xB0"},
    };
    for (const Case& c : cases) {
        ByteTextBoxModel model;
        model.setBytes(start);
        model.applyViewEdit(c.position, c.removed, c.inserted);
        EXPECT_EQ(model.bytes(), c.expected) << c.name;
        ByteTextBoxModel fresh;
        fresh.setBytes(model.bytes());
        EXPECT_EQ(model.viewLength(), fresh.viewLength()) << c.name;
    }
}

TEST(ByteTextBoxModel, AWideReportKeepsLoneBreaksAndControlBytes) {
    // The view reports the whole text as replaced by itself plus one character: only that
    // character may change the bytes, whatever the view shows for a lone CR or a control byte.
    ByteTextBoxModel model;
    model.setBytes("a\rb\x01"
                   "c");
    model.applyViewEdit(0, 5, u"a\nb\uFFFDcd");
    EXPECT_EQ(model.bytes(), "a\rb\x01"
                             "cd");
    // A text document hands its line breaks out as U+2029.
    model.applyViewEdit(0, 6, u"a\u2029b\uFFFDcde");
    EXPECT_EQ(model.bytes(), "a\rb\x01"
                             "cde");
}

TEST(ByteTextBoxModel, FoldsLinesFarLongerThanAnyRecord) {
    constexpr std::size_t fold = ByteTextBoxModel::kFoldLength;
    const std::string line(2 * fold + 500, 'x');
    ByteTextBoxModel model;
    model.setBytes("# 1\t'\r\n" + line + "\r\nend");
    EXPECT_EQ(model.bytes(), "# 1\t'\r\n" + line + "\r\nend");
    const std::u16string view = model.viewText();
    EXPECT_EQ(view.size(), model.viewLength());
    // Lines of the view are at most kFoldLength long: two folds in the long line.
    std::size_t longest = 0;
    std::size_t run = 0;
    int breaks = 0;
    for (char16_t c : view) {
        run = c == u'\n' ? 0 : run + 1;
        breaks += c == u'\n';
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, fold);
    EXPECT_EQ(breaks, 2 + 2);
    // Positions stay those of the bytes, one unit each.
    EXPECT_EQ(model.byteOffset(model.viewPosition(8 + fold + 3)), 8 + fold + 3);

    // An insertion that makes a line too long is folded; an edit over a fold keeps its byte.
    model.setBytes("ab");
    model.replaceBytes(1, 1, std::string(fold + 10, 'y'));
    EXPECT_EQ(model.viewText()[fold], u'\n'); // the line's (kFoldLength + 1)th byte
    EXPECT_EQ(model.bytes(), "a" + std::string(fold + 10, 'y') + "b");
    std::u16string wide = model.viewText();
    wide.push_back(u'!');
    model.applyViewEdit(0, model.viewLength(), wide);
    EXPECT_EQ(model.bytes(), "a" + std::string(fold + 10, 'y') + "b!");
}

TEST(ByteTextBoxModel, LinesStartAfterEveryKindOfLineBreak) {
    ByteTextBoxModel model;
    model.setBytes(kMixed);
    // Where the view begins a line: the start, after each CR LF pair, after the lone CR and the
    // lone LF, and the end.
    std::vector<std::size_t> starts;
    for (std::size_t offset = 0; offset <= kMixed.size() + 1; ++offset) {
        if (model.isLineStart(offset)) {
            starts.push_back(offset);
        }
    }
    const std::size_t lone = kMixed.find("lone");
    const std::size_t emptyLine = kMixed.find("\r\n\r\nlone") + 2;
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 8, 10, emptyLine, lone, lone + 5, lone + 8,
                                                kMixed.size()}));
    // A fold starts a line too.
    const std::string longLine(ByteTextBoxModel::kFoldLength + 10, 'x');
    model.setBytes(longLine);
    EXPECT_TRUE(model.isLineStart(ByteTextBoxModel::kFoldLength + 1));
    EXPECT_FALSE(model.isLineStart(ByteTextBoxModel::kFoldLength));
}

std::string Lines(int count) {
    std::string text;
    for (int n = 0; n < count; ++n) {
        text += "line " + std::to_string(n) + "\r\n";
    }
    return text;
}

TEST(ByteTextBoxModel, LinesAroundAnOffsetAreWholeAndBounded) {
    const std::string text = Lines(1000);
    ByteTextBoxModel model;
    model.setBytes(text);
    const std::size_t middle = text.find("line 500\r\n") + 3;
    struct Case {
        const char* name;
        std::size_t offset;
        std::size_t lines;
        std::size_t bytes;
        std::size_t first;
        std::size_t last;
    };
    const Case cases[] = {
        {"the line alone", middle, 0, 1000, text.find("line 500"), text.find("line 501")},
        {"ten lines each side", middle, 10, 100000, text.find("line 490"), text.find("line 511")},
        {"bytes bound the sides", middle, 100, 30, text.find("line 497"), text.find("line 504")},
        {"at the start", 0, 3, 100000, 0, text.find("line 4")},
        {"at the end", text.size(), 2, 100000, text.find("line 998"), text.size()},
        {"all of it", middle, 5000, 1u << 30, 0, text.size()},
    };
    for (const Case& c : cases) {
        const auto range = model.linesAround(c.offset, c.lines, c.bytes);
        EXPECT_EQ(range.first, c.first) << c.name;
        EXPECT_EQ(range.last, c.last) << c.name;
    }
}

TEST(ByteTextBoxModel, SharedBytesStayAsTheyWereWhenTheModelChanges) {
    ByteTextBoxModel model;
    model.setBytes("ab\r\ncd");
    const std::shared_ptr<const std::string> shared = model.sharedBytes();
    EXPECT_EQ(shared.get(), &model.bytes()); // shared, not copied
    model.replaceBytes(0, 0, "NOTES: x\r\n");
    EXPECT_EQ(*shared, "ab\r\ncd");
    EXPECT_EQ(model.bytes(), "NOTES: x\r\nab\r\ncd");
    model.applyViewEdit(0, 0, u"y");
    EXPECT_EQ(model.bytes(), "yNOTES: x\r\nab\r\ncd");
}

} // namespace
} // namespace kv
