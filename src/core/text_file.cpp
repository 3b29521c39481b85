#include "core/text_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {

namespace {

FileResult Failed(const std::string& what, int err) {
    FileResult f;
    f.ok = false;
    f.error = what + ": " + std::strerror(err);
    return f;
}

// Why a file of this kind is not read, or nullptr for a plain file. A device or a pipe could be
// read for ever, or block.
const char* NotAPlainFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (!S_ISREG(mode)) return "it is not a file of its own (a device or a pipe)";
    return nullptr;
}

}  // namespace

FileResult WriteWholeFile(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return Failed("cannot create " + target.parent_path().string(), ec.value());
    }
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return Failed("cannot write beside " + path, errno);
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temp.c_str());
            return Failed("cannot write " + path, err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::fchmod(fd, 0644) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failed("cannot write " + path, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Failed("cannot write " + path, err);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Failed("cannot replace " + path, err);
    }
    return {};
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& problem) {
    text.clear();
    auto fail = [&](std::string why) {
        problem = std::move(why);
        text.clear();
        return false;
    };
    // 1. What the name points to: anything but a plain file is refused before it is opened,
    //    since opening some devices does something.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && NotAPlainFile(st.st_mode)) return fail(NotAPlainFile(st.st_mode));
    // 2. Opened without waiting (a pipe put in its place would block the open itself), and
    //    what was opened checked again.
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return fail(std::string("it cannot be opened: ") + std::strerror(errno));
    if (::fstat(file.fd, &st) != 0) return fail(std::string("it cannot be read: ") + std::strerror(errno));
    if (NotAPlainFile(st.st_mode)) return fail(NotAPlainFile(st.st_mode));
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) return fail("the file is far too big");
    // 3. Read to its end, but never past the limit: a file may grow while it is read, and
    //    some plain files (in /proc) give no size at all.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("it cannot be read: ") + std::strerror(errno));
        if (n == 0) return true;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) return fail("the file is far too big");
    }
}

}  // namespace kestrel
