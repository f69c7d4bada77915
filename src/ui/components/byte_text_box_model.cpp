#include "ui/components/byte_text_box_model.h"

#include <algorithm>

namespace kv {

namespace {

// The CR offsets of the CR LF pairs in `bytes`, taken left to right.
std::vector<std::size_t> FindPairs(std::string_view bytes) {
    std::vector<std::size_t> pairs;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == '\r' && bytes[i + 1] == '\n') {
            pairs.push_back(i);
            ++i;
        }
    }
    return pairs;
}

bool IsViewLineBreak(char16_t c) {
    return c == u'\u2029' || c == u'\u2028' || c == u'\n' || c == u'\r';
}

} // namespace

char16_t ViewCharOf(unsigned char byte) {
    if (byte == '\r' || byte == '\n') {
        return ByteTextBoxModel::kLineBreak;
    }
    if (byte == '\t') {
        return u'\t';
    }
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
        return ByteTextBoxModel::kUnshown;
    }
    return static_cast<char16_t>(byte);
}

void ByteTextBoxModel::setBytes(std::string bytes) {
    bytes_ = std::move(bytes);
    pairs_ = FindPairs(bytes_);
}

std::u16string ByteTextBoxModel::viewText() const {
    return viewOf(0, bytes_.size());
}

std::size_t ByteTextBoxModel::pairsBefore(std::size_t offset) const {
    return static_cast<std::size_t>(std::lower_bound(pairs_.begin(), pairs_.end(), offset) -
                                    pairs_.begin());
}

// The LF of a pair belongs to the unit that starts at its CR.
std::size_t ByteTextBoxModel::unitStart(std::size_t offset) const {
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
    offset = unitStart(std::min(offset, bytes_.size()));
    return offset - pairsBefore(offset);
}

std::size_t ByteTextBoxModel::viewEndPosition(std::size_t offset) const {
    return viewPosition(unitEnd(std::min(offset, bytes_.size())));
}

std::size_t ByteTextBoxModel::byteOffset(std::size_t position) const {
    position = std::min(position, viewLength());
    // Pair j stands at view position pairs_[j] - j; count the pairs before `position`.
    std::size_t low = 0;
    std::size_t high = pairs_.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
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
    for (std::size_t i = first; i < last; ++i) {
        if (pair != pairs_.end() && *pair == i) {
            view.push_back(kLineBreak);
            ++pair;
            ++i;
        } else {
            view.push_back(ViewCharOf(static_cast<unsigned char>(bytes_[i])));
        }
    }
    return view;
}

void ByteTextBoxModel::splice(std::size_t first, std::size_t last, std::string_view bytes,
                              const std::vector<std::size_t>& newPairs) {
    const auto low = pairs_.begin() + static_cast<std::ptrdiff_t>(pairsBefore(first));
    const auto high = pairs_.begin() + static_cast<std::ptrdiff_t>(pairsBefore(last));
    const std::ptrdiff_t delta =
        static_cast<std::ptrdiff_t>(bytes.size()) - static_cast<std::ptrdiff_t>(last - first);
    const auto at = pairs_.erase(low, high);
    for (auto tail = at; tail != pairs_.end(); ++tail) {
        *tail = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*tail) + delta);
    }
    std::vector<std::size_t> placed(newPairs);
    for (auto& p : placed) {
        p += first;
    }
    pairs_.insert(at, placed.begin(), placed.end());
    bytes_.replace(first, last - first, bytes);
}

ViewEdit ByteTextBoxModel::replaceBytes(std::size_t first, std::size_t last,
                                        std::string_view bytes) {
    last = std::min(last, bytes_.size());
    first = std::min(first, last);
    const std::size_t wideFirst = unitStart(first);
    const std::size_t wideLast = unitEnd(last);
    std::string replacement = bytes_.substr(wideFirst, first - wideFirst);
    replacement.append(bytes);
    replacement.append(bytes_, last, wideLast - last);

    ViewEdit edit;
    edit.position = viewPosition(wideFirst);
    edit.removed = viewPosition(wideLast) - edit.position;
    const auto newPairs = FindPairs(replacement);
    splice(wideFirst, wideLast, replacement, newPairs);
    edit.inserted = viewOf(wideFirst, wideFirst + replacement.size());
    return edit;
}

void ByteTextBoxModel::applyViewEdit(std::size_t position, std::size_t removed,
                                     std::u16string_view inserted) {
    position = std::min(position, viewLength());
    removed = std::min(removed, viewLength() - position);
    const std::u16string old = viewOf(byteOffset(position), byteOffset(position + removed));

    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < inserted.size() && old[prefix] == inserted[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < inserted.size() - prefix &&
           old[old.size() - 1 - suffix] == inserted[inserted.size() - 1 - suffix]) {
        ++suffix;
    }

    std::string bytes;
    std::vector<std::size_t> pairs;
    const std::u16string_view middle = inserted.substr(prefix, inserted.size() - prefix - suffix);
    for (std::size_t i = 0; i < middle.size(); ++i) {
        const char16_t c = middle[i];
        if (IsViewLineBreak(c)) {
            if (c == u'\r' && i + 1 < middle.size() && middle[i + 1] == u'\n') {
                ++i;
            }
            pairs.push_back(bytes.size());
            bytes += "\r\n";
        } else if (c < 0x100 && c != kUnshown) {
            bytes.push_back(static_cast<char>(c));
        } else {
            bytes.push_back('?');
        }
    }
    splice(byteOffset(position + prefix), byteOffset(position + removed - suffix), bytes, pairs);
}

} // namespace kv
