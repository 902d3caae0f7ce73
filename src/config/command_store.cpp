#include "config/command_store.h"

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "ui/message_box.h"

namespace config {

std::string TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool DirectoryExists(std::string_view location) {
    // Get-attributes finds a directory, a drive's root included, without making it current; a
    // drive the table lacks, a device name or a file answers no.
    uint8_t attributes = 0;
    return machine::Pc().DosServices().GetAttributes(location, attributes) == machine::kDosOk &&
           (attributes & machine::kAttrDirectory) != 0;
}

bool StoreCommand(shell::MenuState& state, int index, shell::CommandEntry& working,
                  const CommandFields& fields) {
    const std::string location = TrimSpaces(fields.location);
    if (!location.empty() && !DirectoryExists(location) &&
        ui::QuestionBox("The location of the file does not exist...", "Continue anyway?",
                        kMissingLocationHelpTopic, ui::kBoxWarning) != ui::kAnswerYes) {
        return false;
    }
    working.location.Set(location);
    working.name.Set(fields.name);
    working.commandLine.Set(fields.commandLine);
    state.menu.commands[static_cast<size_t>(index)] = working;
    state.menuModified = 1;
    return true;
}

} // namespace config
