// What the launcher and the command interpreter say to the user, in one place.
#pragma once

namespace launcher {

inline constexpr char kInvalidDrive[] = "Invalid drive specification";
inline constexpr char kInvalidDirectory[] = "Invalid directory";
inline constexpr char kNotRunHere[] = "The command was not run: its directory does not exist.";
inline constexpr char kCouldNotRun[] = "The command could not be run.";
inline constexpr char kEndedWithStatus[] = "The command ended with status ";
inline constexpr char kPressAnyKey[] = "Press any key to continue . . .";
inline constexpr char kAlreadyRunning[] =
    "Ombrelin is already running on this program directory in another session.";
inline constexpr char kNoCommandLeft[] = "Ombrelin left no command to run.";
inline constexpr char kEchoIsOn[] = "ECHO is on";
inline constexpr char kEchoIsOff[] = "ECHO is off";

} // namespace launcher
