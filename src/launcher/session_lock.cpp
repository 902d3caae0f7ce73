#include "launcher/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace launcher {

SessionLock::~SessionLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool SessionLock::Take(const std::string& program_directory) {
    // Close-on-exec: the menu and the user's commands must not hold the session's lock, or a
    // program left running in the background would keep the next session out.
    const int fd = open(program_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

} // namespace launcher
