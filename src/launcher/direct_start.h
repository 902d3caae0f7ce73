// The menu started by hand, outside a session: nothing would run the batch files it writes,
// and a session may be using the same program directory. So it becomes a session: the launcher
// `menu` beside it takes its place (the lock, COMSPEC, the commands run), with its first
// argument.
#pragma once

namespace launcher {

// Returns when the menu runs in a session (which this call then hides from the menu's own
// children) or asks for its usage text (an argument with "?"). Otherwise replaces the process
// with the session's launcher; when that cannot start, says so on standard error and ends with
// status 1.
void JoinSession(int argc, char** argv);

} // namespace launcher
