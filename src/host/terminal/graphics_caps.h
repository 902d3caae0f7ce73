// What a terminal can show of the graphics mode's picture in real pixels, and which way it is
// shown: the kitty graphics protocol, sixel, or half-block cells (graphics_presenter.h), which
// every terminal shows.
//
// Detection asks the terminal with the probes sent at start: the device attributes (parameter 4
// says sixel), XTSMGRAPHICS for the number of sixel colour registers and the largest sixel
// image, a kitty graphics query (a=q, which a terminal without the protocol ignores), and the
// cell size in pixels (CSI 16 t; the host also reads the pty's pixel size). Kitty graphics is
// chosen first, then sixel, then cells; pixels need a known cell size.
//
// Options, read from the environment:
//   OMBRELIN_GRAPHICS=kitty|sixel|cells   the way to show pictures, instead of detecting it
// Inside tmux (TMUX set, or a TERM of screen* or tmux*) or GNU screen (STY set) pictures are
// shown in cells unless the option asks otherwise: multiplexers drop or garble image data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::terminal {

struct ProbeReply;

enum class GraphicsMode { Cells, Sixel, Kitty };

struct GraphicsOptions {
    std::optional<GraphicsMode> forced; // OMBRELIN_GRAPHICS
    bool multiplexer = false;           // inside tmux or GNU screen
};

// "kitty", "sixel", "cells", in any case; nothing for anything else.
std::optional<GraphicsMode> ParseGraphicsMode(std::string_view text);

// The options from these variables' values (empty when unset).
GraphicsOptions GraphicsOptionsOf(std::string_view graphics, std::string_view term,
                                  std::string_view tmux, std::string_view sty);

struct GraphicsCaps {
    bool sixel = false;      // the device attributes list 4
    int sixel_registers = 0; // XTSMGRAPHICS; 0 unknown
    int sixel_max_width = 0; // the largest sixel image, XTSMGRAPHICS; 0 unknown
    int sixel_max_height = 0;
    bool kitty = false; // the kitty graphics query was answered OK
    int cell_width = 0; // a cell in pixels; 0 unknown
    int cell_height = 0;
};

// The graphics queries, sent before the device attributes request that ends the probes.
std::string GraphicsProbeSequence();

// Takes in a probe reply that tells about graphics; others change nothing.
void ApplyGraphicsReply(GraphicsCaps& caps, const ProbeReply& reply);

// The way pictures are shown, from what was detected and the options.
GraphicsMode ChooseGraphics(const GraphicsOptions& options, const GraphicsCaps& caps,
                            bool linux_console);

} // namespace host::terminal
