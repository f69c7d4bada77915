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

#include "ui/components/byte_text_box_model.h"

#include <QPlainTextEdit>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class ByteTextBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ByteTextBox(QWidget* parent = nullptr);

    const std::string& Text() const { return model_.bytes(); }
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

  signals:
    // The user changed the bytes (typing, deleting, pasting, cutting).
    void BytesEdited();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    struct ByteSelection {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    void OnContentsChange(int position, int removed, int added);
    void QueueSelection(ByteSelection selection);
    std::size_t ViewLength() const;

    ByteTextBoxModel model_;
    bool applying_ = false; // the program itself is changing the view
    std::optional<ByteSelection> pending_;
    bool applyQueued_ = false;
};

} // namespace kv
