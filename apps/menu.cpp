// menu: the session the user starts by typing "Menu": the menu, then the batch file it leaves,
// again and again, until the user quits. A menu token (what the last line of a batch file
// names) starts it at that menu; the menu started by hand passes its own on.
#include <cstring>
#include <optional>
#include <string>

#include "launcher/console.h"
#include "launcher/session.h"

namespace {

constexpr char kUsage[] =
    "Usage: menu [TOKEN]  (starts an Ombrelin session, at the menu that TOKEN names)\n";

} // namespace

int main(int argc, char** argv) {
    launcher::TerminalConsole console;
    std::optional<std::string> token;
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0 ||
                          std::strchr(argv[1], '?') != nullptr;
        if (help) {
            console.Write(kUsage);
            return 0;
        }
        if (argc > 2 || argv[1][0] == '-') {
            console.Report(std::string(kUsage, sizeof kUsage - 2));
            return 2;
        }
        token = argv[1];
    }
    return launcher::RunSession(console, launcher::SessionSetupFromEnvironment(), token);
}
