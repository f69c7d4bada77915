// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes on QMessageBox, over the window that is active when the box opens.

#include "ui/adapters/dialogs.h"

class QWidget;

namespace kv {

// Windows opened by the dialogs carry this property, so a window losing the focus to them
// can tell a passing box from another window of the program.
inline constexpr const char* kCommonDialogProperty = "kvCommonDialog";

// True for a message box or another common dialog the dialogs adapter opened.
bool IsCommonDialog(const QWidget* window);

class QtDialogs : public Dialogs {
  public:
    void showMessage(const std::string& text, MessageIcon icon) override;
    void showMessageWithDetail(const std::string& text, MessageIcon icon,
                               const std::string& detail) override;
    std::optional<FileDialogAnswer> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogAnswer> saveFile(const FileDialogRequest& request) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
};

} // namespace kv
