/*
 * Turns code page 437 output into UTF-8 and writes it to a file descriptor. Teletype text goes
 * through Send at once, while each frame replaces the one before and only the last becomes text,
 * in Exit. Both paths share write_errno_: after the first failure Send writes nothing more, and
 * Exit reports the failure in place of the program's status.
 */
#include "host/offscreen/plain_text_host.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machine/bios.h"
#include "machine/cp437.h"

namespace host::offscreen {

std::string PlainTeletypeText(std::string_view cp437) {
    std::string text;
    for (const char ch : cp437) {
        switch (ch) {
        case '\n':
            text.push_back('\n');
            break;
        case '\r':
        case '\b':
        case '\a':
            break;
        default:
            // Plain char may be signed; the cast keeps bytes from 128 up from turning negative.
            machine::AppendUtf8(text, machine::Cp437ToUnicode(static_cast<uint8_t>(ch)));
            break;
        }
    }
    return text;
}

// The cursor is 0-based and clamped to the screen. At row 2, column 3 the result is rows 0 and 1,
// each with a line end, then the first three cells of row 2 without one.
std::string PlainScreenText(const machine::Frame& frame) {
    std::string text;
    const int last_row = std::clamp(frame.cursor_row, 0, machine::kScreenRows - 1);
    for (int row = 0; row <= last_row; ++row) {
        const int end = row < last_row
                            ? machine::kScreenColumns
                            : std::clamp(frame.cursor_column, 0, machine::kScreenColumns);
        std::string line;
        size_t kept = 0; // the length of `line` up to its last character that is not blank
        for (int column = 0; column < end; ++column) {
            const auto ch = static_cast<uint8_t>(
                frame.cells[static_cast<size_t>(row * machine::kScreenColumns + column)]);
            machine::AppendUtf8(line, machine::Cp437ToUnicode(ch));
            if (ch != ' ' && ch != 0) {
                // Counted in UTF-8 bytes, not columns, so the resize cuts between characters: "A",
                // a blank and a two-byte glyph give 4.
                kept = line.size();
            }
        }
        line.resize(kept);
        text += line;
        if (row < last_row) {
            text.push_back('\n');
        }
    }
    return text;
}

void PlainTextHost::WaitInput(uint64_t deadline_ns) {
    // No input ever comes, so the wait lasts until the deadline, which is now.
    now_ns_ = std::max(now_ns_, deadline_ns);
}

void PlainTextHost::Present(const machine::Frame& frame) {
    last_frame_ = frame;
    have_frame_ = true;
}

void PlainTextHost::WriteText(std::string_view cp437, uint8_t /*attr*/) {
    Send(PlainTeletypeText(cp437));
}

// A write may take only part of the text, so the rest is tried again. A write of 0 bytes counts as
// EIO, or the loop could spin forever.
void PlainTextHost::Send(std::string_view text) {
    while (!text.empty() && write_errno_ == 0) {
        const ssize_t wrote = write(fd_, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            write_errno_ = wrote < 0 ? errno : EIO;
            break;
        }
        text.remove_prefix(static_cast<size_t>(wrote));
    }
}

void PlainTextHost::Exit(int status) {
    // The screen is sent before the error check, so its own failure also changes the exit status.
    if (have_frame_) {
        Send(PlainScreenText(last_frame_));
    }
    if (write_errno_ != 0) {
        std::fprintf(stderr, "cannot write the text: %s\n", std::strerror(write_errno_));
        std::exit(1);
    }
    std::exit(status);
}

machine::HostFacts PlainTextHost::Facts() {
    return {.display = "plain text", .colours = "none", .keyboard = "none", .mouse = "none"};
}

} // namespace host::offscreen
