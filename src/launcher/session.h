// A menu session, what the user starts by typing "Menu": the menu runs, ends, and leaves
// KESTRUN.BAT behind; the interpreter runs that batch file, whose x line brings the menu back
// at the menu the user was in, again and again until a batch file ends without one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/console/console.h"
#include "launcher/interpreter.h"
#include "machine/dos/drive_table.h"

namespace launcher {

// The name the session gives the interpreter in COMSPEC. A bare name: the menu's DOS services
// look bare names up on PATH, while a host path with "/" would be read as a DOS path.
inline constexpr char kInterpreterName[] = "ombrelin-command";
inline constexpr char kMenuProgramName[] = "ombrelin";
inline constexpr char kRunBatchFileName[] = "KESTRUN.BAT";
// Set (to the session's process id) for the menu alone, which takes it away at its start: the
// menu knows it runs in a session and that its batch files will be run.
inline constexpr char kSessionMark[] = "OMBRELIN_SESSION";

struct SessionSetup {
    std::string menu_program; // the menu's binary
    std::string help_source;  // the programs' help file (see FindHelpSource); "" for none
    // The drive table; its program directory is the session's.
    machine::DosConfig config;
    std::string comspec = kInterpreterName;
    // Variables the session sets once it holds its lock (COMSPEC, PATH, OMBRELIN_HOME).
    std::vector<std::pair<std::string, std::string>> environment;
    ChildRunner run_child; // host::posix::RunProcess when empty
};

// The session of the programs: the binaries beside this one, the program directory and drive
// table of the environment, and the variables that make every child agree on them.
SessionSetup SessionSetupFromEnvironment();

// Runs a session, starting the menu with `token` (nothing for a first start). Answers the
// status for the process: 0 when a batch file ended the session, 1 when the menu failed (after
// a key, so that its message is read) or another session holds the program directory. The
// terminal gets the modes it had at the start back before every start of the menu and at the
// end.
int RunSession(host::console::Console& console, const SessionSetup& setup,
               std::optional<std::string> token);

} // namespace launcher
