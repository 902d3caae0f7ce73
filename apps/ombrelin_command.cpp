// ombrelin-command: the command interpreter that COMSPEC names in a menu session. With /C it
// runs one command text (a batch file, or a command for the host shell); alone it gives a
// prompt until EXIT.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "gnu_options.h"

#include "host/console/terminal_console.h"
#include "host/posix/dos_config_posix.h"
#include "launcher/interpreter.h"
#include "launcher/session.h"

namespace {

constexpr char kShortUsage[] =
    "Usage: ombrelin-command [/C COMMAND]  (runs COMMAND or a batch file; alone, a prompt)\n";

constexpr char kUsage[] =
    "Usage: ombrelin-command [/C COMMAND]\n"
    "       ombrelin-command --help | --version\n"
    "The command interpreter of an Ombrelin session (its COMSPEC). With /C it runs COMMAND: a\n"
    "batch file, or a command for /bin/sh in the host directory of the current DOS drive and\n"
    "directory, and ends with its status. Alone it gives a prompt until EXIT.\n"
    "\n"
    "  /C COMMAND  run COMMAND and end\n"
    "  -h, --help  show this text and end\n"
    "  --version   show the version and end\n"
    "\n"
    "See also ombrelin-command(1).\n";

bool IsRunSwitch(const char* arg) {
    return std::strcmp(arg, "/C") == 0 || std::strcmp(arg, "/c") == 0;
}

// The status of this process for the status of the last command.
int ProcessStatus(int status) { return status < 0 ? 127 : status > 255 ? 255 : status; }

} // namespace

int main(int argc, char** argv) {
    const std::span<char* const> options = apps::ArgumentsOf(argc, argv);
    if (const std::optional<int> status =
            apps::AnswerGnuOptions(options, {"ombrelin-command", kUsage})) {
        return *status;
    }
    host::console::TerminalConsole console;
    if (argc > 1 && std::strcmp(argv[1], "-h") == 0) {
        console.Write(kUsage);
        return 0;
    }
    if (argc > 1 && !IsRunSwitch(argv[1])) {
        console.Report(std::string(kShortUsage, sizeof kShortUsage - 2));
        return 2;
    }
    launcher::InterpreterSetup setup;
    setup.config = host::posix::DosConfigFromEnvironment();
    if (const char* comspec = std::getenv("COMSPEC")) {
        setup.comspec = comspec;
    }
    // Run alone (not inside `menu`), an x line starts a session of its own.
    setup.start_session = [&console](const std::string& token) {
        launcher::RunSession(console, launcher::SessionSetupFromEnvironment(), token);
    };
    launcher::Interpreter interpreter(console, std::move(setup));
    if (argc == 1) {
        interpreter.Interactive();
        return 0;
    }
    std::string text;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) {
            text += ' ';
        }
        text += argv[i];
    }
    return ProcessStatus(interpreter.RunCommandText(text, launcher::LineEncoding::Utf8));
}
