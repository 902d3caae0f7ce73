// The lock that keeps two menu sessions off one program directory: KESTRUN.BAT is one file,
// so two sessions there would run each other's commands. It is an exclusive flock on a file in
// the program directory, held for the whole session; the system drops it when the holder dies,
// so a crash never leaves it stuck.
#pragma once

#include <string>

namespace launcher {

inline constexpr char kLockFileName[] = "KESTRUN.LCK";

class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Takes the lock of a program directory at once. False only when another session holds it;
    // a directory where the lock file cannot be made has nothing to protect (the menu cannot
    // write its batch file there either), so that counts as taken.
    bool Take(const std::string& program_directory);

private:
    int fd_ = -1;
};

} // namespace launcher
