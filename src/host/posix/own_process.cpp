/*
 * Reads the link /proc/self/exe to find the directory of the running binary, from which paths to
 * neighbouring programs are built.
 */
#include "host/posix/own_process.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "machine/dos/dos_path.h"

namespace host::posix {

std::string OwnDirectory() {
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer.data(), static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    // For a binary directly under the root, such as "/prog", the slash is at 0 and cutting there
    // would leave an empty string.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string Beside(const std::string& directory, const char* name) {
    return directory.empty() ? std::string(name) : machine::JoinHostPath(directory, name);
}

int OwnProcessId() { return static_cast<int>(getpid()); }

} // namespace host::posix
