// DOS paths and names, and how they meet host names: parsing a DOS path, the DOS spelling of a
// host name, the case-blind comparison of the two, character device names, and host paths.
//
// A DOS path uses '\' (or '/') between its names and may begin with a drive letter and a colon.
// Names are code page 437. A host name is shown in DOS with each character in code page 437;
// a character the code page lacks, a byte that is not UTF-8, and the DOS separators '\' and ':'
// show as '?', and a '?' in a DOS name matches such a character again, so every host entry can
// be reached by the name it is shown with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

struct DosPath {
    std::optional<int> drive;       // 0 = A, when the path names one
    bool bad_drive = false;         // a colon after something that is not a drive letter
    bool absolute = false;          // begins at the drive's root
    std::vector<std::string> names; // as written, "." and ".." included; empty names dropped
};

bool IsDosSeparator(char ch);

DosPath ParseDosPath(std::string_view path);

// The upper-case form of a code page 437 letter (a-z and the accented and Greek letters that
// have both forms in the code page); other bytes are returned unchanged.
uint8_t UpperCp437(uint8_t ch);

// The DOS spelling of a host name.
std::string DosNameOf(std::string_view host_name);

// The host spelling of a name that DOS creates.
std::string HostNameOf(std::string_view dos_name);

// Whether DOS may create a file of this name: not empty, not "." or "..", and without the
// wildcards, a colon or control characters.
bool IsValidNewName(std::string_view dos_name);

enum class NameMatch : uint8_t { None, CaseBlind, Exact };

// How a DOS name matches a host name: exactly (byte for byte, '?' standing for a character
// that DOS cannot show), only when case is ignored, or not at all.
NameMatch MatchName(std::string_view dos_name, std::string_view host_name);

// The character devices of DOS. A name is a device in any directory when it is one of these
// names with no extension.
enum class DosDevice : uint8_t { None, Nul, Con, Printer, Serial };

DosDevice DeviceNamed(std::string_view dos_name);

// --- Host paths: absolute, names joined with '/'. ---
inline constexpr char kHostSeparator = '/';

std::string JoinHostPath(std::string_view directory, std::string_view name);
std::string HostPathOf(std::string_view root, const std::vector<std::string>& names);
// The names of an absolute host path; "." is dropped and ".." takes the name before it away.
std::vector<std::string> SplitHostPath(std::string_view path);

} // namespace machine
