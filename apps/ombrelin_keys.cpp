// ombrelin-keys: the key and mouse test screen in this terminal.
#include <optional>
#include <span>

#include "gnu_options.h"
#include "host/posix/dos_config_posix.h"
#include "host/terminal/terminal_host.h"
#include "host_options.h"
#include "keytest/key_test_screen.h"
#include "machine/machine.h"

namespace {

constexpr char kUsage[] =
    "Usage: ombrelin-keys\n"
    "       ombrelin-keys --help | --version\n"
    "Shows, live, each key and mouse event this terminal delivers as the Ombrelin menu sees\n"
    "it: the key code, its ASCII and scan code, the shift flags and the mouse state.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "See also ombrelin-keys(1).\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before the host exists, so --help and --version work without a terminal. Arguments
    // that do not start with "--" are ignored here.
    const std::span<char* const> options = apps::ArgumentsOf(argc, argv);
    if (const std::optional<int> status =
            apps::AnswerGnuOptions(options, {"ombrelin-keys", kUsage})) {
        return *status;
    }
    // Host, machine and scope are built in this order, each from the one before, and destroyed in
    // reverse.
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, apps::MachineOptionsFromEnvironment("OMBRELIN.EXE"),
                        host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    // Takes no machine as an argument, so the scope above has to be in place first. When it
    // returns, main() ends with status 0.
    keytest::KeyTestMain();
}
