// What the menu says when one of its files cannot be read or written: the DOS error in a few
// words, and the Error boxes of a failed save and of a file that cannot be written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "machine/dos/dos_errors.h"

namespace shell {

// The longest reason, so that "Data could not be saved: <reason>." and the other messages fit
// a message box.
inline constexpr size_t kMaxReasonLength = 14;

// A DOS error in a few words: "access denied", "disk full"...
std::string_view FileErrorReason(machine::DosError error);

// "Data could not be saved: <reason>." in an Error box.
void ReportSaveFailure(machine::DosError error);

// "Cannot <verb> <name>: <reason>." in an Error box (verb "read" or "write").
void ReportFileFailure(std::string_view verb, std::string_view name, machine::DosError error);

} // namespace shell
