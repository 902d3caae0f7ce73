/*
 * Checks what was typed for a command and writes it into the menu. StoreCommand trims the
 * location, has TextsFit measure the texts and ConfirmLocation look the directory up, and changes
 * the working entry and the menu slot only after both agree. A refusal therefore leaves both as
 * they were, and the dialog can go on with the typed values.
 */
#include "config/command_store.h"

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "ui/message_box.h"

namespace config {

// Only spaces count, so a tab at an end stays. For "  C:\DOS " first is 2 and last is 7, which
// gives 7 - 2 + 1 = 6 characters.
std::string TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // Text that is empty or all spaces has to leave here: substr would throw if it were given npos
    // as its start.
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

bool ConfirmLocation(std::string_view location) {
    // The tests run from left to right, so the question appears only for a location that is
    // neither empty nor a directory.
    return location.empty() || DirectoryExists(location) ||
           ui::QuestionBox("The location of the file does not exist...", "Continue anyway?",
                           kMissingLocationHelpTopic, ui::kBoxWarning) == ui::kAnswerYes;
}

bool TextsFit(std::initializer_list<std::string_view> texts, size_t capacity, uint8_t helpTopic) {
    // The first text that is too long ends the loop, so one message appears even when both are. A
    // text of exactly `capacity` characters fits.
    for (const std::string_view text : texts) {
        if (text.size() > capacity) {
            ui::MessageBox("The location or the command is too long.", ui::kBoxError, helpTopic);
            return false;
        }
    }
    return true;
}

bool StoreCommand(shell::MenuState& state, int index, shell::CommandEntry& working,
                  const CommandFields& fields) {
    const std::string location = TrimSpaces(fields.location);
    constexpr size_t kCapacity = sizeof(shell::CommandEntry::location) - 1;
    // One limit serves both fields, so their slots must stay the same size.
    static_assert(sizeof(shell::CommandEntry::commandLine) - 1 == kCapacity);
    // Length comes first, so the user is not asked about a location that would be refused anyway.
    // The location is measured trimmed, the command line with its spaces.
    if (!TextsFit({location, fields.commandLine}, kCapacity, kEditCommandHelpTopic) ||
        !ConfirmLocation(location)) {
        return false;
    }
    working.location.Set(location);
    working.name.Set(fields.name);
    working.commandLine.Set(fields.commandLine);
    // The whole entry is copied, so options changed in `working` are stored along with the three
    // texts. `index` is not checked here and must be a valid command number.
    state.menu.commands[static_cast<size_t>(index)] = working;
    state.menuModified = 1;
    return true;
}

} // namespace config
