// A font file's bytes, gzipped or not (zlib reads a plain file as it is), read whole up to a
// bound so that a huge or endless file cannot take the window's memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace host::window {

// The bytes of the file at `path`, at most `max_bytes` of them once inflated; nothing, with a
// sentence naming the file in `error`, when it cannot be opened, is larger than that (`kind`
// names what it should have been: "a console font") or its compressed data is broken.
std::optional<std::string> ReadFontFile(const std::string& path, size_t max_bytes,
                                        const std::string& kind, std::string& error);

} // namespace host::window
