/*
 * Builds absolute cursor moves by appending escape sequences to the caller's string, turning
 * 0-based cells into the 1-based numbers terminals expect.
 */
#include "host/terminal/cursor_moves.h"

namespace host::terminal {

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
        // The semicolon stays even without a row: row 0, column 4 gives ESC [ ; 5 H.
        out += ';';
        AppendNumber(out, column + 1);
    }
    out += 'H';
}

} // namespace host::terminal
