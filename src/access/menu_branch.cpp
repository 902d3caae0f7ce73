/*
 * Finds the menu files that belong to a sub-menu and deletes them. A MenuId is read as a path: the
 * characters before its first '0' are the letters chosen on the way down, so menus of one branch
 * share a prefix. DeleteMenuBranch searches the program directory, turns each file name into an id
 * with MenuIdOfFileName, keeps those InBranch accepts and hands them to DeleteMenuFile. The branch
 * is known from the file names alone; no menu file is opened.
 */
#include "access/menu_branch.h"

#include <vector>

#include "machine/dos/dos.h"
#include "machine/machine.h"

namespace access_control {
namespace {

constexpr size_t kIdLength = 4;
constexpr std::string_view kFilePrefix = "MENU";
constexpr std::string_view kFileSuffix = ".DAT";
// Hidden menu files are found too; directories, system files and labels never are.
constexpr uint8_t kSearchMask = machine::kAttrHidden;
constexpr uint8_t kNotAFile = machine::kAttrDirectory | machine::kAttrVolumeLabel;

bool IsMenuLetter(char ch) { return ch >= 'A' && ch <= 'U'; }

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Deletes one stored menu file: its attributes go first, since DOS deletes no read-only file,
// and come back when the delete fails.
bool DeleteMenuFile(machine::Dos& dos, const std::string& path) {
    uint8_t attributes = 0;
    // Nothing has been changed yet at this point, so a failure here has no attributes to put back.
    if (dos.GetAttributes(path, attributes) != machine::kDosOk || (attributes & kNotAFile) != 0) {
        return false;
    }
    dos.SetAttributes(path, machine::kAttrArchive);
    if (dos.Delete(path) == machine::kDosOk) {
        return true;
    }
    // The mask keeps only the bits that may be set, out of all those that were read.
    dos.SetAttributes(path, static_cast<uint8_t>(attributes & machine::kAttrSettable));
    return false;
}

} // namespace

// "0000" and "ABC0" pass. "A0B0" fails because a letter follows a '0', and "ab00" because lower
// case is not accepted.
bool IsMenuId(std::string_view id) {
    if (id.size() != kIdLength) {
        return false;
    }
    bool zero_seen = false;
    for (const char ch : id) {
        if (ch == '0') {
            zero_seen = true;
        } else if (zero_seen || !IsMenuLetter(ch)) {
            return false;
        }
    }
    return true;
}

// "0000" gives 0 and "AB00" gives 2; "ABCD" has no '0' and gives 4.
int MenuIdDepth(std::string_view id) {
    const size_t zero = id.find('0');
    return zero == std::string_view::npos ? kDeepestMenu : static_cast<int>(zero);
}

std::optional<std::string> SubMenuId(std::string_view parent, int index) {
    if (!IsMenuId(parent) || index < 0 || index >= shell::kCommandCount) {
        return std::nullopt;
    }
    const int depth = MenuIdDepth(parent);
    if (depth >= kDeepestMenu) {
        return std::nullopt;
    }
    std::string id(parent);
    // The depth is also the position of the first '0', the place for the next letter: parent
    // "AB00" with index 2 has depth 2 and becomes "ABC0".
    id[static_cast<size_t>(depth)] = static_cast<char>('A' + index);
    return id;
}

bool InBranch(std::string_view id, std::string_view branch) {
    if (!IsMenuId(id) || !IsMenuId(branch)) {
        return false;
    }
    // For branch "AB00" the depth is 2: "ABC0" is as deep or deeper and shares "AB", so it
    // belongs; "A000" is too shallow and "AC00" differs in its second letter.
    const int depth = MenuIdDepth(branch);
    // The main menu heads no branch: deleting it would take the whole tree.
    return depth > 0 && MenuIdDepth(id) >= depth &&
           id.substr(0, static_cast<size_t>(depth)) == branch.substr(0, static_cast<size_t>(depth));
}

std::optional<std::string> MenuIdOfFileName(std::string_view name) {
    // The name must have exactly 4 + 4 + 4 = 12 characters, so the prefix, id and suffix cannot
    // overlap and the id can be cut out by position: "menuab00.dat" gives "AB00".
    if (name.size() != kFilePrefix.size() + kIdLength + kFileSuffix.size()) {
        return std::nullopt;
    }
    std::string upper(name);
    for (char& ch : upper) {
        ch = Upper(ch);
    }
    const std::string_view view(upper);
    if (!view.starts_with(kFilePrefix) || !view.ends_with(kFileSuffix)) {
        return std::nullopt;
    }
    std::string id(view.substr(kFilePrefix.size(), kIdLength));
    if (!IsMenuId(id)) {
        return std::nullopt;
    }
    return id;
}

BranchDeletion DeleteMenuBranch(const shell::MenuState& state, std::string_view branch) {
    machine::Dos& dos = machine::Pc().DosServices();
    // File names are appended to this directly, so programDir has to end with its own separator.
    const std::string directory(state.programDir.View());

    // The whole list first, so that deleting does not disturb the search.
    std::vector<std::string> names;
    machine::FindRecord record;
    for (machine::DosError found = dos.FindFirst(directory + "MENU????.DAT", kSearchMask, record);
         found == machine::kDosOk; found = dos.FindNext(record)) {
        if ((record.attribute & kNotAFile) != 0) {
            continue;
        }
        // The pattern's question marks let through names that are no menu's, such as MENUXY12.DAT;
        // those give no id and are left alone.
        const std::optional<std::string> id = MenuIdOfFileName(record.name);
        if (id && InBranch(*id, branch)) {
            names.push_back(record.name);
        }
    }

    BranchDeletion result;
    // One failure does not stop the rest. When no file matched, or the branch id was malformed,
    // both counts stay 0.
    for (const std::string& name : names) {
        if (DeleteMenuFile(dos, directory + name)) {
            ++result.deleted;
        } else {
            ++result.kept;
        }
    }
    return result;
}

} // namespace access_control
