// The host file system as the DOS services see it (placeholder; filled in by the DOS services
// work).
#pragma once

namespace machine {

class HostFileSystem {
public:
    virtual ~HostFileSystem() = default;
};

} // namespace machine
