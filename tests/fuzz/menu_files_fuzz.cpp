// Fuzzes the reading of GENERAL.DAT and of a menu file: any bytes are taken as either, never a
// crash. A refused file leaves the block alone; an accepted file's bytes come back unchanged out
// of a save (a short one over the part of the block it filled); the strings of a damaged block
// read within their fields.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "menu_model/menu_file_format.h"
#include "menu_model/menu_records.h"

namespace {

// The bytes of `file` past the header equal the saved file's, as far as the file goes.
template <size_t N>
bool SavedAsRead(std::span<const uint8_t> file, const std::array<uint8_t, N>& saved) {
    const size_t length = std::min(file.size(), N);
    return std::equal(file.begin() + shell::kFileHeaderSize, file.begin() + length,
                      saved.begin() + shell::kFileHeaderSize);
}

// A refused file leaves the block as it was (here: all zeros).
template <typename Block> bool Untouched(const Block& block) {
    const auto bytes = shell::RecordBytes(block);
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

void ReadStrings(const shell::MenuBlock& menu) {
    size_t total = menu.title.View().size();
    for (const auto& line : menu.messageLines) {
        total += line.View().size();
    }
    for (const shell::CommandEntry& command : menu.commands) {
        total += command.name.View().size() + command.location.View().size() +
                 command.commandLine.View().size();
    }
    if (total > sizeof(menu)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);

    shell::GeneralBlock general{};
    if (shell::DecodeGeneralFile(file, general)) {
        if (!SavedAsRead(file, shell::EncodeGeneralFile(general))) {
            std::abort();
        }
        if (general.saverText1.View().size() > 46 || general.saverText2.View().size() > 46) {
            std::abort();
        }
    } else if (!Untouched(general)) {
        std::abort();
    }

    shell::MenuBlock menu{};
    if (shell::DecodeMenuFile(file, menu)) {
        if (!SavedAsRead(file, shell::EncodeMenuFile(menu))) {
            std::abort();
        }
        ReadStrings(menu);
    } else if (!Untouched(menu)) {
        std::abort();
    }
    return 0;
}
