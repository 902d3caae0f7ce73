// screen_painter: a small program for the end-to-end tests and benchmarks. It runs a machine
// on the terminal host, paints the seeded sequence of paint_sequence.h into video memory with a
// keyboard poll between batches, puts the cursor where it is told, and then ends as asked:
//
//   --seed=N --writes=N --cursor=ROW,COLUMN (0-based)
//   --end=exit0     wait for a key, end with status 0
//   --end=exit255   wait for a key, end with status 255 (as after a fatal error)
//   --end=return    wait for a key, return from main (the host's destructor restores)
//   --end=segv      wait for a key, then write through a null pointer
//   --end=wait      poll the keyboard for ever (for signals, and the idle benchmark)
//   --end=echo      show each key typed in the top-left cell ("q" ends with status 0)
//   --end=child --child=COMMAND   wait for a key, run COMMAND with /bin/sh -c, wait for a key,
//                                 end with status 0
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/terminal/terminal_host.h"
#include "machine/bios.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "paint_sequence.h"

namespace {

struct PainterOptions {
    uint32_t seed = 1;
    int writes = 3000;
    int cursor_row = 20;
    int cursor_column = 10;
    std::string end = "exit0";
    std::string child;
};

PainterOptions ParseArguments(int argc, char** argv) {
    PainterOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const std::string value(equals == std::string_view::npos ? ""
                                                                 : argument.substr(equals + 1));
        if (name == "--seed") {
            options.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "--writes") {
            options.writes = std::atoi(value.c_str());
        } else if (name == "--cursor") {
            std::sscanf(value.c_str(), "%d,%d", &options.cursor_row, &options.cursor_column);
        } else if (name == "--end") {
            options.end = value;
        } else if (name == "--child") {
            options.child = value;
        } else {
            std::fprintf(stderr, "screen_painter: unknown argument %s\n", argv[i]);
            std::exit(2);
        }
    }
    return options;
}

void Paint(machine::Machine& pc, const PainterOptions& options) {
    for (const e2e::PaintBatch& batch : e2e::PaintBatches(options.seed, options.writes)) {
        for (const e2e::PaintWrite& write : batch) {
            pc.PokeWord(machine::kColourTextSegment, write.offset, write.cell);
        }
        pc.PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead);
    }
    pc.BiosSetCursorPosition(static_cast<uint8_t>(options.cursor_row),
                             static_cast<uint8_t>(options.cursor_column));
}

void Echo(machine::Machine& pc) {
    uint16_t count = 0;
    for (;;) {
        const int key = pc.ReadKey();
        if (key == 0) {
            pc.ReadKey(); // the scan code of an extended key
            continue;
        }
        if (key == 'q') {
            pc.Exit(0);
        }
        ++count;
        pc.PokeWord(machine::kColourTextSegment, 0, static_cast<uint16_t>(0x1F00 | key));
        pc.PokeWord(machine::kColourTextSegment, 2,
                    static_cast<uint16_t>(0x1F00 | ('0' + count % 10)));
    }
}

// A real fault, raised by the processor; the undefined-behaviour sanitizer would report the
// write first and spoil the screen that the test looks at.
__attribute__((no_sanitize("undefined"))) void WriteThroughNull() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

int main(int argc, char** argv) {
    const PainterOptions options = ParseArguments(argc, argv);
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, machine::MachineOptions{}, machine::DosConfig{});
    machine::MachineScope scope(pc);
    Paint(pc, options);
    if (options.end == "wait") {
        for (;;) {
            pc.PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead);
        }
    }
    if (options.end == "echo") {
        Echo(pc);
    }
    pc.ReadKey();
    if (options.end == "exit255") {
        pc.Exit(255);
    }
    if (options.end == "segv") {
        WriteThroughNull();
    }
    if (options.end == "child") {
        pc.RunChild(machine::ChildProcess{"/bin/sh", {"-c", options.child}, "/"});
        pc.ReadKey();
    }
    if (options.end == "return") {
        return 0;
    }
    pc.Exit(0);
}
