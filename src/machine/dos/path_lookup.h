// Looking DOS paths up on the host: each name of the path is found in its host directory
// exactly first, then ignoring case, and the place is kept in the host's spelling.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/dos_errors.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/drive_table.h"
#include "machine/host_files.h"

namespace machine {

// Where a DOS path leads: a drive and the host names below its directory. When only the last
// name of the path does not exist, `found` is false, `names` ends at its directory and
// `missing` holds that last name as DOS wrote it.
struct HostPlace {
    int drive = 0;
    std::vector<std::string> names;
    bool found = true;
    std::string missing;
};

// The drive a path is on (its own or the current one), when the table has that drive.
std::optional<int> DriveOfPath(const DriveTable& table, const DosPath& path);

// Looks a path up from the drive's root (or its current directory for a relative path);
// ".." never climbs above the root. Answers kDosOk or kDosPathNotFound (a directory on the way
// is missing, or the drive is not in the table).
DosError LookUpPath(HostFileSystem& files, const DriveTable& table, const DosPath& path,
                    HostPlace& place);

// The host name in `directory` that a DOS name stands for: an exact match, else a case-blind
// one; among several the first in byte order.
std::optional<std::string> FindHostName(HostFileSystem& files, const std::string& directory,
                                        std::string_view dos_name);

} // namespace machine
