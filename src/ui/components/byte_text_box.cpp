// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/byte_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace kv {

namespace {

// char16_t and QChar are both 16-bit code units, so the cast reads the units one to one.
QString ToQString(const std::u16string& view) {
    return QString(reinterpret_cast<const QChar*>(view.data()),
                   static_cast<qsizetype>(view.size()));
}

// Qt scroll bars take int, so byte counts are capped at INT_MAX.
int ClampToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

// Covers both the moving and the selecting forms of the start-of-text and end-of-text keys.
bool IsDocumentJump(const QKeyEvent* event) {
    return event->matches(QKeySequence::MoveToStartOfDocument) ||
           event->matches(QKeySequence::SelectStartOfDocument) ||
           event->matches(QKeySequence::MoveToEndOfDocument) ||
           event->matches(QKeySequence::SelectEndOfDocument);
}

bool JumpsToEnd(const QKeyEvent* event) {
    return event->matches(QKeySequence::MoveToEndOfDocument) ||
           event->matches(QKeySequence::SelectEndOfDocument);
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// A key that deletes what is selected before it does anything else.
bool ReplacesSelection(const QKeyEvent* event) {
    // Paste, Return and Enter always replace. Any other key replaces only when it types a
    // printable character or a tab and is not held with Ctrl or Alt.
    if (event->matches(QKeySequence::Paste) || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        return true;
    }
    const QString text = event->text();
    return !text.isEmpty() && (text.front().isPrint() || text.front() == QLatin1Char('\t')) &&
           (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}

} // namespace

ByteTextBox::ByteTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false); // the bytes are the truth; an undo could not restore them exactly
    // The caret width is remembered because RestoreSpan sets it to 0 while the caret's byte is
    // outside the window; the other paths set it back from here.
    caretWidth_ = cursorWidth();
    // Each edit the user makes in the document reaches the model through OnContentsChange.
    connect(document(), &QTextDocument::contentsChange, this, &ByteTextBox::OnContentsChange);
    // The byte scroll bar is shown only while the window holds part of the text. NoFocus keeps
    // clicks on it from taking focus from the text.
    textBar_ = new QScrollBar(Qt::Vertical, this);
    textBar_->setObjectName(QStringLiteral("TextScrollBar"));
    textBar_->setFocusPolicy(Qt::NoFocus);
    textBar_->hide();
    connect(textBar_, &QScrollBar::actionTriggered, this, &ByteTextBox::OnTextBarAction);
    // Scrolling with the document's own bar keeps the byte bar in step and may move the window on
    // near an edge.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        SyncTextBar();
        QueueEdgeCheck();
    });
}

std::size_t ByteTextBox::ViewLength() const {
    // characterCount includes the final paragraph separator, so one less is the text's length, and
    // never below 0.
    return static_cast<std::size_t>(std::max(0, document()->characterCount() - 1));
}

void ByteTextBox::SetText(std::string bytes) {
    // Queued and kept selections are dropped because their offsets belonged to the old bytes.
    model_.setBytes(std::move(bytes));
    pending_.reset();
    kept_.reset();
    setCursorWidth(caretWidth_);
    LoadWindow(WindowAround(0));
}

void ByteTextBox::InsertText(std::size_t position, std::string_view bytes) {
    position = std::min(position, Text().size());
    // The view start is taken before the edit. For an insertion inside the window it stays the
    // same, because the insertion is at or after windowFirst_.
    const std::size_t viewStart = WindowViewStart();
    const bool inWindow = position >= windowFirst_ && position <= windowLast_;
    const ViewEdit edit = model_.replaceBytes(position, position, bytes);
    if (inWindow) {
        // applying_ makes OnContentsChange ignore this document change, since the model already
        // holds it.
        applying_ = true;
        QTextCursor cursor(document());
        // edit.position counts view units of the whole text, so subtracting the window's view
        // start gives the document position. The model's edit may also replace view text beside
        // the insertion, so its removed span is selected and written over.
        cursor.setPosition(static_cast<int>(edit.position - viewStart));
        cursor.setPosition(static_cast<int>(edit.position - viewStart + edit.removed),
                           QTextCursor::KeepAnchor);
        cursor.insertText(ToQString(edit.inserted));
        applying_ = false;
        windowLast_ += bytes.size();
        windowViewLength_ = ViewLength();
    } else if (position < windowFirst_) {
        windowFirst_ += bytes.size();
        windowLast_ += bytes.size();
    }
    if (kept_) {
        // Ends at or after the insertion point shift by the inserted count. For example, anchor 10
        // and position 20 with 3 bytes inserted at 15 become 10 and 23.
        for (std::size_t* end : {&kept_->anchor, &kept_->position}) {
            *end += *end >= position ? bytes.size() : 0;
        }
    }
    UpdatePartial();
    // The caret goes just after the inserted bytes.
    QueueSelection({position + bytes.size(), 0});
}

