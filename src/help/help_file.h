// Reading OMBRELIN.HLP: opening it and checking its header, and reading one topic (or the
// index) into the viewer's text buffer, unscrambled, with its includes resolved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace help {

inline constexpr const char* kDataCorruptionText = "Data Corruption.";

// Whether a header (the first headerSize + 10 bytes of the file) has its text ended by a
// Ctrl-Z, the checksum that text gives, and `identifier` at `header_size`.
bool HeaderAccepted(std::span<const uint8_t> header, uint8_t header_size, uint32_t identifier);

// Opens the viewer's fileName and checks the header, setting fileValid. A file that cannot be
// opened keeps fileName for the next request; otherwise fileName is released, whatever the
// check says, and a refused file is closed.
void OpenHelpFile();

// Appends topic `topic` (255: the index) to textBuffer at textLength. A damaged record shows
// "Data Corruption." and keeps what was read before the damage.
void LoadTopic(uint8_t topic);

// Appends one byte to textBuffer, growing it as a topic's reading does.
void AppendText(uint8_t byte);

} // namespace help
