// The About box that a first start of the menu shows: the tests that start the menu afresh
// close it before they go on.
#pragma once

#include <chrono>
#include <string>

#include "pty_terminal.h"
#include "tmux_session.h"

namespace e2e {

inline bool AboutShown(const std::string& screen) {
    return screen.find(" About ") != std::string::npos;
}

// Waits for the About box and closes it with a click, which it takes at once.
inline bool PassAboutBox(PtyTerminal& terminal,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    if (!terminal.WaitUntil([&] { return AboutShown(terminal.ScreenText()); }, timeout)) {
        return false;
    }
    terminal.Click(40, 13);
    const bool closed =
        terminal.WaitUntil([&] { return !AboutShown(terminal.ScreenText()); }, timeout);
    // The box waits for the release and then drops typed-ahead keys: give it that moment
    // before the test types.
    terminal.Pump(std::chrono::milliseconds(300));
    return closed;
}

// The same inside tmux, with a key. The box drops the keys of its first second, so Space is
// pressed again each time a press has not closed it within a moment; a press that comes after
// the box has gone falls on the main menu, where Space does nothing.
inline bool PassAboutBox(const TmuxSession& tmux,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    const auto closed = [&] { return !AboutShown(tmux.Capture(false)); };
    if (!tmux.WaitUntil([&] { return AboutShown(tmux.Capture(false)); }, timeout)) {
        return false;
    }
    return tmux.WaitUntil(
        [&] {
            tmux.SendKeys({"Space"});
            return tmux.WaitUntil(closed, std::chrono::milliseconds(250));
        },
        timeout);
}

} // namespace e2e
