// Esc typed while a program draws and waits with the run-time's delay, as the screen savers and
// the menu's timed effects do, reaches the program as Esc: alone, once the decoder's time-out
// has passed during the delay, and also when the terminal sends something of its own right
// after it (the answer to the query that follows each graphics picture, a mouse movement).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/terminal_host.h"
#include "machine/bios.h"
#include "machine/dos/drive_table.h"
#include "machine/machine.h"
#include "pty_host.h"

namespace host::terminal {
namespace {

using test::HostSide;
using test::PtyHost;

struct EscCase {
    const char* label;
    bool graphics;     // video mode 12h, else the colour text mode
    std::string typed; // what the terminal sends
};

const std::vector<EscCase>& Cases() {
    static const std::vector<EscCase> cases = {
        {"graphics, Esc alone", true, "\x1b"},
        {"graphics, Esc and the answer to a picture's query", true, "\x1b\x1b[?62;22c"},
        {"text, Esc alone", false, "\x1b"},
        {"text, Esc and a mouse movement", false, "\x1b\x1b[<35;7;3M"},
    };
    return cases;
}

bool KeyWaiting(machine::Machine& pc) {
    return pc.PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead) !=
           pc.PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardTail);
}

// For each case: draws a step, waits 20 ms, and reads a key when one is waiting, for at most
// 200 passes. The report names each case whose key was not Esc.
std::string RunHost(HostSide& side) {
    TerminalOptions options;
    options.term = "xterm-256color";
    options.colours = ColourDepth::TrueColour;
    TerminalHost host(options);
    machine::Machine pc(host, {}, machine::DosConfig{});
    std::string report;
    for (const EscCase& c : Cases()) {
        pc.BiosSetVideoMode(c.graphics ? machine::kVideoModeVgaGraphics
                                       : machine::kVideoModeColourText);
        pc.Present();
        side.Reached(); // the terminal types now
        int key = -1;
        for (int pass = 0; pass < 200 && key < 0; ++pass) {
            if (c.graphics) {
                uint8_t* pixel = pc.Graphics().Pixels() + pass;
                *pixel = static_cast<uint8_t>(*pixel + 1);
                pc.Graphics().Drawn();
            } else {
                pc.PokeByte(machine::kColourTextSegment, 0, static_cast<uint8_t>('0' + pass % 10));
            }
            pc.Delay(20);
            if (KeyWaiting(pc)) {
                key = pc.ReadKey();
            }
        }
        if (key != 27) {
            report += std::string(c.label) + ": key " + std::to_string(key) + "\n";
        }
        while (KeyWaiting(pc)) {
            pc.ReadKey();
        }
    }
    return report;
}

TEST(EscapeInDelayTest, EscReachesAProgramThatDrawsAndWaits) {
    PtyHost run(80, 25, RunHost);
    ASSERT_TRUE(run.Started());
    for (const EscCase& c : Cases()) {
        ASSERT_TRUE(run.AwaitHost()) << c.label;
        ASSERT_TRUE(run.Type(c.typed)) << c.label;
        run.Go();
    }
    EXPECT_EQ(run.Finish(), "");
}

} // namespace
} // namespace host::terminal
