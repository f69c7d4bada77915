// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the file dialogs start. An installed program keeps its files in a folder the user may
// not write to (/usr/share/korvadyne), so a dialog does not start there: it starts in the folder
// it last chose a file in, else in the program's folder when the user may write there, else in
// the user's own folder for the console's files (Documents/Korvadyne).

#include "ui/adapters/dialogs.h"

#include <string>

namespace kv {

// The places a dialog may start in, and the folders remembered from one run to the next.
class FileDialogFolders {
  public:
    virtual ~FileDialogFolders() = default;
    // The folder the dialog titled `dialog` last chose a file in; empty when none.
    virtual std::string LastFolder(const std::string& dialog) const = 0;
    virtual void RememberFolder(const std::string& dialog, const std::string& folder) = 0;
    // True when `folder` is a folder the user may create files in.
    virtual bool IsWritableFolder(const std::string& folder) const = 0;
    // The user's folder for the console's files, made when it is first asked for; empty when
    // it cannot be made.
    virtual std::string UserFolder() = 0;
};

// The folder the dialogs remembered as `dialog` start in, for a program whose own folder is
// `programFolder` (see above). The user's folder is asked for only when it is needed.
std::string StartFolder(FileDialogFolders& folders, const std::string& dialog,
                        const std::string& programFolder);

// Dialogs that start every file dialog in its StartFolder (the request's initial folder is the
// program's folder) and remember the folder of every file chosen, one folder for each kind of
// file (the request's kind, else its title): after Save Log into ~/runs, Open Log starts
// there too. Message and input boxes are passed on unchanged.
class FolderRememberingDialogs : public Dialogs {
  public:
    // Both must outlive this object.
    FolderRememberingDialogs(Dialogs& dialogs, FileDialogFolders& folders);

    void showMessage(const std::string& text, MessageIcon icon) override;
    void showMessageWithDetail(const std::string& text, MessageIcon icon,
                               const std::string& detail) override;
    std::optional<FileDialogAnswer> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogAnswer> saveFile(const FileDialogRequest& request) override;
    bool askYesNo(const std::string& question) override { return dialogs_.askYesNo(question); }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

  private:
    FileDialogRequest Started(const FileDialogRequest& request);
    void Remember(const FileDialogRequest& request, const std::optional<FileDialogAnswer>& answer);

    Dialogs& dialogs_;
    FileDialogFolders& folders_;
};

} // namespace kv
