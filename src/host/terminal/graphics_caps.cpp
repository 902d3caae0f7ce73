#include "host/terminal/graphics_caps.h"

#include <algorithm>
#include <cctype>

#include "host/terminal/input_decoder.h"

namespace host::terminal {
namespace {

// The kitty graphics query: a one-pixel RGB image sent only to be checked, never shown. The
// terminal answers i=31;OK, or an error that still says it speaks the protocol in part.
constexpr std::string_view kKittyQueryId = "i=31";
// XTSMGRAPHICS: read the number of colour registers (item 1) and the largest sixel image
// (item 2); CSI 16 t: the cell size in pixels.
constexpr const char* kGraphicsProbes =
    "\x1b[?1;1;0S\x1b[?2;1;0S\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t";
constexpr int kSixelAttribute = 4;
constexpr int kRegistersItem = 1;
constexpr int kGeometryItem = 2;
constexpr int kCellSizeReport = 6;
// A cell larger than this many pixels is taken for a wrong answer.
constexpr int kLargestCell = 512;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

bool Plausible(int pixels) { return pixels > 0 && pixels <= kLargestCell; }

} // namespace

std::optional<GraphicsMode> ParseGraphicsMode(std::string_view text) {
    const std::string value = Lower(text);
    if (value == "kitty") {
        return GraphicsMode::Kitty;
    }
    if (value == "sixel") {
        return GraphicsMode::Sixel;
    }
    if (value == "cells") {
        return GraphicsMode::Cells;
    }
    return std::nullopt;
}

GraphicsOptions GraphicsOptionsOf(std::string_view graphics, std::string_view term,
                                  std::string_view tmux, std::string_view sty) {
    GraphicsOptions options;
    options.forced = ParseGraphicsMode(graphics);
    const std::string lower_term = Lower(term);
    options.multiplexer = !tmux.empty() || !sty.empty() || lower_term.starts_with("screen") ||
                          lower_term.starts_with("tmux");
    return options;
}

std::string GraphicsProbeSequence() { return kGraphicsProbes; }

void ApplyGraphicsReply(GraphicsCaps& caps, const ProbeReply& reply) {
    switch (reply.kind) {
    case ProbeReply::Kind::DeviceAttributes:
        caps.sixel = std::find(reply.parameters.begin() +
                                   std::min<ptrdiff_t>(1, std::ssize(reply.parameters)),
                               reply.parameters.end(), kSixelAttribute) != reply.parameters.end();
        return;
    case ProbeReply::Kind::GraphicsAttribute:
        // mode: the item, value: the status (0 success), row and column: the values.
        if (reply.value != 0) {
            return;
        }
        if (reply.mode == kRegistersItem && reply.row > 0) {
            caps.sixel_registers = reply.row;
        } else if (reply.mode == kGeometryItem && reply.row > 0 && reply.column > 0) {
            caps.sixel_max_width = reply.row;
            caps.sixel_max_height = reply.column;
        }
        return;
    case ProbeReply::Kind::CellSize:
        if (reply.mode == kCellSizeReport && Plausible(reply.row) && Plausible(reply.column)) {
            caps.cell_height = reply.row;
            caps.cell_width = reply.column;
        }
        return;
    case ProbeReply::Kind::KittyGraphics: {
        // i=31;OK, or i=31;ENOTSUPPORTED:... from a terminal that knows the protocol but not
        // the query's format: only OK is taken.
        const std::string_view text = reply.text;
        const size_t semicolon = text.find(';');
        if (semicolon == std::string_view::npos) {
            return;
        }
        const std::string_view keys = text.substr(0, semicolon);
        if (keys.find(kKittyQueryId) != std::string_view::npos &&
            text.substr(semicolon + 1) == "OK") {
            caps.kitty = true;
        }
        return;
    }
    default:
        return;
    }
}

GraphicsMode ChooseGraphics(const GraphicsOptions& options, const GraphicsCaps& caps,
                            bool linux_console) {
    if (linux_console) {
        return GraphicsMode::Cells; // the console shows text only
    }
    if (options.forced) {
        return *options.forced;
    }
    if (options.multiplexer || caps.cell_width <= 0 || caps.cell_height <= 0) {
        return GraphicsMode::Cells;
    }
    if (caps.kitty) {
        return GraphicsMode::Kitty;
    }
    if (caps.sixel) {
        return GraphicsMode::Sixel;
    }
    return GraphicsMode::Cells;
}

} // namespace host::terminal
