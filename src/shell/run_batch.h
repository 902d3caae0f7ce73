// The batch file that runs a command after the menu has ended: the expansion of a command
// line's bracketed placeholders, and the lines of KESTRUN.BAT.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The longest expanded command line, in characters.
inline constexpr size_t kExpandedLimit = 199;
// The line shown above the prompt of a DOS shell: ends with a drawn Enter key.
inline constexpr char kExitHint[] = "Type \"EXIT\" \x11\xC4\xD9 to return to Ombrelin. . .";
// The prompt of a placeholder with no text, "[]".
inline constexpr char kDefaultParameterPrompt[] = "Enter the parameters:";

// Asks one placeholder's answer given its prompt and default; nothing when the user cancels.
using AskParameter =
    std::function<std::optional<std::string>(std::string_view prompt, std::string_view value)>;

// The command line with each placeholder "[prompt=default]" (or a "[" to the end) replaced by a
// blank, the answer and a blank. An answer that would take the line to 200 characters or more
// is dropped (its blanks stay). Nothing when any prompt is cancelled.
std::optional<std::string> ExpandCommandLine(std::string_view commandLine, const AskParameter& ask);

// What goes into KESTRUN.BAT.
struct RunBatch {
    std::string comspec;      // the command interpreter, "" when COMSPEC is not set
    bool dosShell = false;    // an interactive interpreter instead of a command
    std::string location;     // the command's directory; "" for none
    std::string commandLine;  // expanded
    bool pause = false;       // a Pause line after the command
    bool returnLines = false; // back to the program directory and the menu
    std::string programDir;   // with its trailing backslash
    std::string menuToken;    // of the menu shown
};

// The file's bytes: CR LF between lines, none after the last.
std::string RunBatchText(const RunBatch& batch);

} // namespace shell
