// console_printer: a small program for the end-to-end tests. It runs a machine on the terminal
// host, starts as the menu does (the mouse driver's pointer shown and the driver reset, the
// fine tick read), writes its usage text with the console in bright white, and then:
//
//   --then=exit   ends with status 0 (the screen is never taken)
//   --then=key    waits for a key, which takes the screen, and ends with status 0
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/terminal/terminal_host.h"
#include "machine/bios.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"

int main(int argc, char** argv) {
    const std::string_view then = argc > 1 ? std::string_view(argv[1]) : "--then=exit";
    if (then != "--then=exit" && then != "--then=key") {
        std::fprintf(stderr, "console_printer: unknown argument %s\n", argv[1]);
        return 2;
    }
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, machine::MachineOptions{}, machine::DosConfig{});
    machine::MachineScope scope(pc);
    for (const uint16_t function : {machine::kMouseShowPointer, machine::kMouseReset}) {
        machine::MouseRegisters registers{function};
        pc.MouseInterrupt(registers);
    }
    pc.PeekByte(machine::kBiosDataSegment, machine::kBdaFineTick);
    pc.Con().SetTextAttr(0x0F);
    pc.Con().Printf("\n\rTo run Ombrelin, type \"Menu\".\n\n\r");
    if (then == "--then=key") {
        pc.ReadKey();
    }
    pc.Exit(0);
}
