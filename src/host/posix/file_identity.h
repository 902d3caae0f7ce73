// What tells a file apart from the one that was there before: replaced, or written to, it has
// another identity, so that work whose inputs did not change can be skipped.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace host::posix {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified_ns = 0;
    long long changed_ns = 0; // the inode's change time: any write, rename or mode change
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (followed through links); nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Now, on the clock that file times follow (the real-time clock), in nanoseconds.
long long FileClockNowNs();

} // namespace host::posix
