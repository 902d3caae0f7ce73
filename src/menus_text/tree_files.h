// The menu files and GENERAL.DAT of a program directory, read into a tree and written from one
// through the machine's DOS services, as the menu itself reads and writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/dos.h"
#include "menus_text/menu_tree.h"

namespace menus_text {

// A file that could not be read or written: its DOS path and why.
struct FileFault {
    std::string path;
    std::string reason;
};

// Reads GENERAL.DAT (when there is one) and every menu file in `program_dir` (a DOS path ending
// in a backslash), in the order of their identifiers; with `only_id`, that menu alone and no
// general block. A file that is there and cannot be read, or is not such a file, is a fault.
std::optional<FileFault> ReadTree(machine::Dos& dos, std::string_view program_dir,
                                  const std::optional<std::string>& only_id, MenuTree& tree);

// The DOS paths WriteTree writes, in order.
std::vector<std::string> TreePaths(std::string_view program_dir, const MenuTree& tree);

// Writes each menu of the tree, then GENERAL.DAT when the tree has it. Each file is replaced
// whole or not at all, read-only and hidden, the owner's alone, as the menu saves it; the first
// fault stops the writing.
std::optional<FileFault> WriteTree(machine::Dos& dos, std::string_view program_dir,
                                   const MenuTree& tree);

} // namespace menus_text
