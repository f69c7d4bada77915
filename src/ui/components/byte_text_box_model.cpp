// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/byte_text_box_model.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {

// The CR offsets of the CR LF pairs in `bytes`, taken left to right.
using PairOffset = std::uint32_t;

// Offsets are kept as 32-bit values, so any text whose size does not fit one is refused before it
// is scanned or spliced.
void CheckSize(std::size_t size) {
    if (size > std::numeric_limits<PairOffset>::max()) {
        throw std::length_error("text box text of 4 GB or more");
    }
}

// The pairs come out in increasing order because the scan runs left to right; this ordering is
// what the binary searches elsewhere rely on.
std::vector<PairOffset> FindPairs(std::string_view bytes) {
    CheckSize(bytes.size());
    std::vector<PairOffset> pairs;
    // Counted first, so that a text of millions of lines fills the list without growing it.
    pairs.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    // After a pair is taken, the extra increment skips its LF. In "\r\r\n" the first CR is left
    // alone and only offset 1 is recorded.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == '\r' && bytes[i + 1] == '\n') {
            pairs.push_back(static_cast<PairOffset>(i));
            ++i;
        }
    }
    return pairs;
}

bool IsViewLineBreak(char16_t c) {
    return c == u'\u2029' || c == u'\u2028' || c == u'\n' || c == u'\r';
}

// The view shows a line break as "\n" or as U+2029 (how a text document hands them out).
bool SameViewChar(char16_t a, char16_t b) {
    // Every kind of line break counts as the same character. A view that hands a CR LF back as
    // U+2029 therefore does not look changed at that spot.
    return a == b || (IsViewLineBreak(a) && IsViewLineBreak(b));
}

// The bytes of `bytes` to fold, starting `column` bytes into a line.
std::vector<std::size_t> FindFolds(std::string_view bytes, std::size_t column) {
    std::vector<std::size_t> folds;
    // The column counts bytes since the last CR, LF or fold. Starting at column 0, bytes 0 to 4095
    // reach columns 1 to 4096, and byte 4096 reaches 4097, so it becomes the first fold. Since the
    // column restarts after a fold, the next fold is at byte 8193.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            column = 0;
        } else if (++column > ByteTextBoxModel::kFoldLength) {
            folds.push_back(i);
            column = 0;
        }
    }
    return folds;
}

} // namespace

char16_t ViewCharOf(unsigned char byte) {
    if (byte == '\r' || byte == '\n') {
        return ByteTextBoxModel::kLineBreak;
    }
    if (byte == '\t') {
        return u'\t';
    }
    // Bytes 0x00–0x1F other than Tab and line ends, and 0x7F–0x9F, are shown as U+FFFD. Every
    // other byte keeps its Latin-1 value as its character.
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
        return ByteTextBoxModel::kUnshown;
    }
    return static_cast<char16_t>(byte);
}

void ByteTextBoxModel::setBytes(std::string bytes) {
    // A new string is made rather than reusing the old one, so a holder of sharedBytes() keeps the
    // old text unchanged.
    bytes_ = std::make_shared<std::string>(std::move(bytes));
    pairs_ = FindPairs(*bytes_);
    folds_ = FindFolds(*bytes_, 0);
}

std::size_t ByteTextBoxModel::columnAt(std::size_t offset) const {
    // The scan back covers at most kFoldLength bytes, and stops early at the last fold inside that
    // reach. With a fold at 4096 and offset 5000, it starts at 4097, finds no line end, and
    // returns 903.
    const std::size_t from = offset > kFoldLength ? offset - kFoldLength : 0;
    const auto fold = std::lower_bound(folds_.begin(), folds_.end(), offset);
    std::size_t start = from;
    if (fold != folds_.begin() && *(fold - 1) >= from) {
        start = *(fold - 1) + 1;
    }
    for (std::size_t i = offset; i > start; --i) {
        if ((*bytes_)[i - 1] == '\r' || (*bytes_)[i - 1] == '\n') {
            return offset - i;
        }
    }
    // When no line end is found, this returns the bytes since the fold or reach start. If neither
    // a fold nor a line end lies within reach, that gives exactly kFoldLength.
    return offset - start;
}

bool ByteTextBoxModel::isLineStart(std::size_t offset) const {
    if (offset == 0 || offset == bytes_->size()) {
        return true;
    }
    if (offset > bytes_->size()) {
        return false;
    }
    const char before = (*bytes_)[offset - 1];
    // A CR that is followed by a LF does not start a line here, whether or not it is a pair. The
    // LF after it does start one.
    if (before == '\n' || (before == '\r' && (*bytes_)[offset] != '\n')) {
        return true;
    }
    return !folds_.empty() && std::binary_search(folds_.begin(), folds_.end(), offset - 1);
}

