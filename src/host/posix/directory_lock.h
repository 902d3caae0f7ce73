// An exclusive lock on a directory, held for the lock's lifetime. It is an flock on the
// directory itself: it needs no file of its own, so it works in a directory where nothing can be
// written, and the system drops it when the holder dies, so a crash never leaves it stuck. The
// session takes it on its program directory, whose KESTRUN.BAT two sessions would share.
#pragma once

#include <string>

namespace host::posix {

class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock of a directory at once. False only when another holder has it; a directory
    // that cannot be opened or locked at all (missing, or a file system without locks) counts
    // as taken, since whoever wanted it goes on without a lock as it would without the
    // directory.
    bool Take(const std::string& directory);

private:
    int fd_ = -1;
};

} // namespace host::posix
