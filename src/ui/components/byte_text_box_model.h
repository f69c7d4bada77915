// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes behind a byte-keeping text box, free of Qt: a Latin-1 text with CR LF line ends
// and the map between byte offsets and the positions of the text as a text view shows it.
//
// The view shows one character per unit of the bytes. A unit is one byte, except a CR LF pair,
// which is one unit shown as one line break. A lone CR and a lone LF are units of their own,
// each shown as a line break too, so they survive an edit elsewhere byte for byte. Control
// characters other than Tab are shown as U+FFFD. Which CR LF pairs are single units is decided
// when the bytes are set or replaced, and kept from then on: a lone CR that an edit puts beside
// a lone LF stays two units until the text is set again.
//
// A line far longer than any a person reads (a damaged file without line ends) would cost the
// view a layout of the whole line at every paint. Such a line is folded when the bytes are set
// or inserted: every kFoldLength-th byte of it is shown as a line break (a fold) instead of its
// own character. The fold stays one unit of one byte, so the bytes and the positions are those
// of the file; only that one character is not seen. Folds are kept, like the pairs, until the
// text is set again; what the user types is not folded.
//
// Byte offsets and view positions are 0-based. A text of 4 GB or more is refused with
// std::length_error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One change of the view text: replace `removed` characters at `position` by `inserted`.
struct ViewEdit {
    std::size_t position = 0;
    std::size_t removed = 0;
    std::u16string inserted;
};

class ByteTextBoxModel {
  public:
    static constexpr char16_t kLineBreak = u'\n';
    static constexpr char16_t kUnshown = u'\uFFFD';
    static constexpr std::size_t kFoldLength = 4096;

    const std::string& bytes() const { return *bytes_; }
    // The bytes as they are now, kept unchanged for the holder: the model's edits from now on
    // go to a copy.
    std::shared_ptr<const std::string> sharedBytes() const { return bytes_; }
    // The view text of all the bytes.
    std::u16string viewText() const;
    // The view text of bytes [first, last), both unit boundaries.
    std::u16string viewText(std::size_t first, std::size_t last) const {
        return viewOf(first, last);
    }
    std::size_t viewLength() const { return bytes_->size() - pairs_.size(); }

    void setBytes(std::string bytes);

    // Replaces bytes [first, last) by `bytes`; returns the view change that shows it. A range
    // edge inside a CR LF pair widens to the whole pair. Offsets beyond the end are clamped.
    ViewEdit replaceBytes(std::size_t first, std::size_t last, std::string_view bytes);

    // Takes a change the user made in the view: `removed` view characters at `position`
    // replaced by `inserted` (line breaks as U+2029, U+2028, CR or LF; characters outside
    // Latin-1 as "?"). Characters that stand unchanged at either end of the change are left
    // alone, so a view that reports a wider change than it made keeps its bytes.
    void applyViewEdit(std::size_t position, std::size_t removed, std::u16string_view inserted);

    // View position of the unit that holds byte `offset` (the LF of a pair maps to its pair);
    // the end maps to viewLength().
    std::size_t viewPosition(std::size_t offset) const;
    // View position just past the unit that holds the byte before `offset`: the end of a
    // selection that stops inside a CR LF pair takes the whole pair.
    std::size_t viewEndPosition(std::size_t offset) const;
    // First byte of the unit at view position `position`; the end maps to the byte count.
    std::size_t byteOffset(std::size_t position) const;

    // True when a view line starts at byte `offset`: the start, after a LF, after a CR that is
    // not followed by a LF, after a fold. (The second unit of an unpaired CR LF starts a line
    // too but is not counted here; the LF after it ends one all the same.)
    bool isLineStart(std::size_t offset) const;
    // Whole lines around byte `offset`: [first, last) from a line start up to a line start or the
    // end, holding the line of `offset` and up to `lines` more lines on either side, as long as
    // that side stays within `bytes` bytes of `offset`.
    struct ByteRange {
        std::size_t first = 0;
        std::size_t last = 0;
        bool operator==(const ByteRange&) const = default;
    };
    ByteRange linesAround(std::size_t offset, std::size_t lines, std::size_t bytes) const;

  private:
    // Index in pairs_ of the first pair whose CR is at or after `offset`.
    std::size_t pairsBefore(std::size_t offset) const;
    std::size_t unitStart(std::size_t offset) const;
    std::size_t unitEnd(std::size_t offset) const;
    std::u16string viewOf(std::size_t first, std::size_t last) const;
    // Byte offsets of the pairs: a text box holds far less than 4 GB, and a 64 MB log of
    // short lines has millions of pairs.
    using PairOffset = std::uint32_t;
    // Replaces bytes [first, last) by `bytes`, whose pairs and folds (offsets into `bytes`)
    // are given.
    void splice(std::size_t first, std::size_t last, std::string_view bytes,
                const std::vector<PairOffset>& newPairs, const std::vector<std::size_t>& newFolds);
    // Bytes since the last line break or fold before `offset`, up to kFoldLength.
    std::size_t columnAt(std::size_t offset) const;

    std::shared_ptr<std::string> bytes_ = std::make_shared<std::string>();
    // Byte offsets of the CR of every CR LF pair that is one unit, in increasing order.
    std::vector<PairOffset> pairs_;
    // Byte offsets of the folded bytes, in increasing order.
    std::vector<std::size_t> folds_;
};

// The view character of one byte that is a unit of its own.
char16_t ViewCharOf(unsigned char byte);

} // namespace kv
