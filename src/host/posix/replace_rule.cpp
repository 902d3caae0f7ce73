/*
 * Examines what stands at a path and answers with a reason when it must not be replaced; Rename in
 * the POSIX file system asks it just before replacing.
 */
#include "host/posix/replace_rule.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace host::posix {

std::optional<std::string> WhyNotReplaceable(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself; stat would report a link to a regular file as a regular file
    // and let it pass.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return std::nullopt; // nothing there yet
        }
        return std::string(std::strerror(errno));
    }
    if (S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    if (S_ISLNK(st.st_mode)) {
        return std::string("it is a symbolic link");
    }
    if (S_ISDIR(st.st_mode)) {
        return std::string("it is a directory");
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return std::string("it is a device");
    }
    if (S_ISFIFO(st.st_mode)) {
        return std::string("it is a FIFO");
    }
    if (S_ISSOCK(st.st_mode)) {
        return std::string("it is a socket");
    }
    return std::string("it is not a regular file");
}

} // namespace host::posix
