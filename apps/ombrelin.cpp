// ombrelin: the menu, in this terminal.
#include <unistd.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gnu_options.h"

#include "host/offscreen/plain_text_host.h"
#include "host/posix/dos_config_posix.h"
#include "host/terminal/terminal_host.h"
#include "host_options.h"
#include "launcher/direct_start.h"
#include "launcher/held_wait.h"
#include "machine/cp437.h"
#include "machine/dos/drive_table.h"
#include "shell/startup.h"

namespace {

constexpr char kUsage[] =
    "Usage: ombrelin [TOKEN | /?]\n"
    "       ombrelin --help | --version\n"
    "The Ombrelin menu shell in this terminal. Started by hand it runs inside a session of its\n"
    "own (the `menu` program beside it), which runs the commands chosen in the menu.\n"
    "TOKEN starts at the menu it names.\n"
    "\n"
    "  /?         show the short usage screen and end\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "The menus live in $OMBRELIN_HOME, else $XDG_DATA_HOME/ombrelin, else\n"
    "~/.local/share/ombrelin. F1 in the menu opens the full manual; see also ombrelin(1).\n";

// The usage argument (a first argument holding "?") needs no terminal: when standard output is
// a file or a pipe the text goes there as plain text, and the program ends with status 0.
void PrintUsageWithoutTerminal(int argc, char** argv) {
    if (argc < 2 || std::strchr(argv[1], '?') == nullptr || isatty(STDOUT_FILENO) == 1) {
        return;
    }
    host::offscreen::PlainTextHost host(STDOUT_FILENO);
    machine::MachineOptions options = apps::MachineOptionsFromEnvironment("OMBRELIN.EXE");
    options.mouse_present = false;
    machine::Machine pc(host, options, machine::DosConfig{});
    machine::MachineScope machine_scope(pc);
    shell::OmbrelinMain({machine::Utf8ToCp437(argv[0]), machine::Utf8ToCp437(argv[1])});
}

} // namespace

int main(int argc, char** argv) {
    // Started ahead by the session, the menu waits here for the command before it to end.
    const launcher::HeldStart held = launcher::AwaitGoIfHeld();
    const std::span<char* const> options = apps::ArgumentsOf(argc, argv);
    if (const std::optional<int> status = apps::AnswerGnuOptions(options, {"ombrelin", kUsage})) {
        return *status;
    }
    PrintUsageWithoutTerminal(argc, argv);
    launcher::JoinSession(argc, argv);
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, apps::MachineOptionsFromEnvironment("OMBRELIN.EXE"),
                        host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    std::vector<std::string> args;
    args.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        args.push_back(machine::Utf8ToCp437(argv[i]));
    }
    if (held.held) {
        args.resize(1);
        if (held.token) {
            args.push_back(machine::Utf8ToCp437(*held.token));
        }
    }
    shell::OmbrelinMain(args);
}
