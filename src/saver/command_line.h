// The saver's command line: "/K" and "/1" to "/6" choose the saver, "/A" alternates between
// them, "/NOMOUSE" turns the mouse check off, "/DELAY=" sets the step delay, and any argument
// holding "?" asks for the usage screen. Options are recognised in any mix of cases.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "saver/saver_state.h"

namespace saver {

enum class CommandLine : uint8_t { Run, Usage };

// Reads the arguments (after the program's name) left to right into `state`; a later argument
// overrides an earlier one, and arguments that match nothing are ignored. Stops at the first
// argument that holds "?" and answers Usage.
CommandLine ReadCommandLine(std::span<const std::string> arguments, SaverState& state);

// The number after "/DELAY=", read as the run-time's atoi reads it: leading blanks skipped, an
// optional sign, digits up to the first non-digit (0 when there are none), kept as a 16-bit
// value.
int16_t DelayNumber(std::string_view text);

// After all arguments: without a "/DELAY=", or with one outside 0 to 100, the step delay is the
// default of the chosen saver.
void FixDelay(SaverState& state);

} // namespace saver