ByteTextBoxModel::ByteRange ByteTextBoxModel::linesAround(std::size_t offset, std::size_t lines,
                                                          std::size_t bytes) const {
    offset = std::min(offset, bytes_->size());
    std::size_t first = offset;
    while (!isLineStart(first)) {
        --first;
    }
    // The backward walk stops after `lines` extra lines, at the text start, or once the range
    // already reaches `bytes` back from `offset`.
    for (std::size_t n = 0; n < lines && first > 0 && offset - first < bytes; ++n) {
        do {
            --first;
        } while (!isLineStart(first));
    }
    std::size_t last = offset;
    // On the first pass the loop always runs to the end of the line holding `offset`. After that,
    // up to `lines` more lines are added while the range stays under `bytes` past `offset`. The
    // text end counts as a line start, so each inner loop ends.
    for (std::size_t n = 0; n <= lines && last < bytes_->size(); ++n) {
        if (n > 0 && last - offset >= bytes) {
            break;
        }
        do {
            ++last;
        } while (!isLineStart(last));
    }
    return {first, last};
}

std::u16string ByteTextBoxModel::viewText() const {
    return viewOf(0, bytes_->size());
}

std::size_t ByteTextBoxModel::pairsBefore(std::size_t offset) const {
    return static_cast<std::size_t>(std::lower_bound(pairs_.begin(), pairs_.end(), offset) -
                                    pairs_.begin());
}

// The LF of a pair belongs to the unit that starts at its CR.
std::size_t ByteTextBoxModel::unitStart(std::size_t offset) const {
    // When the byte before `offset` is the CR of a pair, `offset` is that pair's LF, so the unit
    // starts one byte earlier.
    if (offset > 0 && std::binary_search(pairs_.begin(), pairs_.end(), offset - 1)) {
        return offset - 1;
    }
    return offset;
}

std::size_t ByteTextBoxModel::unitEnd(std::size_t offset) const {
    if (offset > 0 && std::binary_search(pairs_.begin(), pairs_.end(), offset - 1)) {
        return offset + 1;
    }
    return offset;
}

std::size_t ByteTextBoxModel::viewPosition(std::size_t offset) const {
    offset = unitStart(std::min(offset, bytes_->size()));
    // Each pair before the unit takes two bytes but one character. For "a\r\nb", byte 3 ('b') has
    // one pair before it and sits at view position 2.
    return offset - pairsBefore(offset);
}

std::size_t ByteTextBoxModel::viewEndPosition(std::size_t offset) const {
    return viewPosition(unitEnd(std::min(offset, bytes_->size())));
}

std::size_t ByteTextBoxModel::byteOffset(std::size_t position) const {
    position = std::min(position, viewLength());
    // Pair j stands at view position pairs_[j] - j; count the pairs before `position`.
    std::size_t low = 0;
    std::size_t high = pairs_.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        // The condition counts pairs whose view position lies before `position`, and each of them
        // adds one byte. For "a\r\nb", position 2 counts pair 0, which is at view 1, and yields
        // byte 3.
        if (pairs_[mid] - mid < position) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return position + low;
}

std::u16string ByteTextBoxModel::viewOf(std::size_t first, std::size_t last) const {
    std::u16string view;
    view.reserve(last - first);
    auto pair = std::lower_bound(pairs_.begin(), pairs_.end(), first);
    auto fold = std::lower_bound(folds_.begin(), folds_.end(), first);
    // A pair emits one line break and skips its LF. A fold emits a line break in place of its own
    // byte, so the fold still takes one character.
    for (std::size_t i = first; i < last; ++i) {
        if (pair != pairs_.end() && *pair == i) {
            view.push_back(kLineBreak);
            ++pair;
            ++i;
        } else if (fold != folds_.end() && *fold == i) {
            view.push_back(kLineBreak);
            ++fold;
        } else {
            view.push_back(ViewCharOf(static_cast<unsigned char>((*bytes_)[i])));
        }
    }
    return view;
}

namespace {

// Replaces the offsets in [first, last) by `added` (relative to `first`) and moves the later
// ones by `delta`.
template <typename Offset, typename Added>
void SpliceOffsets(std::vector<Offset>& offsets, std::size_t first, std::size_t last,
                   const std::vector<Added>& added, std::ptrdiff_t delta) {
    const auto low = std::lower_bound(offsets.begin(), offsets.end(), first);
    const auto high = std::lower_bound(low, offsets.end(), last);
    // Offsets inside the replaced range are erased first, then the later ones are shifted. The new
    // ones go at the erase point, and since they lie inside [first, first + bytes.size()) the
    // order stays increasing.
    const auto at = offsets.erase(low, high);
    for (auto tail = at; tail != offsets.end(); ++tail) {
        *tail = static_cast<Offset>(static_cast<std::ptrdiff_t>(*tail) + delta);
    }
    std::vector<Offset> placed;
    placed.reserve(added.size());
    for (const Added p : added) {
        placed.push_back(static_cast<Offset>(p + first));
    }
    offsets.insert(at, placed.begin(), placed.end());
}

} // namespace

