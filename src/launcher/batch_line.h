// The lines of a batch file as the command interpreter reads them: the ones the menu writes
// into KESTRUN.BAT (echo, drive, CD, the interpreter with /C or alone, Pause, the x line that
// brings the menu back) and the few a user types at the prompt. Reading a line is a pure
// function so it can be checked alone; running it is the interpreter's job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Batch files are code page 437; what the user types at the prompt is the host's UTF-8.
enum class LineEncoding : uint8_t { Cp437, Utf8 };

enum class LineKind : uint8_t {
    Nothing,         // an empty line or REM
    SetEcho,         // Echo Off, Echo On
    ShowEcho,        // Echo alone
    Echo,            // Echo TEXT
    Drive,           // D:
    ChangeDirectory, // CD PATH, CHDIR PATH; no path shows the current directory
    Run,             // COMSPEC /C TEXT (or /C TEXT when COMSPEC is empty)
    Interactive,     // COMSPEC alone: a prompt until EXIT
    Pause,
    Restart, // x TOKEN: the menu comes back at that menu
    Exit,
    Host, // anything else, for the host shell
};

struct BatchLine {
    LineKind kind = LineKind::Nothing;
    bool quiet = false;   // began with "@": not echoed
    bool echo_on = false; // for SetEcho
    int drive = 0;        // for Drive: 0 = A
    std::string text;     // the echoed text, the directory, the /C text, the token or the line
};

// Reads one line (without its line end). `comspec` is the interpreter's name in the line's
// own encoding; it is compared ignoring case.
BatchLine ParseBatchLine(std::string_view line, std::string_view comspec);

// The lines of a batch file: split at LF, each without its CR; no line after a final line end.
std::vector<std::string> SplitBatchLines(std::string_view bytes);

// Code page 437 text as the DOS console shows it, in UTF-8: the glyphs of the control bytes
// (11h is the triangle of the drawn Enter key) except the ones the console acts on (bell,
// backspace, tab, line feed, carriage return).
std::string ShownTextToHost(std::string_view cp437);

// Whether a command text names a batch file: it ends in ".BAT", in any case.
bool NamesBatchFile(std::string_view text);

// The text without blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

} // namespace launcher
