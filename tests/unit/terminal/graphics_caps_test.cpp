// How pictures are shown, from the terminal's replies to the probes and the environment: kitty
// graphics first, then sixel, then cells; cells inside tmux and GNU screen, on the Linux
// console, and where the cell's pixel size is unknown; OMBRELIN_GRAPHICS overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/graphics_caps.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/terminal_caps.h"
#include "host/terminal/terminal_modes.h"

namespace host::terminal {
namespace {

// A device attributes answer: the first parameter is the terminal's class, the rest are its
// features, and a 4 among the features means sixel. kPlainDa is the same kind of answer without
// the 4.
constexpr const char* kSixelDa = "\x1b[?63;1;2;4;6;9;15;22c";
constexpr const char* kPlainDa = "\x1b[?62;22c";
// Height comes before width: this cell is 16 pixels high and 8 wide.
constexpr const char* kCell = "\x1b[6;16;8t";
// The answer to a kitty graphics query, closed by ESC \. The text after the semicolon decides: OK
// selects kitty, while an error leaves the choice to what the other replies say.
constexpr const char* kKittyOk = "\x1b_Gi=31;OK\x1b\\";
constexpr const char* kKittyError = "\x1b_Gi=31;ENOTSUPPORTED:unknown format\x1b\\";

// The caps after the terminal answered `replies` (all of them in one read).
TerminalCaps Answered(const TerminalOptions& options, bool console, const std::string& replies) {
    // The options and the console flag give the starting caps; the replies are then applied on
    // top, in the order they came.
    TerminalCaps caps = DetectCaps(options, console);
    InputDecoder decoder;
    std::vector<TerminalEvent> events;
    // One feed at time 0 is enough because each reply used here is complete, so nothing has to be
    // settled by the decoder's time-out. With no bytes there are no events, and the caps stay as
    // detected, as when a terminal never answers.
    decoder.Feed(replies, 0, events);
    for (const TerminalEvent& event : events) {
        if (event.kind == TerminalEvent::Kind::Reply) {
            ApplyProbeReply(caps, event.reply);
        }
    }
    return caps;
}

TEST(GraphicsCapsTest, TheRepliesAndTheEnvironmentChooseTheWay) {
    struct Case {
        const char* name;
        std::string replies;
        std::string graphics; // OMBRELIN_GRAPHICS
        std::string term;
        std::string tmux;
        std::string sty;
        bool console;
        GraphicsMode expected;
    };
    // Both parts are needed for an unforced sixel choice: the 4 alone, without a cell size, gives
    // cells, and so does the cell size alone.
    const std::string sixel = std::string(kCell) + kSixelDa;
    // The class case puts the 4 first, where it is not a feature. An override is read without
    // regard to case ("CELLS") and ignored when unknown ("ascii" still ends at sixel). It beats
    // tmux, and forced kitty needs neither a kitty reply nor a cell size, but the Linux console
    // beats even forced sixel.
    const std::vector<Case> cases = {
        {"DA1 with 4", sixel, "", "xterm", "", "", false, GraphicsMode::Sixel},
        {"DA1 without 4", std::string(kCell) + kPlainDa, "", "xterm", "", "", false,
         GraphicsMode::Cells},
        {"4 only as the class", std::string(kCell) + "\x1b[?4;6c", "", "xterm", "", "", false,
         GraphicsMode::Cells},
        {"kitty OK", std::string(kKittyOk) + kCell + kPlainDa, "", "xterm-kitty", "", "", false,
         GraphicsMode::Kitty},
        {"kitty OK before sixel", std::string(kKittyOk) + sixel, "", "xterm", "", "", false,
         GraphicsMode::Kitty},
        {"kitty error", std::string(kKittyError) + sixel, "", "xterm", "", "", false,
         GraphicsMode::Sixel},
        {"no cell size", kSixelDa, "", "xterm", "", "", false, GraphicsMode::Cells},
        {"no reply at all (time-out)", "", "", "xterm", "", "", false, GraphicsMode::Cells},
        {"cell size, then silence", kCell, "", "xterm", "", "", false, GraphicsMode::Cells},
        {"tmux", sixel, "", "xterm", "/tmp/tmux-0/default,1,0", "", false, GraphicsMode::Cells},
        {"TERM screen", sixel, "", "screen-256color", "", "", false, GraphicsMode::Cells},
        {"TERM tmux", sixel, "", "tmux-256color", "", "", false, GraphicsMode::Cells},
        {"GNU screen", sixel, "", "xterm", "", "1234.pts-0.host", false, GraphicsMode::Cells},
        {"forced sixel in tmux", sixel, "sixel", "tmux-256color", "x", "", false,
         GraphicsMode::Sixel},
        {"forced cells", std::string(kKittyOk) + sixel, "CELLS", "xterm", "", "", false,
         GraphicsMode::Cells},
        {"forced kitty", kPlainDa, "kitty", "xterm", "", "", false, GraphicsMode::Kitty},
        {"unknown override", sixel, "ascii", "xterm", "", "", false, GraphicsMode::Sixel},
        {"Linux console", sixel, "sixel", "linux", "", "", true, GraphicsMode::Cells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalOptions options;
        options.term = c.term;
        options.graphics = GraphicsOptionsOf(c.graphics, c.term, c.tmux, c.sty);
        const TerminalCaps caps = Answered(options, c.console, c.replies);
        // The options count twice: they shaped the caps before the probes, and here an override is
        // weighed against what the terminal answered.
        EXPECT_EQ(ChooseGraphics(options.graphics, caps.graphics, caps.linux_console), c.expected);
    }
}

TEST(GraphicsCapsTest, SixelRegistersGeometryAndCellSizeAreRead) {
    TerminalOptions options;
    options.term = "xterm";
    // In the S replies the first number is the item (1 registers, 2 picture size) and the second
    // the status, 0 for success. The values follow: 256 registers, then 1000 wide by 800 high.
    const TerminalCaps caps = Answered(
        options, false, "\x1b[?1;0;256S\x1b[?2;0;1000;800S\x1b[6;13;6t" + std::string(kSixelDa));
    EXPECT_TRUE(caps.graphics.sixel);
    EXPECT_EQ(caps.graphics.sixel_registers, 256);
    EXPECT_EQ(caps.graphics.sixel_max_width, 1000);
    EXPECT_EQ(caps.graphics.sixel_max_height, 800);
    EXPECT_EQ(caps.graphics.cell_width, 6);
    EXPECT_EQ(caps.graphics.cell_height, 13);
    // A failed item (status 3) and an absurd cell change nothing.
    const TerminalCaps failed =
        Answered(options, false, "\x1b[?2;3;0;0S\x1b[6;0;9999t" + std::string(kSixelDa));
    EXPECT_EQ(failed.graphics.sixel_max_width, 0);
    // The width of 9999 came with a height of 0; the pair is refused as a whole, so the width
    // keeps its starting 0.
    EXPECT_EQ(failed.graphics.cell_width, 0);
}

TEST(GraphicsCapsTest, TheGraphicsQueriesGoOnlyWherePixelsMayBeShown) {
    // Builds the probes as they stand before any reply, so only the environment and the console
    // flag decide what is asked.
    const auto probes = [](std::string term, std::string tmux, std::string graphics, bool console) {
        TerminalOptions options;
        options.term = term;
        options.graphics = GraphicsOptionsOf(graphics, term, tmux, "");
        return ProbeSequence(DetectCaps(options, console));
    };
    // Just the opening of the query, so its parameters can change without touching this test.
    const std::string kitty_query = "\x1b_G";
    const std::string xterm = probes("xterm", "", "", false);
    EXPECT_NE(xterm.find(kitty_query), std::string::npos);
    // Asks for the cell's size in pixels; kCell has the form of the answer.
    EXPECT_NE(xterm.find("\x1b[16t"), std::string::npos);
    // Terminals commonly answer the device attributes even when they ignore the other queries, so
    // an answer to the last probe shows that no earlier one is still to come.
    EXPECT_LT(xterm.find(kitty_query), xterm.find("\x1b[c")) << "device attributes stay last";
    EXPECT_EQ(probes("xterm", "x", "", false).find(kitty_query), std::string::npos);
    EXPECT_EQ(probes("xterm", "", "cells", false).find(kitty_query), std::string::npos);
    // Forcing sixel brings the queries back inside tmux, where they are otherwise left out.
    EXPECT_NE(probes("tmux", "x", "sixel", false).find(kitty_query), std::string::npos);
    // On the Linux console nothing at all is sent, not even the device attributes query, whatever
    // the override says.
    EXPECT_EQ(probes("linux", "", "sixel", true), "");
}

} // namespace
} // namespace host::terminal
