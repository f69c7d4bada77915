// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/file_dialog_folders.h"

#include <filesystem>
#include <system_error>

namespace kv {

namespace {

// An empty path is refused before the filesystem is asked. The error_code overload makes a missing
// or unreadable path give false instead of throwing.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

// Tries, in order: the remembered folder if it is still a directory, the program folder if
// writable, then the user folder, then the program folder again. UserFolder, which may create a
// folder, is called only when the first two fail.
std::string StartFolder(FileDialogFolders& folders, const std::string& dialog,
                        const std::string& programFolder) {
    if (const std::string last = folders.LastFolder(dialog); IsFolder(last)) {
        return last;
    }
    if (folders.IsWritableFolder(programFolder)) {
        return programFolder;
    }
    const std::string user = folders.UserFolder();
    return user.empty() ? programFolder : user;
}

FolderRememberingDialogs::FolderRememberingDialogs(Dialogs& dialogs, FileDialogFolders& folders)
    : dialogs_(dialogs), folders_(folders) {}

void FolderRememberingDialogs::showMessage(const std::string& text, MessageIcon icon) {
    dialogs_.showMessage(text, icon);
}

void FolderRememberingDialogs::showMessageWithDetail(const std::string& text, MessageIcon icon,
                                                     const std::string& detail) {
    dialogs_.showMessageWithDetail(text, icon, detail);
}

std::optional<FileDialogAnswer>
FolderRememberingDialogs::openFile(const FileDialogRequest& request) {
    // Only the initial folder of the request is changed. The chosen folder is remembered before
    // the answer goes back to the caller.
    auto answer = dialogs_.openFile(Started(request));
    Remember(request, answer);
    return answer;
}

std::optional<FileDialogAnswer>
FolderRememberingDialogs::saveFile(const FileDialogRequest& request) {
    auto answer = dialogs_.saveFile(Started(request));
    Remember(request, answer);
    return answer;
}

std::optional<std::string> FolderRememberingDialogs::inputBox(const std::string& prompt,
                                                              const std::string& title,
                                                              const std::string& defaultText) {
    return dialogs_.inputBox(prompt, title, defaultText);
}

namespace {

// The name a dialog's folder is remembered by: its kind of file, else its title.
const std::string& MemoryName(const FileDialogRequest& request) {
    // Returns a reference into `request`, so the result is valid only while that request lives.
    // Both callers use it at once.
    return request.kind.empty() ? request.title : request.kind;
}

} // namespace

FileDialogRequest FolderRememberingDialogs::Started(const FileDialogRequest& request) {
    FileDialogRequest started = request;
    // The request's initial folder is taken as the program folder that StartFolder falls back to.
    started.initialFolder = StartFolder(folders_, MemoryName(request), request.initialFolder);
    return started;
}

void FolderRememberingDialogs::Remember(const FileDialogRequest& request,
                                        const std::optional<FileDialogAnswer>& answer) {
    // A cancelled dialog or an empty path leaves the remembered folder as it was.
    if (!answer || answer->path.empty()) {
        return;
    }
    // For example, "/home/u/runs/a.KVL" gives "/home/u/runs". A bare "a.KVL" has an empty parent
    // and is not remembered.
    const std::string folder = std::filesystem::path(answer->path).parent_path().string();
    if (!folder.empty()) {
        folders_.RememberFolder(MemoryName(request), folder);
    }
}

} // namespace kv
