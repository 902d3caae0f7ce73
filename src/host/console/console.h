// Where the command interpreter and the session talk to the user: text out, a line typed at the
// prompt, and the one key that ends a Pause. The terminal console is the real one; tests give
// their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host::console {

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

} // namespace host::console
