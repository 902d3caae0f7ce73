// Storing the working copy of Edit a command: the location trimmed and, when it names no
// directory, confirmed by the user; the name and the command line as typed; then the whole
// entry over its slot.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "menu_model/menu_state.h"

namespace config {

// The help page of Edit a command.
inline constexpr uint8_t kEditCommandHelpTopic = 21;
// The help page of the question about a location that does not exist.
inline constexpr uint8_t kMissingLocationHelpTopic = 63;

// `text` without the spaces at its ends.
std::string TrimSpaces(std::string_view text);

// Whether `location` (a DOS path) names a directory that exists. The current drive and
// directory stay as they are: the path is only looked up.
bool DirectoryExists(std::string_view location);

// True when a trimmed location may be stored: it is empty or names a directory, or else the
// user answers Yes to "Continue anyway?".
bool ConfirmLocation(std::string_view location);

// True when every text fits a setting of `capacity` characters. Otherwise it says so (help page
// `helpTopic`) and answers false: cut short, a location or a command line (a path the file
// browser filled in can be longer than a field lets one type) would name another place or
// program.
bool TextsFit(std::initializer_list<std::string_view> texts, size_t capacity, uint8_t helpTopic);

// The typed texts of the three fields.
struct CommandFields {
    std::string name;
    std::string location;
    std::string commandLine;
};

// Puts `fields` into `working` and writes all of it over command `index` of the menu, setting
// menuModified. A location or command line too long for its slot is refused, and a location
// that names no directory is asked about; false, with nothing stored, in either case.
bool StoreCommand(shell::MenuState& state, int index, shell::CommandEntry& working,
                  const CommandFields& fields);

} // namespace config
