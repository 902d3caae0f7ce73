/*
 * Reads a font file through zlib into one string, in chunks, giving up as soon as the size bound
 * is passed. Every failure after the open closes the file and leaves a sentence in the caller's
 * error string.
 */
#include "host/window/font_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace host::window {

std::optional<std::string> ReadFontFile(const std::string& path, size_t max_bytes,
                                        const std::string& kind, std::string& error) {
    // gzopen can fail for lack of memory without setting errno, so an older value left there would
    // be reported as the reason.
    errno = 0;
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open the font " + path + ": " +
                (errno != 0 ? std::strerror(errno) : "out of memory");
        return std::nullopt;
    }
    std::string bytes;
    bool damaged = false;
    for (;;) {
        char chunk[65536];
        const int got = gzread(file, chunk, sizeof chunk);
        if (got < 0) {
            damaged = true;
            break;
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
        // Checked after each chunk, so the string exceeds the bound by at most one chunk; exactly
        // max_bytes still passes.
        if (bytes.size() > max_bytes) {
            gzclose(file);
            error = "the font " + path + " is too large to be ";
            error += kind;
            return std::nullopt;
        }
    }
    // A gzip stream cut short reads as an error here or when closed.
    damaged = gzclose(file) != Z_OK || damaged;
    if (damaged) {
        error = "the font " + path + " is damaged: its compressed data is broken";
        return std::nullopt;
    }
    return bytes;
}

} // namespace host::window
