// menu: the session the user starts by typing "Menu": the menu, then the batch file it leaves,
// again and again, until the user quits.
#include <cstring>
#include <string>

#include "launcher/console.h"
#include "launcher/session.h"

namespace {

constexpr char kUsage[] = "Usage: menu  (starts an Ombrelin session; it takes no arguments)\n";

} // namespace

int main(int argc, char** argv) {
    launcher::TerminalConsole console;
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0;
        if (help) {
            console.Write(kUsage);
            return 0;
        }
        console.Report(std::string(kUsage, sizeof kUsage - 2));
        return 2;
    }
    return launcher::RunSession(console, launcher::SessionSetupFromEnvironment(), std::nullopt);
}
