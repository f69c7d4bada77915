// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes of the console. Every box carries the application title "KORVADYNE" and an OK
// button; a box is modal and returns when it is closed.

#include <optional>
#include <string>

namespace kv {

inline constexpr const char* kMessageTitle = "KORVADYNE";

enum class MessageIcon { None, Error, Information };

// A file open or save dialog. Paths are local file names in UTF-8 (not Latin-1 texts).
struct FileDialogRequest {
    std::string title;
    // Filters as the dialog lists them, separated by ";;", e.g. "LOG files (*.KVL)".
    std::string filter;
    std::string initialFolder; // empty: the dialog's own choice
    // A save dialog adds the suffix of the filter chosen to a typed name without one
    // (SavedFileName); this one, e.g. "KVL", stands first, and when empty the first filter's.
    std::string defaultSuffix;
    // The kind of file ("logs", "maps", ...): the open and save dialogs of one kind share one
    // remembered folder. Empty: the dialog remembers its own, by its title.
    std::string kind;
};

struct FileDialogAnswer {
    std::string path;
    std::string selectedFilter; // the filter the user chose, as written in the request
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // `text` is Latin-1; lines are separated by CR LF.
    virtual void showMessage(const std::string& text, MessageIcon icon) = 0;
    // The same box with `detail` (UTF-8, lines separated by LF) behind its details button, for
    // what the user needs to put a failure right. Without a detail it is showMessage.
    virtual void showMessageWithDetail(const std::string& text, MessageIcon icon,
                                       const std::string& detail) {
        (void)detail;
        showMessage(text, icon);
    }

    // The file chosen to open, or nothing when the user cancelled.
    virtual std::optional<FileDialogAnswer> openFile(const FileDialogRequest& request) = 0;
    // The file chosen to save to, or nothing when the user cancelled. The dialog asks before a
    // file is overwritten.
    virtual std::optional<FileDialogAnswer> saveFile(const FileDialogRequest& request) = 0;
    // A question with Yes and No (Latin-1); true for Yes. A platform that cannot ask answers No,
    // so nothing is given up unasked.
    virtual bool askYesNo(const std::string& question) {
        (void)question;
        return false;
    }
    // The text typed into an input box (Latin-1), or nothing when the user cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
};

} // namespace kv
