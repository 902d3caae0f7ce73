/*
 * Reads a file in chunks through the host file system and closes the handle on success and on a
 * read error alike.
 */
#include "launcher/file_text.h"

namespace launcher {

std::optional<std::string> ReadWholeFile(machine::HostFileSystem& files, const std::string& path) {
    machine::HostHandle handle = machine::kNoHostHandle;
    if (files.Open(path, machine::HostAccess::Read, handle) != machine::HostStatus::Ok) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[16384];
    for (;;) {
        size_t done = 0;
        if (files.Read(handle, chunk, sizeof chunk, done) != machine::HostStatus::Ok) {
            files.Close(handle);
            return std::nullopt;
        }
        bytes.append(chunk, done);
        // A short chunk marks the end; a file of exactly 16384 bytes takes a second read that
        // yields 0.
        if (done < sizeof chunk) {
            break;
        }
    }
    files.Close(handle);
    return bytes;
}

} // namespace launcher
