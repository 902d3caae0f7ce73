// menu: the session the user starts by typing "Menu": the menu, then the batch file it leaves,
// again and again, until the user quits. A menu token (what the last line of a batch file
// names) starts it at that menu; the menu started by hand passes its own on.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "gnu_options.h"
#include "host/console/terminal_console.h"
#include "launcher/session.h"

namespace {

constexpr char kShortUsage[] =
    "Usage: menu [TOKEN]  (starts an Ombrelin session, at the menu that TOKEN names)\n";

constexpr char kUsage[] =
    "Usage: menu [TOKEN]\n"
    "       menu --help | --version\n"
    "Starts an Ombrelin session in this terminal: the menu, then each command it leaves,\n"
    "until the menu is quit. TOKEN starts at the menu it names (the menu passes it on).\n"
    "\n"
    "  /?, -h, --help  show this text and end\n"
    "  --version       show the version and end\n"
    "\n"
    "The menus live in $OMBRELIN_HOME, else $XDG_DATA_HOME/ombrelin, else\n"
    "~/.local/share/ombrelin. F1 in the menu opens the full manual; see also menu(1).\n";

// The session needs the terminal it runs in; without one it says so, once, and ends.
bool HasTerminal() {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "menu: Ombrelin needs a terminal, and /dev/tty cannot be opened: %s\n",
                     std::strerror(errno));
        return false;
    }
    close(fd);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::span<char* const> args = apps::ArgumentsOf(argc, argv);
    if (const std::optional<int> status = apps::AnswerGnuOptions(args, {"menu", kUsage})) {
        return *status;
    }
    host::console::TerminalConsole console;
    std::optional<std::string> token;
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "-h") == 0 || std::strchr(argv[1], '?') != nullptr;
        if (help) {
            console.Write(kShortUsage);
            return 0;
        }
        if (argc > 2 || argv[1][0] == '-') {
            console.Report(std::string(kShortUsage, sizeof kShortUsage - 2));
            return 2;
        }
        token = argv[1];
    }
    if (!HasTerminal()) {
        return 1;
    }
    return launcher::RunSession(console, launcher::SessionSetupFromEnvironment(), token);
}
