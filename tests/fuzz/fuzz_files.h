// Files that a fuzz target gives the program each run.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Writes `bytes` over the file at `path` in place and cuts it to their length. A file emptied
// first would be flushed to the disk when it is closed, on file systems that guard against
// replacing a file by truncation (ext4), and that costs more than a whole run.
inline void WriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
        ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        std::abort();
    }
    close(fd);
}

} // namespace fuzz