void ByteTextBox::Select(std::size_t start, std::size_t length) {
    start = std::min(start, Text().size());
    // For example, start 50 and length 100 on a 120-byte text become 50 and 70.
    length = std::min(length, Text().size() - start);
    QueueSelection({start, length});
}

void ByteTextBox::QueueSelection(ByteSelection selection) {
    pending_ = selection;
    // Calls made before the event loop runs again share one queued call, and only the last
    // selection is applied.
    if (!applyQueued_) {
        applyQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            applyQueued_ = false;
            ApplyPendingSelection();
        });
    }
}

void ByteTextBox::ApplyPendingSelection() {
    if (!pending_) {
        return;
    }
    const ByteSelection selection = *pending_;
    pending_.reset();
    const std::size_t end = selection.start + selection.length;
    // The window is moved around the selection's start when it does not hold both ends. A
    // selection longer than the window is then cut where the window ends, by the cap in `at`.
    if (!Holds(selection.start, end)) {
        LoadWindow(WindowAround(selection.start));
    }
    kept_.reset();
    setCursorWidth(caretWidth_);
    const std::size_t viewStart = WindowViewStart();
    const auto at = [&](std::size_t view) {
        // Turns a view position of the whole text into a document position, capped at the
        // document's length.
        return static_cast<int>(std::min(view - viewStart, windowViewLength_));
    };
    QTextCursor cursor(document());
    cursor.setPosition(at(model_.viewPosition(selection.start)));
    cursor.setPosition(at(model_.viewEndPosition(end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

std::size_t ByteTextBox::SelStart() const {
    // A queued selection answers at once, so a caller that reads right after Select gets what it
    // set.
    if (pending_) {
        return pending_->start;
    }
    return CurrentSpan().first();
}

std::size_t ByteTextBox::SelLength() const {
    if (pending_) {
        return pending_->length;
    }
    const ByteSpan span = CurrentSpan();
    return span.last() - span.first();
}

std::string ByteTextBox::SelectedText() const {
    return Text().substr(SelStart(), SelLength());
}

void ByteTextBox::OnContentsChange(int position, int /*removed*/, int added) {
    if (applying_) {
        return;
    }
    // The view sometimes reports more than it changed (the whole first block, or one past the
    // end); the lengths before and after tell how much really went, and the model keeps
    // whatever stands unchanged at either end of the reported range.
    const long long newLength = static_cast<long long>(ViewLength());
    const long long oldLength = static_cast<long long>(windowViewLength_);
    // For example, with an old length of 100, a new length of 103, and a reported position 0 with
    // 40 added (the whole first block), at is 0, inserted is 40 and gone is 100 + 40 - 103 = 37.
    const long long at = std::clamp<long long>(position, 0, std::min(newLength, oldLength));
    const long long inserted = std::clamp<long long>(added, 0, newLength - at);
    const long long gone =
        std::clamp<long long>(oldLength + inserted - newLength, 0, oldLength - at);
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + inserted), QTextCursor::KeepAnchor);
    const QString text = cursor.selectedText();
    const std::size_t sizeBefore = Text().size();
    model_.applyViewEdit(WindowViewStart() + static_cast<std::size_t>(at),
                         static_cast<std::size_t>(gone),
                         std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<std::size_t>(text.size())));
    // The window's end moves by the change in byte count. When the text shrinks, the unsigned
    // difference wraps, and the sum still comes out as windowLast_ less the bytes that went.
    windowLast_ = windowLast_ + Text().size() - sizeBefore;
    windowViewLength_ = static_cast<std::size_t>(newLength);
    UpdatePartial();
    // Emitted only for the user's own edits; SetText and InsertText do not emit it.
    emit BytesEdited();
}

// --- the window ---

bool ByteTextBox::Partial() const {
    return windowFirst_ > 0 || windowLast_ < Text().size();
}

std::size_t ByteTextBox::WindowViewStart() const {
    return model_.viewPosition(windowFirst_);
}

// Offsets outside the window are clamped to its nearer edge, so a span end beyond it lands on the
// document's first or last position.
int ByteTextBox::DocumentPosition(std::size_t offset) const {
    offset = std::clamp(offset, windowFirst_, windowLast_);
    return static_cast<int>(model_.viewPosition(offset) - WindowViewStart());
}

// The reverse of DocumentPosition. The position is clamped to 0 to windowViewLength_ before it is
// mapped to a byte.
std::size_t ByteTextBox::ByteAt(int documentPosition) const {
    const auto position = static_cast<std::size_t>(std::max(0, documentPosition));
    return model_.byteOffset(WindowViewStart() + std::min(position, windowViewLength_));
}

bool ByteTextBox::Holds(std::size_t first, std::size_t last) const {
    return first >= windowFirst_ && last <= windowLast_;
}

ByteTextBoxModel::ByteRange ByteTextBox::WindowAround(std::size_t offset) const {
    // The model picks the line range around the offset, bounded by kWindowLines and kWindowBytes.
    return model_.linesAround(offset, kWindowLines, kWindowBytes);
}

void ByteTextBox::LoadWindow(ByteTextBoxModel::ByteRange range) {
    windowFirst_ = range.first;
    windowLast_ = range.last;
    applying_ = true;
    // applying_ keeps the reload from being taken as an edit. Replacing the document resets its
    // cursor and scrolling, so callers restore those afterwards.
    setPlainText(ToQString(model_.viewText(windowFirst_, windowLast_)));
    applying_ = false;
    windowViewLength_ = ViewLength();
    UpdatePartial();
}

ByteTextBox::ByteSpan ByteTextBox::CurrentSpan() const {
    // A kept selection comes first, because the document cursor shows only the part of it that the
    // window holds.
    if (kept_) {
        return *kept_;
    }
    const QTextCursor cursor = textCursor();
    return {ByteAt(cursor.anchor()), ByteAt(cursor.position())};
}

void ByteTextBox::RestoreSpan(const ByteSpan& span) {
    const bool held = Holds(span.first(), span.last());
    // The part the window holds is shown selected; the caret only where it really is.
    kept_ = held ? std::nullopt : std::optional<ByteSpan>(span);
    // A caret whose byte lies outside the window would be drawn at the window's edge, so it is
    // hidden by a zero width.
    setCursorWidth(Holds(span.position, span.position) ? caretWidth_ : 0);
    QTextCursor cursor(document());
    cursor.setPosition(DocumentPosition(span.anchor));
    cursor.setPosition(DocumentPosition(span.position), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void ByteTextBox::MoveWindow(std::size_t centre, std::size_t top) {
    // The span and the horizontal scroll are read before the reload, because setPlainText resets
    // both.
    const ByteSpan span = CurrentSpan();
    const int across = horizontalScrollBar()->value();
    LoadWindow(WindowAround(centre));
    RestoreSpan(span);
    ScrollTo(top);
    horizontalScrollBar()->setValue(across);
}

std::size_t ByteTextBox::TopByte() const {
    // The first byte of the topmost block in view.
    return ByteAt(firstVisibleBlock().position());
}

void ByteTextBox::ScrollTo(std::size_t offset) {
    const QTextBlock block = document()->findBlock(DocumentPosition(offset));
    // The vertical bar counts lines, and with wrapping off each block is one line, so the block's
    // line number is the value to scroll to.
    verticalScrollBar()->setValue(block.firstLineNumber());
}

void ByteTextBox::ShowLineAtTop(std::size_t offset) {
    // With no lines or bytes around the offset, .first is used as the start of the line that holds
    // it.
    const std::size_t line = model_.linesAround(offset, 0, 0).first;
    if (Holds(line, line)) {
        ScrollTo(line); // and the window moves on if that is near its edge
    } else {
        MoveWindow(line, line);
    }
}

void ByteTextBox::QueueEdgeCheck() {
    // Only while the window is partial, and at most one check is queued at a time.
    if (!partial_ || edgeCheckQueued_) {
        return;
    }
    edgeCheckQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        edgeCheckQueued_ = false;
        CheckEdges();
    });
}

// Near an edge of the window that is not the text's, the window moves on, the view keeping
// its top line. Not while the mouse is held: a drag keeps its document until it is let go.
void ByteTextBox::CheckEdges() {
    if (!partial_ || mouseHeld_) {
        return;
    }
    const int blocks = document()->blockCount();
    const int first = firstVisibleBlock().blockNumber();
    // The margin is at most a quarter of the blocks, so a small window does not always count as
    // near an edge. For example, 40 blocks allow a margin of at most 10.
    const int margin = std::min(kEdgeLines, blocks / 4);
    // An edge counts only when the text goes on past it.
    const bool nearStart = windowFirst_ > 0 && first < margin;
    const bool nearEnd = windowLast_ < Text().size() && first + VisibleLines() > blocks - margin;
    if (nearStart || nearEnd) {
        // The window is centred on the top byte, and the view scrolls back so that same byte stays
        // on top.
        const std::size_t top = TopByte();
        MoveWindow(top, top);
    }
}

int ByteTextBox::VisibleLines() const {
    // The + 1 counts a line that is only partly shown; max(1) guards against a zero line spacing.
    return viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
}

void ByteTextBox::UpdatePartial() {
    const bool partial = Partial();
    if (partial != partial_) {
        partial_ = partial;
        // On entering partial mode the current policy is saved, the document's bar is hidden and
        // room is made beside the viewport for the byte bar. Leaving partial mode undoes all
        // three.
        if (partial) {
            wholePolicy_ = verticalScrollBarPolicy();
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setViewportMargins(0, 0, style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
            textBar_->show();
        } else {
            setViewportMargins(0, 0, 0, 0);
            textBar_->hide();
            setVerticalScrollBarPolicy(wholePolicy_);
        }
        PlaceTextBar();
    }
    SyncTextBar();
}

void ByteTextBox::PlaceTextBar() {
    const QRect view = viewport()->geometry();
    textBar_->setGeometry(view.right() + 1, view.top(),
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent), view.height());
}

// The text bar in bytes: its value is the first byte of the top line, a page the bytes of the
// lines in view as the window's lines run on average.
void ByteTextBox::SyncTextBar() {
    // Skipped while the slider is held, so the user's drag position is not overwritten.
    if (!partial_ || textBar_->isSliderDown()) {
        return;
    }
    // The blocker keeps these settings from emitting signals.
    const QSignalBlocker blocker(textBar_);
    // For example, a window of 60000 bytes in 600 blocks gives 100 bytes a line, and 30 visible
    // lines make a page of 3000 bytes.
    const std::size_t perLine = std::max<std::size_t>(
        1, (windowLast_ - windowFirst_) /
               static_cast<std::size_t>(std::max(1, document()->blockCount())));
    const std::size_t page = perLine * static_cast<std::size_t>(VisibleLines());
    // The top of the range is a page short of the text's end, and 0 when the whole text fits in
    // one page.
    textBar_->setRange(0, ClampToInt(Text().size() - std::min(Text().size(), page)));
    textBar_->setPageStep(ClampToInt(page));
    textBar_->setSingleStep(ClampToInt(perLine));
    textBar_->setValue(ClampToInt(TopByte()));
}

void ByteTextBox::OnTextBarAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub:
        // Lines and pages as the view counts them.
        verticalScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        // A step may bring the view near the window's edge, so that is checked now rather than on
        // a later scroll.
        CheckEdges();
        break;
    case QAbstractSlider::SliderToMinimum:
        // The ends of the whole text, not of the window.
        ShowLineAtTop(0);
        break;
    case QAbstractSlider::SliderToMaximum:
        ShowLineAtTop(Text().size());
        break;
    case QAbstractSlider::SliderMove:
        // The slider position is a byte offset, and the line that holds it goes to the top.
        ShowLineAtTop(static_cast<std::size_t>(std::max(0, textBar_->sliderPosition())));
        return; // the bar stays where the user put it
    default:
        return;
    }
    // After any other action, the slider is set to the new top byte.
    textBar_->setSliderPosition(ClampToInt(TopByte()));
}

void ByteTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // The byte bar follows the viewport's geometry, which a resize changes.
    PlaceTextBar();
    SyncTextBar();
}

QScrollBar* ByteTextBox::TextScrollBar() const {
    // Whichever bar scrolls the text at the moment.
    return partial_ ? textBar_ : verticalScrollBar();
}

// --- keys and mouse ---

void ByteTextBox::DeleteBytes(std::size_t first, std::size_t last) {
    // The model changes first. The window is then reloaded around the deletion, because the span
    // may reach past the old window, and the caret is placed where the bytes were.
    model_.replaceBytes(first, last, {});
    kept_.reset();
    setCursorWidth(caretWidth_);
    LoadWindow(WindowAround(first));
    QTextCursor cursor(document());
    cursor.setPosition(DocumentPosition(first));
    setTextCursor(cursor);
    emit BytesEdited();
}

// Called only while kept_ is set. Returns true when the key has been fully handled here.
bool ByteTextBox::KeyOnKeptSelection(QKeyEvent* event) {
    // A modifier key on its own leaves the kept selection as it is.
    if (IsModifierKey(event->key())) {
        return false;
    }
    const ByteSpan span = *kept_;
    if (span.first() != span.last()) {
        // Copy and Cut put the whole span's view text on the clipboard, not only the part in the
        // window.
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
            QApplication::clipboard()->setText(
                ToQString(model_.viewText(span.first(), span.last())));
        }
        if (event->matches(QKeySequence::Copy)) {
            return true;
        }
        if (event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Delete ||
            event->key() == Qt::Key_Backspace) {
            DeleteBytes(span.first(), span.last());
            return true;
        }
        if (ReplacesSelection(event)) {
            DeleteBytes(span.first(), span.last());
            // The span is deleted and the caret now stands at its first byte, so QPlainTextEdit
            // types the key there.
            return false; // the key goes on at the caret
        }
    }
    // Any other key: the selection back in view first.
    if (!Holds(span.first(), span.last())) {
        LoadWindow(WindowAround(span.position));
    }
    RestoreSpan(Holds(span.first(), span.last()) ? span : ByteSpan{span.position, span.position});
    return false;
}

