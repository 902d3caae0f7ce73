/*
 * Moves a MenuTree between memory and a program directory. Reading empties the tree, takes
 * GENERAL.DAT if it exists, then scans for menu files and decodes each into the tree; writing
 * encodes the menus and then the general block. TreePaths fixes the order of the files, and
 * WriteTree relies on it to pair blocks with paths. Both directions stop at the first fault and
 * undo nothing: menus already read stay in the tree, and files already written stay written.
 */
#include "menus_text/tree_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "menu_model/data_file_io.h"
#include "menu_model/file_errors.h"
#include "menu_model/menu_file_format.h"
#include "menu_model/menu_state.h"
#include "menus_text/record_layout.h"

namespace menus_text {
namespace {

constexpr char kGeneralFileName[] = "GENERAL.DAT";
// A DOS search leaves out hidden and system files unless the mask asks for them, and saved menu
// files are hidden. Directories are not asked for.
constexpr uint8_t kSearchMask =
    machine::kAttrReadOnly | machine::kAttrHidden | machine::kAttrSystem | machine::kAttrArchive;

bool IsMissing(machine::DosError error) {
    return error == machine::kDosFileNotFound || error == machine::kDosPathNotFound;
}

std::string Reason(machine::DosError error) { return std::string(shell::FileErrorReason(error)); }

// The whole file, up to `limit` bytes and one more (so that a longer file shows).
machine::DosError ReadWhole(machine::Dos& dos, const std::string& path, size_t limit,
                            std::vector<uint8_t>& bytes) {
    bytes.assign(limit + 1, 0);
    size_t size = 0;
    const machine::DosError error = shell::ReadDataFile(dos, path, bytes, size);
    // Done on failure too; the size starts at 0, so a read that reports no bytes leaves the vector
    // empty and not full of zeroes.
    bytes.resize(size);
    return error;
}

// The identifiers of the menu files in the directory, sorted.
std::vector<std::string> MenuIds(machine::Dos& dos, std::string_view program_dir) {
    std::vector<std::string> ids;
    machine::FindRecord record;
    // The directory is joined on as it stands, which is why it must end in a backslash.
    const std::string pattern = std::string(program_dir) + "MENU????.DAT";
    for (machine::DosError error = dos.FindFirst(pattern, kSearchMask, record);
         error == machine::kDosOk; error = dos.FindNext(record)) {
        std::string name = record.name;
        // The tests below know capitals only, so the name is raised first.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return static_cast<char>(std::toupper(c)); });
        // In DOS a "?" at the end of a name also matches nothing, so the pattern can find
        // "MENU1.DAT" as well. The length settles it: 4 for "MENU", 4 for the identifier and 4 for
        // ".DAT" make 12. "MENU0A0B.DAT" passes and gives "0A0B".
        if (name.size() == 12 && name.starts_with("MENU") && name.ends_with(".DAT") &&
            IsMenuId(name.substr(4, 4))) {
            ids.push_back(name.substr(4, 4));
        }
    }
    // The search gives no promised order. Sorting puts "0000" first, since '0' comes before the
    // letters, and brings equal identifiers together, which std::unique needs because it drops
    // only neighbours.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Appends the menu only once it has decoded, so a fault adds nothing to the tree. A missing file
// is a fault here, unlike a missing GENERAL.DAT.
std::optional<FileFault> ReadMenuFile(machine::Dos& dos, std::string_view program_dir,
                                      const std::string& id, MenuTree& tree) {
    const std::string path = std::string(program_dir) + MenuFileName(id);
    std::vector<uint8_t> bytes;
    if (const machine::DosError error = ReadWhole(dos, path, shell::kMenuFileSize, bytes);
        error != machine::kDosOk) {
        return FileFault{path, Reason(error)};
    }
    // A short file fills the block as far as it goes, over a new file's values.
    MenuRecord menu{id, BaseMenu(shell::kVideoColor, shell::kStyleButton)};
    if (!shell::DecodeMenuFile(bytes, menu.block)) {
        return FileFault{path, "not a menu file"};
    }
    tree.menus.push_back(menu);
    return std::nullopt;
}

} // namespace

std::optional<FileFault> ReadTree(machine::Dos& dos, std::string_view program_dir,
                                  const std::optional<std::string>& only_id, MenuTree& tree) {
    tree = MenuTree{};
    if (only_id) {
        return ReadMenuFile(dos, program_dir, *only_id, tree);
    }
    const std::string general_path = std::string(program_dir) + kGeneralFileName;
    std::vector<uint8_t> bytes;
    const machine::DosError error = ReadWhole(dos, general_path, shell::kGeneralFileSize, bytes);
    if (error == machine::kDosOk) {
        // Decoded into a local block, so that tree.general stays empty if the file is rejected. It
        // starts from zeroes, while a menu block starts from BaseMenu.
        shell::GeneralBlock general{};
        if (!shell::DecodeGeneralFile(bytes, general)) {
            return FileFault{general_path, "not a settings file"};
        }
        tree.general = general;
    } else if (!IsMissing(error)) {
        return FileFault{general_path, Reason(error)};
    }
    for (const std::string& id : MenuIds(dos, program_dir)) {
        if (std::optional<FileFault> fault = ReadMenuFile(dos, program_dir, id, tree)) {
            return fault;
        }
    }
    return std::nullopt;
}

std::vector<std::string> TreePaths(std::string_view program_dir, const MenuTree& tree) {
    std::vector<std::string> paths;
    for (const MenuRecord& menu : tree.menus) {
        paths.push_back(std::string(program_dir) + MenuFileName(menu.id));
    }
    // Last on purpose: menu i is at paths[i], and the general block, when there is one, is at
    // paths.back().
    if (tree.general) {
        paths.push_back(std::string(program_dir) + kGeneralFileName);
    }
    return paths;
}

std::optional<FileFault> WriteTree(machine::Dos& dos, std::string_view program_dir,
                                   const MenuTree& tree) {
    const std::vector<std::string> paths = TreePaths(program_dir, tree);
    for (size_t i = 0; i < tree.menus.size(); ++i) {
        const auto file = shell::EncodeMenuFile(tree.menus[i].block);
        if (const machine::DosError error = shell::WriteDataFile(dos, paths[i], file);
            error != machine::kDosOk) {
            return FileFault{paths[i], Reason(error)};
        }
    }
    if (tree.general) {
        const auto file = shell::EncodeGeneralFile(*tree.general);
        // With three menus and a general block, the menus took paths[0] to paths[2] and back() is
        // paths[3]. The list cannot be empty here, because tree.general has put its own path in
        // it.
        if (const machine::DosError error = shell::WriteDataFile(dos, paths.back(), file);
            error != machine::kDosOk) {
            return FileFault{paths.back(), Reason(error)};
        }
    }
    return std::nullopt;
}

} // namespace menus_text
