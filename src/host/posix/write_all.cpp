/*
 * Repeats write(2) on the unwritten rest until nothing is left; a result of 0 counts as failure,
 * since retrying could loop forever.
 */
#include "host/posix/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace host::posix {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

} // namespace host::posix
