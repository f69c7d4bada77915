#include "ui/components/byte_text_box.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace kv {

namespace {

QString ToQString(const std::u16string& view) {
    return QString(reinterpret_cast<const QChar*>(view.data()),
                   static_cast<qsizetype>(view.size()));
}

} // namespace

ByteTextBox::ByteTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false); // the bytes are the truth; an undo could not restore them exactly
    connect(document(), &QTextDocument::contentsChange, this, &ByteTextBox::OnContentsChange);
}

std::size_t ByteTextBox::ViewLength() const {
    return static_cast<std::size_t>(std::max(0, document()->characterCount() - 1));
}

void ByteTextBox::SetText(std::string bytes) {
    model_.setBytes(std::move(bytes));
    pending_.reset();
    applying_ = true;
    setPlainText(ToQString(model_.viewText()));
    applying_ = false;
}

void ByteTextBox::InsertText(std::size_t position, std::string_view bytes) {
    position = std::min(position, Text().size());
    const ViewEdit edit = model_.replaceBytes(position, position, bytes);
    applying_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(edit.position));
    cursor.setPosition(static_cast<int>(edit.position + edit.removed), QTextCursor::KeepAnchor);
    cursor.insertText(ToQString(edit.inserted));
    applying_ = false;
    QueueSelection({position + bytes.size(), 0});
}

void ByteTextBox::Select(std::size_t start, std::size_t length) {
    start = std::min(start, Text().size());
    length = std::min(length, Text().size() - start);
    QueueSelection({start, length});
}

void ByteTextBox::QueueSelection(ByteSelection selection) {
    pending_ = selection;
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
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(model_.viewPosition(selection.start)));
    cursor.setPosition(static_cast<int>(model_.viewEndPosition(selection.start + selection.length)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

std::size_t ByteTextBox::SelStart() const {
    if (pending_) {
        return pending_->start;
    }
    return model_.byteOffset(static_cast<std::size_t>(textCursor().selectionStart()));
}

std::size_t ByteTextBox::SelLength() const {
    if (pending_) {
        return pending_->length;
    }
    const QTextCursor cursor = textCursor();
    return model_.byteOffset(static_cast<std::size_t>(cursor.selectionEnd())) -
           model_.byteOffset(static_cast<std::size_t>(cursor.selectionStart()));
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
    const long long oldLength = static_cast<long long>(model_.viewLength());
    const long long at = std::clamp<long long>(position, 0, std::min(newLength, oldLength));
    const long long inserted = std::clamp<long long>(added, 0, newLength - at);
    const long long gone =
        std::clamp<long long>(oldLength + inserted - newLength, 0, oldLength - at);
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + inserted), QTextCursor::KeepAnchor);
    const QString text = cursor.selectedText();
    model_.applyViewEdit(static_cast<std::size_t>(at), static_cast<std::size_t>(gone),
                         std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<std::size_t>(text.size())));
    emit BytesEdited();
}

void ByteTextBox::keyPressEvent(QKeyEvent* event) {
    ApplyPendingSelection();
    QPlainTextEdit::keyPressEvent(event);
}

void ByteTextBox::mousePressEvent(QMouseEvent* event) {
    ApplyPendingSelection();
    QPlainTextEdit::mousePressEvent(event);
}

void ByteTextBox::inputMethodEvent(QInputMethodEvent* event) {
    ApplyPendingSelection();
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace kv
