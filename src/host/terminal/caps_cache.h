// What the probes learned about a terminal, kept for the rest of the session: the first start in a
// terminal probes it and stores the capabilities it ended with; a later start in the same
// terminal (the menu coming back after a command) reads them and sends its first frame without
// asking anything, and a terminal that never answers costs the time-out once.
//
// An entry belongs to one terminal: the tty device (its device number, inode and creation time,
// so a pty number used again by a new terminal is another terminal), the session that has it as
// its controlling terminal, and everything the capabilities are worked out from before any probe
// (TERM, COLORTERM and the options as DetectCaps read them). An entry whose terminal differs in
// any of these is not used. Whatever an entry could get wrong is the picture only: the modes
// sent and the decoding of input do not depend on the probes' answers (the kitty keyboard flags
// are pushed at every terminal but the Linux console, which is known without a probe).
//
// Entries are files in a folder of the user's own: $XDG_RUNTIME_DIR/ombrelin, else
// /tmp/ombrelin-<uid>; the folder (and $XDG_RUNTIME_DIR) must be a real directory owned by the
// user with no access for anyone else, and an entry a regular file owned by the user, not
// writable by anyone else. An entry is written whole (a new file renamed over the old one); one
// that is damaged, foreign or unsafe is ignored quietly, and the probes are sent as if there
// were none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/terminal_caps.h"

namespace host::terminal {

struct TerminalIdentity {
    std::string file_name; // the entry's name in the folder, one per tty device
    std::string key;       // everything the entry must match, one field a line
};

// The identity of terminal `fd`, with the options and the capabilities known before any probe.
// Nothing when `fd` cannot be read as a device.
std::optional<TerminalIdentity> IdentifyTerminal(int fd, const TerminalOptions& options,
                                                 const TerminalCaps& detected);

// The folder for entries, made when missing; "" when no safe one can be had.
std::string CapsCacheFolder();

// An entry's text, and reading one back: nothing when `text` is not an entry for `key`.
std::string FormatCapsEntry(std::string_view key, const TerminalCaps& caps);
std::optional<TerminalCaps> ParseCapsEntry(std::string_view text, std::string_view key);

// Reads the entry for `identity` in `folder`: nothing when there is none, or it is not safe,
// damaged or another terminal's.
std::optional<TerminalCaps> LoadCaps(const std::string& folder, const TerminalIdentity& identity);
// Writes the entry for `identity` in `folder`, atomically. False when it could not be written.
bool StoreCaps(const std::string& folder, const TerminalIdentity& identity,
               const TerminalCaps& caps);

} // namespace host::terminal
