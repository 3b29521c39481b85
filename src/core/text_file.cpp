#include "core/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        problem = "it is a directory";
        return false;
    }
    // A device or a pipe could be read for ever, or block.
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        problem = "it is not a file of its own (a device or a pipe)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::string("it cannot be opened: ") + std::strerror(errno);
        return false;
    }
    text.clear();
    char buf[4096];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            problem = "the file is far too big";
            return false;
        }
    }
    if (in.bad()) {
        problem = "it cannot be read";
        return false;
    }
    return true;
}

}  // namespace kestrel
