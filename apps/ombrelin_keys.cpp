// ombrelin-keys: the key and mouse test screen in this terminal.
#include "host/posix/dos_config_posix.h"
#include "host/terminal/terminal_host.h"
#include "host_options.h"
#include "keytest/key_test_screen.h"
#include "machine/machine.h"

int main() {
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, apps::MachineOptionsFromEnvironment("OMBRELIN.EXE"),
                        host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    keytest::KeyTestMain();
}