void ByteTextBoxModel::splice(std::size_t first, std::size_t last, std::string_view bytes,
                              const std::vector<PairOffset>& newPairs,
                              const std::vector<std::size_t>& newFolds) {
    CheckSize(bytes_->size() - (last - first) + bytes.size());
    const std::ptrdiff_t delta =
        static_cast<std::ptrdiff_t>(bytes.size()) - static_cast<std::ptrdiff_t>(last - first);
    SpliceOffsets(pairs_, first, last, newPairs, delta);
    SpliceOffsets(folds_, first, last, newFolds, delta);
    // If a sharedBytes() holder still has the string, editing it in place would change that
    // holder's text.
    if (bytes_.use_count() > 1) {
        // Someone holds the text as it was: the edit goes to a new text, built in one pass.
        auto edited = std::make_shared<std::string>();
        edited->reserve(bytes_->size() - (last - first) + bytes.size());
        edited->append(*bytes_, 0, first);
        edited->append(bytes);
        edited->append(*bytes_, last);
        bytes_ = std::move(edited);
        return;
    }
    bytes_->replace(first, last - first, bytes);
}

ViewEdit ByteTextBoxModel::replaceBytes(std::size_t first, std::size_t last,
                                        std::string_view bytes) {
    last = std::min(last, bytes_->size());
    first = std::min(first, last);
    // Widening means an edit inside a pair rebuilds the whole pair. replaceBytes(2, 2, "x") on
    // "a\r\nb" becomes "\rx\n" over bytes [1, 3), and the view replaces 1 character at position 1
    // with three: a line break, x, and a line break.
    const std::size_t wideFirst = unitStart(first);
    const std::size_t wideLast = unitEnd(last);
    std::string replacement = bytes_->substr(wideFirst, first - wideFirst);
    replacement.append(bytes);
    replacement.append(*bytes_, last, wideLast - last);

    ViewEdit edit;
    // The position and removed count use the map from before the splice. The inserted text is read
    // after it.
    edit.position = viewPosition(wideFirst);
    edit.removed = viewPosition(wideLast) - edit.position;
    const auto newPairs = FindPairs(replacement);
    // Folds start from the column at the edit, so a long line keeps its fold spacing across
    // inserted bytes.
    const auto newFolds = FindFolds(replacement, columnAt(wideFirst));
    splice(wideFirst, wideLast, replacement, newPairs, newFolds);
    edit.inserted = viewOf(wideFirst, wideFirst + replacement.size());
    return edit;
}

void ByteTextBoxModel::applyViewEdit(std::size_t position, std::size_t removed,
                                     std::u16string_view inserted) {
    position = std::min(position, viewLength());
    removed = std::min(removed, viewLength() - position);
    // The old view text of the reported range is compared with what the view sent. Only the part
    // that differs between them is written back to the bytes.
    const std::u16string old = viewOf(byteOffset(position), byteOffset(position + removed));

    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < inserted.size() &&
           SameViewChar(old[prefix], inserted[prefix])) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The suffix bound leaves out the prefix, so the two never overlap. Replacing "ab\n" with
    // "abX\n" gives prefix 2 and suffix 1, and only X is inserted, so the old line-end bytes stay
    // as they were.
    while (suffix < old.size() - prefix && suffix < inserted.size() - prefix &&
           SameViewChar(old[old.size() - 1 - suffix], inserted[inserted.size() - 1 - suffix])) {
        ++suffix;
    }

    std::string bytes;
    std::vector<PairOffset> pairs;
    const std::u16string_view middle = inserted.substr(prefix, inserted.size() - prefix - suffix);
    for (std::size_t i = 0; i < middle.size(); ++i) {
        const char16_t c = middle[i];
        // Each typed line break becomes one CR LF pair, and a CR directly followed by LF in the
        // view yields a single pair.
        if (IsViewLineBreak(c)) {
            if (c == u'\r' && i + 1 < middle.size() && middle[i + 1] == u'\n') {
                ++i;
            }
            pairs.push_back(static_cast<PairOffset>(bytes.size()));
            bytes += "\r\n";
        } else if (c < 0x100 && c != kUnshown) {
            bytes.push_back(static_cast<char>(c));
        } else {
            bytes.push_back('?');
        }
    }
    // No folds are passed, so what the user types is never folded.
    splice(byteOffset(position + prefix), byteOffset(position + removed - suffix), bytes, pairs,
           {});
}

} // namespace kv
