// The next menu, started while a batch file's commands run, so that when the batch file ends
// with the menu's return the menu is already loaded and only has to take the terminal and draw.
//
// The held menu is the menu's binary started with OMBRELIN_HOLD naming a socket it reads before
// anything else: it touches neither the terminal nor its files until the launcher's word comes.
// It runs in a process group of its own meanwhile, so that the keyboard's signals for the command
// (Ctrl+C, Ctrl+Z) never reach it. The word is "go", the process group to join (the launcher's,
// the terminal's foreground) and the token to start with; the end of the socket without that word
// ends it quietly with status 0, also when the launcher itself dies.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/posix/file_identity.h"
#include "host/posix/held_child.h"
#include "machine/host.h"

namespace launcher {

// The variable that names the held menu's socket, and the word that lets it go.
inline constexpr char kHoldVariable[] = "OMBRELIN_HOLD";
inline constexpr char kGoWord[] = "go";

// The word that lets a held menu go: joining process group `group`, with `token`.
std::string GoWordFor(long group, const std::optional<std::string>& token);

class HeldMenu {
public:
    HeldMenu() = default;
    ~HeldMenu();
    HeldMenu(const HeldMenu&) = delete;
    HeldMenu& operator=(const HeldMenu&) = delete;

    // Starts `menu` (program, arguments and directory) held, with this process's environment
    // and `extra` variables. Drops a menu held before. False when it could not be started.
    bool Start(const machine::ChildProcess& menu,
               const std::vector<std::pair<std::string, std::string>>& extra);

    // Lets the held menu go with `token`, when it would start as a fresh `menu` would: the same
    // program file (unchanged), the same directory (not one made anew in its place) and the same
    // environment as at its start. Answers its process id, to be waited for; nothing when no
    // menu is held or it was dropped (then the caller starts a fresh one).
    std::optional<int> Release(const machine::ChildProcess& menu,
                               const std::optional<std::string>& token);

    // Ends the held menu (it sees the end of its socket and ends quietly) and reaps it.
    void Drop();

    bool Holding() const { return child_.pid > 0; }

private:
    bool StillFresh(const machine::ChildProcess& menu) const;

    host::posix::HeldChild child_;
    std::string program_;
    std::string directory_;
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
    std::optional<host::posix::FileIdentity> program_identity_;
    std::optional<host::posix::FileIdentity> directory_identity_;
};

} // namespace launcher
