// ombrelin: the menu, in this terminal.
#include <string>
#include <vector>

#include "host/posix/dos_config_posix.h"
#include "host/terminal/terminal_host.h"
#include "host_options.h"
#include "launcher/direct_start.h"
#include "machine/cp437.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    launcher::JoinSession(argc, argv);
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, apps::MachineOptionsFromEnvironment("OMBRELIN.EXE"),
                        host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.push_back(machine::Utf8ToCp437(argv[i]));
    }
    shell::OmbrelinMain(args);
}
