// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A multi-line text box whose text is a file: a Latin-1 byte string with CR LF line ends is the
// truth, and the Qt view only shows it. What the program sets or inserts and what the user
// types (Enter = CR LF), deletes or pastes is kept in the bytes, so saving Text() writes
// exactly what was loaded, inserted and edited. Used by the map text and logger windows.
//
// Offsets are 0-based byte offsets into Text(). Select() and the caret that InsertText()
// leaves are handed to the view once per pass of the event loop, so a program that moves the
// caret after every record of a long log pays for one view update, not one per record.
// SelStart() and SelLength() report the latest selection asked for until then.
//
// The view holds whole lines around what it shows, at most kWindowLines lines and
// kWindowBytes bytes on either side: a short text whole, a 64 MB log as a window that moves
// with the view. While it holds a window, the scroll bar the user sees is one over the whole
// text (TextScrollBar()), and the window moves when the view comes near its edge, when the
// caret is sent elsewhere, or on Ctrl+Home and Ctrl+End. A selection the window no longer
// holds (the view scrolled far away from it, or Select All) is kept in bytes: Copy, Cut and
// Delete act on all of it, and any other key first brings it back into view.

#include "ui/components/byte_text_box_model.h"

#include <QPlainTextEdit>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QScrollBar;

namespace kv {

class ByteTextBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr std::size_t kWindowLines = 1000;
    static constexpr std::size_t kWindowBytes = 256 * 1024;
    // The window moves when the view comes this many lines near one of its edges.
    static constexpr int kEdgeLines = 250;

    explicit ByteTextBox(QWidget* parent = nullptr);

    const std::string& Text() const { return model_.bytes(); }
    // The text as it is now, for a holder that needs it unchanged (a chart drawn from it):
    // shared, not copied, until the box's text changes.
    std::shared_ptr<const std::string> SharedText() const { return model_.sharedBytes(); }
    // Replaces the whole text; the caret goes to the start.
    void SetText(std::string bytes);
    // Inserts `bytes` at `position` (clamped to the end); the caret goes after them.
    void InsertText(std::size_t position, std::string_view bytes);
    void AppendText(std::string_view bytes) { InsertText(Text().size(), bytes); }

    // Selects `length` bytes from `start` (both clamped to the text); length 0 places the caret.
    void Select(std::size_t start, std::size_t length);
    std::size_t SelStart() const;
    std::size_t SelLength() const;
    std::string SelectedText() const;

    // Hands a selection asked for by Select() or InsertText() to the view now.
    void ApplyPendingSelection();

    // The bytes the view holds, [WindowFirst(), WindowLast()): all of them, or a window.
    std::size_t WindowFirst() const { return windowFirst_; }
    std::size_t WindowLast() const { return windowLast_; }
    // The vertical scroll bar the user sees: over the whole text, in bytes, while the view
    // holds a window; the view's own otherwise.
    QScrollBar* TextScrollBar() const;

  signals:
    // The user changed the bytes (typing, deleting, pasting, cutting).
    void BytesEdited();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct ByteSelection {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    // A selection as the user makes it: the end that stays and the end that moves.
    struct ByteSpan {
        std::size_t anchor = 0;
        std::size_t position = 0;
        std::size_t first() const { return std::min(anchor, position); }
        std::size_t last() const { return std::max(anchor, position); }
    };
    void OnContentsChange(int position, int removed, int added);
    void QueueSelection(ByteSelection selection);
    std::size_t ViewLength() const;

    // --- the window ---
    bool Partial() const;
    std::size_t WindowViewStart() const;
    // View position in the document of byte `offset` (a unit boundary), clamped to it.
    int DocumentPosition(std::size_t offset) const;
    std::size_t ByteAt(int documentPosition) const;
    bool Holds(std::size_t first, std::size_t last) const;
    ByteTextBoxModel::ByteRange WindowAround(std::size_t offset) const;
    // Fills the document with bytes [range.first, range.last); the selection and the scroll
    // position are the caller's to restore.
    void LoadWindow(ByteTextBoxModel::ByteRange range);
    // The selection as the user sees it, in bytes.
    ByteSpan CurrentSpan() const;
    // Shows `span` in the document when the window holds it, else keeps it in bytes.
    void RestoreSpan(const ByteSpan& span);
    // Moves the window around `centre`, keeping the selection and the line `top` at the top.
    void MoveWindow(std::size_t centre, std::size_t top);
    std::size_t TopByte() const;
    void ScrollTo(std::size_t offset);
    // Shows the line of byte `offset` at the top, moving the window when needed.
    void ShowLineAtTop(std::size_t offset);
    void QueueEdgeCheck();
    void CheckEdges();
    int VisibleLines() const;
    void UpdatePartial();
    void PlaceTextBar();
    void SyncTextBar();
    void OnTextBarAction(int action);
    // The keys that act on a kept selection; true when the key is used up.
    bool KeyOnKeptSelection(QKeyEvent* event);
    void DeleteBytes(std::size_t first, std::size_t last);

    ByteTextBoxModel model_;
    bool applying_ = false; // the program itself is changing the view
    std::optional<ByteSelection> pending_;
    bool applyQueued_ = false;

    std::size_t windowFirst_ = 0;
    std::size_t windowLast_ = 0;
    std::size_t windowViewLength_ = 0; // characters of the document, as last known
    std::optional<ByteSpan> kept_;     // a selection the window does not show
    QScrollBar* textBar_ = nullptr;
    bool partial_ = false;
    Qt::ScrollBarPolicy wholePolicy_ = Qt::ScrollBarAsNeeded;
    int caretWidth_ = 1;
    bool edgeCheckQueued_ = false;
    bool mouseHeld_ = false;
};

} // namespace kv
