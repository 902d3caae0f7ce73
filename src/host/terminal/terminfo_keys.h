// The key strings of the terminal's terminfo entry (read with unibilium), for the input
// decoder's last look before it drops a sequence.
#pragma once

#include <string>

#include "host/terminal/input_key_strings.h"

namespace host::terminal {

// The key strings of entry `term`, standard and extended; empty when there is no such entry.
KeyStrings TerminfoKeyStrings(const std::string& term);

} // namespace host::terminal
