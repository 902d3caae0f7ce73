// The lock that keeps two menu sessions off one program directory: KESTRUN.BAT is one file,
// so two sessions there would run each other's commands. It is an exclusive flock on the
// program directory itself, held for the whole session: it needs no file of its own, so it
// works in a directory where nothing can be written, and the system drops it when the holder
// dies, so a crash never leaves it stuck.
#pragma once

#include <string>

namespace launcher {

class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Takes the lock of a program directory at once. False only when another session holds it;
    // a directory that cannot be opened or locked at all (missing, or a file system without
    // locks) counts as taken, since the session there goes on without a lock as it would
    // without the directory.
    bool Take(const std::string& program_directory);

private:
    int fd_ = -1;
};

} // namespace launcher
