#include "launcher/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "machine/dos/dos_path.h"

namespace launcher {
namespace {

constexpr mode_t kLockFileMode = 0600;

} // namespace

SessionLock::~SessionLock() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool SessionLock::Take(const std::string& program_directory) {
    const std::string path = machine::JoinHostPath(program_directory, kLockFileName);
    // Close-on-exec: the menu and the user's commands must not hold the session's lock, or a
    // program left running in the background would keep the next session out.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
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
