/*
 * Parses DOS paths into names, compares those names with host names, and builds or splits host
 * paths, all as text without touching the file system. DosNameOf and MatchName walk host names
 * through the same character visitor, so a name that DOS is shown also matches the entry it came
 * from. Case folding for names, drive letters and devices goes through UpperCp437.
 */
#include "machine/dos/dos_path.h"

#include <array>

#include "machine/cp437.h"

namespace machine {
namespace {

// The code page 437 byte of each host character in turn, or nothing for a character that DOS
// cannot show. Bytes that are not UTF-8 count one character each.
template <typename Visit> void ForEachHostChar(std::string_view host_name, Visit visit) {
    while (!host_name.empty()) {
        const auto decoded = DecodeUtf8(host_name);
        std::optional<uint8_t> byte;
        size_t length = 1;
        if (decoded) {
            length = static_cast<size_t>(decoded->length);
            byte = UnicodeToCp437(decoded->code_point);
            // These bytes would be read as a separator, a drive colon or a terminator within a DOS
            // name, so they count as characters that cannot be shown.
            if (byte && (*byte == '\\' || *byte == ':' || *byte == 0)) {
                byte.reset();
            }
        }
        host_name.remove_prefix(length);
        if (!visit(byte)) {
            return;
        }
    }
}

// Each pair is lower case, then upper case; a letter without a pair here matches only itself.
constexpr std::array<std::pair<uint8_t, uint8_t>, 10> kAccentedCases = {{
    {0x87, 0x80}, // c cedilla
    {0x81, 0x9A}, // u diaeresis
    {0x82, 0x90}, // e acute
    {0x84, 0x8E}, // a diaeresis
    {0x86, 0x8F}, // a ring
    {0x91, 0x92}, // ae
    {0x94, 0x99}, // o diaeresis
    {0xA4, 0xA5}, // n tilde
    {0xE5, 0xE4}, // sigma
    {0xED, 0xE8}, // phi
}};

} // namespace

bool IsDosSeparator(char ch) { return ch == '\\' || ch == '/'; }

DosPath ParseDosPath(std::string_view path) {
    DosPath out;
    // The prefix leaves absolute unset by itself: "C:GAME\A.DAT" gives drive 2, a relative path
    // and the names GAME and A.DAT.
    if (path.size() >= 2 && path[1] == ':') {
        const auto letter = static_cast<uint8_t>(UpperCp437(static_cast<uint8_t>(path[0])));
        if (letter >= 'A' && letter <= 'Z') {
            out.drive = letter - 'A';
        } else {
            out.bad_drive = true;
        }
        path.remove_prefix(2);
    }
    out.absolute = !path.empty() && IsDosSeparator(path[0]);
    size_t start = 0;
    // The loop runs one step past the last character so that the final name is closed like the
    // others. Doubled and trailing separators give i == start and add nothing.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsDosSeparator(path[i])) {
            if (i > start) {
                out.names.emplace_back(path.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return out;
}

uint8_t UpperCp437(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') {
        return static_cast<uint8_t>(ch - 'a' + 'A');
    }
    for (const auto& [lower, upper] : kAccentedCases) {
        if (ch == lower) {
            return upper;
        }
    }
    return ch;
}

std::string DosNameOf(std::string_view host_name) {
    std::string out;
    out.reserve(host_name.size());
    ForEachHostChar(host_name, [&](std::optional<uint8_t> byte) {
        out += byte ? static_cast<char>(*byte) : '?';
        return true;
    });
    return out;
}

std::string HostNameOf(std::string_view dos_name) { return Cp437ToUtf8(dos_name); }

bool IsValidNewName(std::string_view dos_name) {
    if (dos_name.empty() || dos_name == "." || dos_name == "..") {
        return false;
    }
    for (char ch : dos_name) {
        // Unsigned, because where char is signed the accented letters from 0x80 up would be
        // negative and fail the control-character test.
        const auto byte = static_cast<uint8_t>(ch);
        if (byte < 0x20 || ch == '*' || ch == '?' || ch == ':' || IsDosSeparator(ch)) {
            return false;
        }
    }
    return true;
}

NameMatch MatchName(std::string_view dos_name, std::string_view host_name) {
    size_t at = 0;
    bool exact = true;
    bool matched = true;
    ForEachHostChar(host_name, [&](std::optional<uint8_t> byte) {
        // The host name has characters left after the DOS name ran out; the opposite case is
        // caught after the walk.
        if (at == dos_name.size()) {
            matched = false;
            return false;
        }
        const auto wanted = static_cast<uint8_t>(dos_name[at++]);
        if (!byte) {
            // This does not clear exact, so a '?' for an unshowable character still counts as an
            // exact match. Against an ordinary character '?' is no wildcard and fails.
            matched = wanted == '?';
        } else if (*byte != wanted) {
            // One differing letter makes the whole match case-blind: "README" against "ReadMe"
            // gives CaseBlind, and "README" against "README" gives Exact.
            exact = false;
            matched = UpperCp437(*byte) == UpperCp437(wanted);
        }
        return matched;
    });
    if (!matched || at != dos_name.size()) {
        return NameMatch::None;
    }
    return exact ? NameMatch::Exact : NameMatch::CaseBlind;
}

DosDevice DeviceNamed(std::string_view dos_name) {
    // No device name is longer than four characters, so longer names skip the copy and "NUL.TXT"
    // stays an ordinary file.
    if (dos_name.size() > 4) {
        return DosDevice::None;
    }
    std::string name(dos_name);
    for (char& ch : name) {
        ch = static_cast<char>(UpperCp437(static_cast<uint8_t>(ch)));
    }
    if (name == "NUL") {
        return DosDevice::Nul;
    }
    if (name == "CON") {
        return DosDevice::Con;
    }
    if (name == "PRN" || name == "LPT1" || name == "LPT2" || name == "LPT3") {
        return DosDevice::Printer;
    }
    if (name == "AUX" || name == "COM1" || name == "COM2" || name == "COM3" || name == "COM4") {
        return DosDevice::Serial;
    }
    return DosDevice::None;
}

std::string JoinHostPath(std::string_view directory, std::string_view name) {
    std::string out(directory);
    // A root of "/" already ends in the separator and must not get a second one; an empty
    // directory gives "/name".
    if (out.empty() || out.back() != kHostSeparator) {
        out += kHostSeparator;
    }
    out += name;
    return out;
}

std::string HostPathOf(std::string_view root, const std::vector<std::string>& names) {
    std::string out(root);
    for (const std::string& name : names) {
        out = JoinHostPath(out, name);
    }
    // An empty root with no names still has to answer an absolute path, the host's root.
    return out.empty() ? std::string(1, kHostSeparator) : out;
}

std::vector<std::string> SplitHostPath(std::string_view path) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == kHostSeparator) {
            const std::string_view name = path.substr(start, i - start);
            if (name == "..") {
                // At the root ".." has nothing to remove and is dropped, so "/../a" gives just a.
                // Links are not resolved: "/a/b/../c" gives a and c whatever b is.
                if (!names.empty()) {
                    names.pop_back();
                }
            } else if (!name.empty() && name != ".") {
                names.emplace_back(name);
            }
            start = i + 1;
        }
    }
    return names;
}

} // namespace machine
