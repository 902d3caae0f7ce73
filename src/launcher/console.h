// Where the command interpreter talks to the user: text out, a line typed at the prompt, and
// the one key that ends a Pause. The terminal console is the real one; tests give their own.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace launcher {

enum class ReadResult : uint8_t {
    Line,        // a line was typed
    Interrupted, // Ctrl+C while typing: the line is dropped
    End,         // end of input (Ctrl+D on an empty line)
};

class Console {
public:
    virtual ~Console() = default;
    // Output for the user (UTF-8).
    virtual void Write(std::string_view text) = 0;
    // A message about a failure (UTF-8), without its line end.
    virtual void Report(std::string_view message) = 0;
    // One line typed in the terminal's own line editing, without its line end.
    virtual ReadResult ReadLine(std::string& line) = 0;
    // Waits for one key press.
    virtual void WaitKey() = 0;
    // Puts back the terminal modes found when the console was made: a command may have left
    // the terminal raw or without echo.
    virtual void RestoreModes() = 0;
    // After a program of ours that ended without giving the terminal back: undoes every mode it
    // may have set (mouse, keys, autowrap, cursor, colours, paste, synchronized output) and
    // clears its picture with the cursor at the top; then as RestoreModes.
    virtual void ResetTerminal() = 0;
};

// The process's terminal: standard output and error, lines from standard input (in the modes
// found at the start), and a key from the controlling terminal in raw mode for just that read
// (standard input when there is none). One per process: it also decides how the process ends on
// TERM and HUP (see EndingSignals).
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
    termios modes_{};
};

} // namespace launcher
