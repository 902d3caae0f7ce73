// help_page_program: a small program for the end-to-end tests. It runs a machine on the
// terminal host with the drives of the environment (M: is $OMBRELIN_HOME), opens the help
// viewer on M:\OMBRELIN.HLP at the topic given as its argument, and ends when the viewer closes.
#include <cstdlib>

#include "help/format/help_format.h"
#include "help/help_viewer.h"
#include "help/help_window.h"
#include "host/posix/dos_config_posix.h"
#include "host/terminal/terminal_host.h"
#include "machine/machine.h"
#include "ui/toolkit.h"

int main(int argc, char** argv) {
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, machine::MachineOptions{}, host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    ui::ToolkitScope toolkit(pc);
    ui::ToolkitSetUp();
    help::HelpViewerScope viewer;
    help::SetHelpFile("M:\\OMBRELIN.HLP", help::kHelpHeaderSize, help::kHelpFileIdentifier);
    help::ShowHelp(static_cast<uint8_t>(argc > 1 ? std::atoi(argv[1]) : 0));
    pc.Exit(0);
}
