// Drives for a test program in a temporary host directory of their own: C: (an empty "disk"),
// D: (a home directory) and M: (the program directory), removed with everything in them when
// the test ends, so tests read and write real files without touching the user's.
#pragma once

#include <string>
#include <string_view>

#include "machine/dos/drive_table.h"

namespace host::headless {

// Removes a temporary directory with everything in it, read-only directories included.
void RemoveTemporaryTree(const std::string& path);

class TempDrives {
public:
    TempDrives();
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    // The drive table over the temporary directories, starting in the program directory.
    machine::DosConfig Config() const;
    // The host directory of a drive letter ('C', 'D' or 'M').
    std::string Root(char drive) const;

private:
    std::string base_;
};

} // namespace host::headless
