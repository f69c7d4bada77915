#include "core/user_text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& path, std::string_view why) {
    throw FileError("cannot open " + path.string() + ": " + std::string(why));
}

// Tab, line ends and form feed belong in texts; the ECU's block end (ETX) closes every stored
// map dump, so a few other control characters are allowed, but not one in twenty.
bool IsStrayControl(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') || c == 0x7F;
}

} // namespace

const char* WhyNotText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) {
        return "binary data (NUL bytes)";
    }
    const auto strays =
        static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
            return IsStrayControl(static_cast<unsigned char>(c));
        }));
    if (strays > std::max<std::size_t>(8, bytes.size() / 20)) {
        return "binary data (control characters)";
    }
    std::size_t run = 0;
    for (const char c : bytes) {
        run = (c == '\r' || c == '\n') ? 0 : run + 1;
        if (run > kMaxUserTextLineBytes) {
            return "a line too long for a text (no line ends)";
        }
    }
    return nullptr;
}

std::string ReadUserTextFile(const std::filesystem::path& path) {
    // Non-blocking, so a named pipe cannot hold the window while it waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        Refuse(path, std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Refuse(path, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        Refuse(path, S_ISDIR(info.st_mode) ? "a folder" : "not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxUserTextFileBytes) {
        Refuse(path, "larger than any map or log text");
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Refuse(path, std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (bytes.size() > kMaxUserTextFileBytes) {
            Refuse(path, "larger than any map or log text");
        }
    }
    if (const char* why = WhyNotText(bytes)) {
        Refuse(path, why);
    }
    return bytes;
}

} // namespace kv
