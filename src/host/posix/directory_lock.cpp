#include "host/posix/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace host::posix {

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool DirectoryLock::Take(const std::string& directory) {
    // Close-on-exec: the children must not hold the lock, or a program left running in the
    // background would keep the next holder out.
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    int result = 0;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    if (fd_ >= 0) {
        close(fd_);
    }
    fd_ = fd;
    return true;
}

} // namespace host::posix
