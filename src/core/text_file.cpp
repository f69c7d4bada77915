// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what, const fs::path& path, int error) {
    throw FileError(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless the save went through.
class TemporaryFile {
  public:
    TemporaryFile(fs::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }

    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }

    // close() reports write-back errors on some file systems, so it is checked, not left to
    // the destructor.
    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            Fail("cannot finish writing", path_, errno);
        }
    }
    void Keep() { kept_ = true; }

  private:
    fs::path path_;
    int fd_;
    bool kept_ = false;
};

// Opens a new, unique file beside `target`; created with mode 0666 so the umask applies as
// it would to a file created in place.
TemporaryFile CreateTemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A shortened name keeps the temporary name within the file system's name length limit.
    std::string stem = ".";
    stem += target.filename().string().substr(0, 100);
    stem += ".saving-";
    stem += std::to_string(::getpid());
    stem += '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        name += std::to_string(counter++);
        fs::path candidate = folder / name;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return TemporaryFile(std::move(candidate), fd);
        }
        if (errno != EEXIST) {
            Fail("cannot create a file in the folder of", target, errno);
        }
    }
    Fail("cannot create a file in the folder of", target, EEXIST);
}

void WriteAll(const TemporaryFile& file, std::string_view bytes, const fs::path& target) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.fd(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", target, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

fs::path FollowLink(const fs::path& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        fs::path resolved = fs::weakly_canonical(path, error);
        if (!error) {
            return resolved;
        }
    }
    return path;
}

void SyncFolder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Best effort: the rename already happened, and some file systems refuse this.
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void WriteTextFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = FollowLink(path);
    if (!target.has_filename()) {
        Fail("cannot write", path, EISDIR);
    }
    // Replacing by rename needs only a writable folder; a file the user may not write stays
    // protected, as it would be if it were overwritten in place.
    if (::faccessat(AT_FDCWD, target.c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail("cannot write", target, errno);
    }
    TemporaryFile file = CreateTemporaryBeside(target);

    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        (void)::fchmod(file.fd(), existing.st_mode & 07777);
    }
    WriteAll(file, bytes, target);
    if (::fsync(file.fd()) != 0) {
        Fail("cannot write", target, errno);
    }
    file.Close();
    if (::rename(file.path().c_str(), target.c_str()) != 0) {
        Fail("cannot replace", target, errno);
    }
    file.Keep();
    SyncFolder(target);
}

namespace {

// Reads `fd` to its end onto `bytes`, retrying interrupted reads; `check` sees the bytes after
// every chunk and may throw to stop.
template <class Check>
void AppendUntilEnd(int fd, const fs::path& path, std::string& bytes, Check&& check) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot read", path, errno);
        }
        if (got == 0) {
            return;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        check(bytes);
    }
}

// A descriptor opened for reading, closed when it goes.
class ReadDescriptor {
  public:
    ReadDescriptor(const fs::path& path, int flags)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags)) {
        if (fd_ < 0) {
            Fail("cannot open", path, errno);
        }
    }
    ~ReadDescriptor() { ::close(fd_); }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

} // namespace

std::string ReadTextFileBytes(const fs::path& path) {
    const ReadDescriptor file(path, 0);
    const int fd = file.fd();

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Fail("cannot read", path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        Fail("cannot read", path, EISDIR);
    }
    std::string bytes;
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    AppendUntilEnd(fd, path, bytes, [](const std::string&) {});
    return bytes;
}

std::string ReadRegularFileBytes(const fs::path& path, std::uintmax_t maxBytes) {
    const auto refuse = [&path](const std::string& why) {
        throw FileError("cannot read " + path.string() + ": " + why);
    };
    // Looked at before it is opened: opening a pipe waits for a writer, a device may do
    // anything. The open does not wait either, and what was opened is looked at again.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        Fail("cannot read", path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        refuse(S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file");
    }
    const ReadDescriptor file(path, O_NONBLOCK);
    const int fd = file.fd();
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refuse("not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        refuse(tooLarge);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    AppendUntilEnd(fd, path, bytes, [&](const std::string& read) {
        if (read.size() > maxBytes) {
            refuse(tooLarge);
        }
    });
    return bytes;
}

} // namespace kv
