// The two data file formats as bytes: GENERAL.DAT (a 4-byte header and the general block) and a
// menu file (a 4-byte header and the menu block). Decoding is a pure function of the file's bytes,
// so that the loaders and the fuzz target share it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "menu_model/menu_records.h"

namespace shell {

inline constexpr size_t kFileHeaderSize = 4;
inline constexpr size_t kGeneralFileSize = kFileHeaderSize + sizeof(GeneralBlock); // 146
inline constexpr size_t kMenuFileSize = kFileHeaderSize + sizeof(MenuBlock);       // 3380

inline constexpr std::array<uint8_t, kFileHeaderSize> kGeneralHeader{0x41, 0x42, 0x0F, 0x00};
// Written by every save; a header that begins 80h instead of 81h (older files) is read too.
inline constexpr std::array<uint8_t, kFileHeaderSize> kMenuHeader{0x81, 0x84, 0x1E, 0x00};
inline constexpr uint8_t kOlderMenuHeaderFirst = 0x80;

// Whether `file` begins with a header the reader accepts.
bool IsGeneralHeader(std::span<const uint8_t> file);
bool IsMenuHeader(std::span<const uint8_t> file);

// With an accepted header, takes the file's bytes after it into the block, as far as they go
// (a short file leaves the rest of the block as it was, bytes past the block are ignored) and
// answers true; any other file leaves the block untouched and answers false.
bool DecodeGeneralFile(std::span<const uint8_t> file, GeneralBlock& block);
bool DecodeMenuFile(std::span<const uint8_t> file, MenuBlock& block);

// The whole file as a save writes it: the header, then the block's bytes unchanged.
std::array<uint8_t, kGeneralFileSize> EncodeGeneralFile(const GeneralBlock& block);
std::array<uint8_t, kMenuFileSize> EncodeMenuFile(const MenuBlock& block);

} // namespace shell
