#include "helpc/host_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "host/posix/replace_rule.h"

namespace helpc {

std::optional<std::string> ReadHostFile(const std::string& path) {
    struct stat info {};
    // A directory opens as a stream on Linux but reads as nothing.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               const std::vector<uint8_t>& bytes) {
    if (auto refused = host::posix::WhyNotReplaceable(path)) {
        return refused;
    }
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        return std::string("cannot create a temporary file: ") + std::strerror(errno);
    }
    const auto fail = [&](const char* what) {
        std::string reason = std::string(what) + ": " + std::strerror(errno);
        close(fd);
        unlink(temp.c_str());
        return reason;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("cannot write");
        }
        done += static_cast<size_t>(wrote);
    }
    // mkstemp makes the file private; a help file is for every user to read.
    if (fchmod(fd, 0644) != 0 || fsync(fd) != 0) {
        return fail("cannot finish the file");
    }
    if (close(fd) != 0) {
        const std::string reason = std::string("cannot close: ") + std::strerror(errno);
        unlink(temp.c_str());
        return reason;
    }
    // Looked at again just before the rename: a node made there meanwhile is left alone too.
    if (auto refused = host::posix::WhyNotReplaceable(path)) {
        unlink(temp.c_str());
        return refused;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::string("cannot rename: ") + std::strerror(errno);
        unlink(temp.c_str());
        return reason;
    }
    return std::nullopt;
}

} // namespace helpc