void ByteTextBox::keyPressEvent(QKeyEvent* event) {
    // A queued selection is applied first, so the key acts on what the caller selected.
    ApplyPendingSelection();
    if (partial_ && event->matches(QKeySequence::SelectAll)) {
        // All of the text, kept in bytes; the window shows its part of it.
        QTextCursor cursor(document());
        // The document shows its whole window selected, while kept_ holds every byte of the text.
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        kept_ = ByteSpan{0, Text().size()};
        return;
    }
    if (kept_ && KeyOnKeptSelection(event)) {
        return;
    }
    if (partial_ && IsDocumentJump(event)) {
        // To the start or the end of the whole text, not of the window.
        const std::size_t target = JumpsToEnd(event) ? Text().size() : 0;
        // The shifted forms extend the selection from the current anchor; the plain forms only
        // move the caret.
        const bool select = !event->matches(QKeySequence::MoveToStartOfDocument) &&
                            !event->matches(QKeySequence::MoveToEndOfDocument);
        const ByteSpan span{select ? CurrentSpan().anchor : target, target};
        LoadWindow(WindowAround(target));
        RestoreSpan(span);
        // The target's line is scrolled into place first; ensureCursorVisible then makes sure the
        // caret is in view.
        ScrollTo(model_.linesAround(target, 0, 0).first);
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    // The key may have scrolled the view near the window's edge.
    QueueEdgeCheck();
}

void ByteTextBox::mousePressEvent(QMouseEvent* event) {
    ApplyPendingSelection();
    // A press starts a new document selection, so the kept selection is dropped and the caret is
    // shown again.
    kept_.reset();
    setCursorWidth(caretWidth_);
    // mouseHeld_ keeps CheckEdges from reloading the document during a drag.
    mouseHeld_ = true;
    QPlainTextEdit::mousePressEvent(event);
}

void ByteTextBox::mouseReleaseEvent(QMouseEvent* event) {
    mouseHeld_ = false;
    QPlainTextEdit::mouseReleaseEvent(event);
    // Any edge check put off during the drag runs once the button is released.
    QueueEdgeCheck();
}

void ByteTextBox::inputMethodEvent(QInputMethodEvent* event) {
    ApplyPendingSelection();
    // Text from an input method is treated like a typed key. A kept span with bytes in it is
    // deleted; an empty one is brought into view first.
    if (kept_) {
        const ByteSpan span = *kept_;
        if (span.first() != span.last()) {
            DeleteBytes(span.first(), span.last());
        } else {
            if (!Holds(span.position, span.position)) {
                LoadWindow(WindowAround(span.position));
            }
            RestoreSpan(span);
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace kv
