// The About box that a first start of the menu shows: the tests that start the menu afresh
// close it before they go on.
#pragma once

#include <chrono>
#include <string>
#include <thread>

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

// The same inside tmux, with a key: the box takes keys once it has been open a second.
inline bool PassAboutBox(const TmuxSession& tmux,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    if (!tmux.WaitUntil([&] { return AboutShown(tmux.Capture(false)); }, timeout)) {
        return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    tmux.SendKeys({"Space"});
    return tmux.WaitUntil([&] { return !AboutShown(tmux.Capture(false)); }, timeout);
}

} // namespace e2e
