// A private tmux server for smoke tests: one session running a program, keys sent with
// send-keys, the pane read with capture-pane and its modes with display-message. The server
// has a socket of its own and a clean environment, and is killed when the session ends.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

class TmuxSession {
public:
    // Whether tmux can be run here.
    static bool Available();

    // Starts `command` (a shell command line) in an 80x25 (or given) pane. With
    // `extended_keys`, tmux passes modified keys such as Shift+Enter to programs that ask.
    // The pane stays after the program ends, so its modes can still be read.
    TmuxSession(const std::string& command, bool extended_keys, int columns = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Runs a tmux command on this server; its standard output.
    std::string Run(const std::vector<std::string>& arguments) const;
    void SendKeys(const std::vector<std::string>& keys) const;
    // The pane's text, one line per row; with `escapes`, with SGR sequences for the colours.
    std::string Capture(bool escapes) const;
    // A format expanded for the pane, e.g. "#{cursor_flag}".
    std::string Display(const std::string& format) const;
    // Polls `done` until it holds or `timeout` passes.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const;
    bool PaneDead() const { return Display("#{pane_dead}") == "1"; }

private:
    std::string socket_;
    std::vector<std::string> environment_;
};

} // namespace e2e
