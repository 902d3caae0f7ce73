// Storing the working copy of Edit a command: the location trimmed and, when it names no
// directory, confirmed by the user; the name and the command line as typed; then the whole
// entry over its slot.
#pragma once

#include <string>
#include <string_view>

#include "shell/state/menu_state.h"

namespace config {

// The help page of the question about a location that does not exist.
inline constexpr uint8_t kMissingLocationHelpTopic = 63;

// `text` without the spaces at its ends.
std::string TrimSpaces(std::string_view text);

// Whether `location` (a DOS path) names a directory that exists. The current drive and
// directory stay as they are: the path is only looked up.
bool DirectoryExists(std::string_view location);

// The typed texts of the three fields.
struct CommandFields {
    std::string name;
    std::string location;
    std::string commandLine;
};

// Puts `fields` into `working` and writes all of it over command `index` of the menu, setting
// menuModified. A location that names no directory is asked about first; false, with nothing
// stored, when the user does not answer Yes.
bool StoreCommand(shell::MenuState& state, int index, shell::CommandEntry& working,
                  const CommandFields& fields);

} // namespace config
