// The console on the process's terminal, for the line-mode programs of a session (the launcher
// and the command interpreter).
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "host/console/console.h"

namespace host::console {

// The process's terminal: standard output and error, lines from standard input (in the modes
// found at the start), and a key from the controlling terminal in raw mode for just that read
// (standard input when there is none). One per process: it also decides how the process ends on
// TERM and HUP (see host::posix::EndingSignals).
class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void Write(std::string_view text) override;
    void Report(std::string_view message) override;
    ReadResult ReadLine(std::string& line) override;
    void WaitKey() override;
    void RestoreModes() override;
    void ResetTerminal() override;

private:
    int fd_ = -1; // the terminal; -1 when there is none
    bool own_fd_ = false;
    bool saved_ = false;
    bool utf8_ = true; // the locale takes UTF-8; else only 7-bit bytes are written
    termios modes_{};
    // What undoes every mode a program of ours may have left, and clears its picture.
    std::string recovery_;
};

} // namespace host::console
