#include "host/terminal/output_sequences.h"

#include <string_view>

namespace host::terminal {
namespace {

constexpr std::string_view kBeginFrame = "\x1b[?2026h";
constexpr std::string_view kEndFrame = "\x1b[?2026l";
// A change this small goes out in one short write that no terminal shows half-drawn, so it
// needs no synchronized-output frame around it (a typed character then costs a few bytes).
constexpr size_t kSmallChangeBytes = 64;

} // namespace

void AppendNumber(std::string& out, int value) {
    char digits[12] = {};
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 12);
    while (count > 0) {
        out += digits[--count];
    }
}

void AppendMove(std::string& out, bool on_row, int row, int column) {
    out += "\x1b[";
    if (on_row) {
        if (column > 0) {
            AppendNumber(out, column + 1);
        }
        out += 'G';
        return;
    }
    if (row > 0) {
        AppendNumber(out, row + 1);
    }
    if (column > 0) {
        out += ';';
        AppendNumber(out, column + 1);
    }
    out += 'H';
}

size_t BeginFrame(std::string& out, bool synchronized) {
    const size_t start = out.size();
    if (synchronized) {
        out += kBeginFrame;
    }
    return start;
}

void EndFrame(std::string& out, size_t start, bool synchronized) {
    const size_t body = start + (synchronized ? kBeginFrame.size() : 0);
    if (out.size() == body) {
        out.resize(start);
    } else if (synchronized) {
        if (out.size() - body <= kSmallChangeBytes) {
            out.erase(start, kBeginFrame.size());
        } else {
            out += kEndFrame;
        }
    }
}

} // namespace host::terminal
