#include "menu_model/menu_file_format.h"

#include <algorithm>

namespace shell {
namespace {

// Copies the bytes after the header into `block`, as far as the file goes.
template <typename Block> void TakeBlock(std::span<const uint8_t> file, Block& block) {
    const std::span<uint8_t, sizeof(Block)> bytes = RecordBytes(block);
    const std::span<const uint8_t> body = file.subspan(kFileHeaderSize);
    std::copy_n(body.begin(), std::min(body.size(), bytes.size()), bytes.begin());
}

template <typename Block, size_t FileSize>
std::array<uint8_t, FileSize> Encode(const std::array<uint8_t, kFileHeaderSize>& header,
                                     const Block& block) {
    static_assert(FileSize == kFileHeaderSize + sizeof(Block));
    std::array<uint8_t, FileSize> file{};
    std::copy(header.begin(), header.end(), file.begin());
    const std::span<const uint8_t, sizeof(Block)> bytes = RecordBytes(block);
    std::copy(bytes.begin(), bytes.end(), file.begin() + kFileHeaderSize);
    return file;
}

} // namespace

bool IsGeneralHeader(std::span<const uint8_t> file) {
    return file.size() >= kFileHeaderSize &&
           std::equal(kGeneralHeader.begin(), kGeneralHeader.end(), file.begin());
}

bool IsMenuHeader(std::span<const uint8_t> file) {
    if (file.size() < kFileHeaderSize) {
        return false;
    }
    const bool first_ok = file[0] == kMenuHeader[0] || file[0] == kOlderMenuHeaderFirst;
    return first_ok && std::equal(kMenuHeader.begin() + 1, kMenuHeader.end(), file.begin() + 1);
}

bool DecodeGeneralFile(std::span<const uint8_t> file, GeneralBlock& block) {
    if (!IsGeneralHeader(file)) {
        return false;
    }
    TakeBlock(file, block);
    return true;
}

bool DecodeMenuFile(std::span<const uint8_t> file, MenuBlock& block) {
    if (!IsMenuHeader(file)) {
        return false;
    }
    TakeBlock(file, block);
    return true;
}

std::array<uint8_t, kGeneralFileSize> EncodeGeneralFile(const GeneralBlock& block) {
    return Encode<GeneralBlock, kGeneralFileSize>(kGeneralHeader, block);
}

std::array<uint8_t, kMenuFileSize> EncodeMenuFile(const MenuBlock& block) {
    return Encode<MenuBlock, kMenuFileSize>(kMenuHeader, block);
}

} // namespace shell
