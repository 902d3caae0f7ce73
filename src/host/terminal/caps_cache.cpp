/*
 * Keeps the capabilities found for a terminal in a small text file, so that a later start on the
 * same terminal can read them back. IdentifyTerminal builds a file name and a key, CapsCacheFolder
 * picks a private folder, and StoreCaps and LoadCaps write and read the entry there. An entry is
 * used only if the key stored in it equals the present one. VisitCapsFields drives both
 * FormatCapsEntry and ParseCapsEntry, which keeps names and order the same on both sides. Whatever
 * goes wrong in reading amounts to having no entry.
 */
#include "host/terminal/caps_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "host/posix/write_all.h"

namespace host::terminal {
namespace {

// Heads an entry and is compared exactly, so changing this text makes existing entries unusable.
constexpr std::string_view kMagic = "ombrelin terminal 1\n";
constexpr size_t kMaxEntryBytes = 4096;
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kOthersAccess = 077;

// Every field of TerminalCaps, with its name in an entry. A field added to TerminalCaps is one
// line here; an entry without it (written before) is then another terminal's and not used.
template <typename Caps, typename Visit> void VisitCapsFields(Caps& caps, Visit&& visit) {
    // The order matters: ParseCapsEntry expects the lines in this sequence. `Caps` may be const,
    // for writing, or not, for reading into the fields.
    visit("depth", caps.depth);
    visit("linux_console", caps.linux_console);
    visit("mouse", caps.mouse);
    visit("utf8", caps.utf8);
    visit("kitty_keyboard", caps.kitty_keyboard);
    visit("synchronized_output", caps.synchronized_output);
    visit("probes_answered", caps.probes_answered);
    visit("ask_colours", caps.ask_colours);
    visit("repeat", caps.repeat);
    visit("speaker", caps.speaker);
    visit("ask_graphics", caps.ask_graphics);
    visit("graphics_sixel", caps.graphics.sixel);
    visit("graphics_sixel_registers", caps.graphics.sixel_registers);
    visit("graphics_sixel_max_width", caps.graphics.sixel_max_width);
    visit("graphics_sixel_max_height", caps.graphics.sixel_max_height);
    visit("graphics_kitty", caps.graphics.kitty);
    visit("graphics_cell_width", caps.graphics.cell_width);
    visit("graphics_cell_height", caps.graphics.cell_height);
}

// The enum's underlying type can hold numbers that name no enumerator; those are refused here.
bool ValidValue(ColourDepth depth) {
    return depth == ColourDepth::Ansi16 || depth == ColourDepth::Palette256 ||
           depth == ColourDepth::TrueColour || depth == ColourDepth::Monochrome;
}
// Counts and sizes in pixels: none is negative or beyond any screen.
bool ValidValue(int number) { return number >= 0 && number <= 1'000'000; }
// Takes the types without a rule of their own, bool among them: an exact template match is
// preferred to converting bool to int.
template <typename T> bool ValidValue(T) { return true; }

// A field's value as a decimal number: bools 0 or 1, enums their number.
template <typename T> long long AsNumber(T value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<long long>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<long long>(value);
    }
}

// The whole text has to be a number: "" and "12x" both fail. `out` may already be overwritten when
// ValidValue refuses it, so the caller must discard it on false.
template <typename T> bool FromNumber(std::string_view text, T& out) {
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (number != 0 && number != 1) {
            return false;
        }
        out = number == 1;
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        // Checked before the cast, which would otherwise wrap: with a one-byte unsigned type 256
        // would turn into 0 and pass for a real value.
        if (number < 0 || number > static_cast<long long>(std::numeric_limits<Underlying>::max())) {
            return false;
        }
        out = static_cast<T>(static_cast<Underlying>(number));
    } else {
        if (number < static_cast<long long>(std::numeric_limits<T>::min()) ||
            number > static_cast<long long>(std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(number);
    }
    return ValidValue(out);
}

// The next line of `text` (without its '\n'); false when no whole line is left.
bool NextLine(std::string_view& text, std::string_view& line) {
    // A last piece without '\n' is not handed out, so a line cut off in the middle is not taken
    // for a shorter value.
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return false;
    }
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// A line holds no line end of its own: a value with one is cut there.
std::string OneLine(std::string_view value) {
    // Keeps an environment text from adding lines to the key: "xterm\nx=1" becomes "xterm".
    // Without a line end, min turns npos into the full size.
    return std::string(value.substr(0, std::min(value.find('\n'), value.size())));
}

// Whether `path` is a directory (not a link) of ours that nobody else can use.
bool PrivateFolder(const std::string& path) {
    struct stat info {};
    // Mode 0700 & 077 is 0 and passes; 0750 & 077 is 050 and fails. lstat makes a link fail the
    // directory test.
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & kOthersAccess) == 0;
}

// `path`, made private when missing; "" when it is not (or cannot be made) a private folder.
std::string MakePrivateFolder(const std::string& path) {
    // An existing name is no error yet; the check below decides whether what stands there is a
    // folder of ours.
    if (mkdir(path.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
        return "";
    }
    return PrivateFolder(path) ? path : "";
}

} // namespace

std::optional<TerminalIdentity> IdentifyTerminal(int fd, const TerminalOptions& options,
                                                 const TerminalCaps& detected) {
    struct stat info {};
    // Only a character device, as a terminal is, gets an identity; for a file or a pipe there is
    // nothing to cache.
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
        return std::nullopt;
    }
    TerminalIdentity identity;
    // Named by the device number alone, so a later session on the same device overwrites the entry
    // instead of adding another. The key inside tells the two apart.
    identity.file_name =
        "terminal-" + std::to_string(static_cast<unsigned long long>(info.st_rdev));
    std::string& key = identity.key;
    // Device numbers are used again, so the inode and the change time join them to tell a newly
    // made terminal from an earlier one.
    key += "tty=" + std::to_string(static_cast<unsigned long long>(info.st_rdev)) + ":" +
           std::to_string(static_cast<unsigned long long>(info.st_ino)) + ":" +
           std::to_string(static_cast<long long>(info.st_ctim.tv_sec)) + "." +
           std::to_string(static_cast<long long>(info.st_ctim.tv_nsec)) + "\n";
    key += "session=" + std::to_string(static_cast<long long>(getsid(0))) + "\n";
    key += "term=" + OneLine(options.term) + "\n";
    key += "colorterm=" + OneLine(options.colorterm) + "\n";
    // "-" stands for no choice made, which no number written here can equal.
    key += "colours=" +
           (options.colours ? std::to_string(AsNumber(*options.colours)) : std::string("-")) + "\n";
    key += "no_colour=" + std::to_string(AsNumber(options.no_colour)) + "\n";
    // What was detected without the cache is part of the key too, so a different detection result
    // makes the old entry miss.
    VisitCapsFields(detected, [&key](std::string_view name, const auto& value) {
        key += "detected_" + std::string(name) + "=" + std::to_string(AsNumber(value)) + "\n";
    });
    return identity;
}

std::string CapsCacheFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unsuitable runtime folder leads to the one in /tmp, whose name carries the user id to
    // keep users apart. If the runtime folder is suitable but the subfolder cannot be used, the
    // answer is "" with no second try, and LoadCaps and StoreCaps then do nothing.
    if (runtime != nullptr && runtime[0] == '/' && PrivateFolder(runtime)) {
        return MakePrivateFolder(std::string(runtime) + "/ombrelin");
    }
    return MakePrivateFolder("/tmp/ombrelin-" +
                             std::to_string(static_cast<unsigned long long>(geteuid())));
}

// The layout is the magic line, the key's lines, "--", one name=value line for each field, and
// "end". The key has to end in '\n', as IdentifyTerminal makes it, for "--" to start a line.
std::string FormatCapsEntry(std::string_view key, const TerminalCaps& caps) {
    std::string text(kMagic);
    text += key;
    text += "--\n";
    VisitCapsFields(caps, [&text](std::string_view name, const auto& value) {
        text += std::string(name) + "=" + std::to_string(AsNumber(value)) + "\n";
    });
    text += "end\n";
    return text;
}

std::optional<TerminalCaps> ParseCapsEntry(std::string_view text, std::string_view key) {
    if (!text.starts_with(kMagic)) {
        return std::nullopt;
    }
    text.remove_prefix(kMagic.size());
    if (!text.starts_with(key) || !text.substr(key.size()).starts_with("--\n")) {
        return std::nullopt;
    }
    // The 3 is the length of "--\n".
    text.remove_prefix(key.size() + 3);
    TerminalCaps caps;
    bool whole = true;
    VisitCapsFields(caps, [&](std::string_view name, auto& value) {
        std::string_view line;
        // The '=' test separates names that begin alike: "graphics_sixel" is also the start of
        // "graphics_sixel_registers". After the first mismatch `whole` stays false and the
        // remaining fields are passed over.
        if (!whole || !NextLine(text, line) || !line.starts_with(name) ||
            line.substr(name.size(), 1) != "=" ||
            !FromNumber(line.substr(name.size() + 1), value)) {
            whole = false;
        }
    });
    // Nothing but the closing line may remain, so both a shortened entry and one with extra text
    // are refused.
    if (!whole || text != "end\n") {
        return std::nullopt;
    }
    return caps;
}

std::optional<TerminalCaps> LoadCaps(const std::string& folder, const TerminalIdentity& identity) {
    if (folder.empty()) {
        return std::nullopt;
    }
    const std::string path = folder + "/" + identity.file_name;
    // O_NOFOLLOW refuses a link and O_NONBLOCK keeps a FIFO from holding up the open. Owner, type,
    // mode and size are then checked on the descriptor, so they belong to the file that is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && info.st_size >= 0 &&
        static_cast<size_t>(info.st_size) <= kMaxEntryBytes) {
        char chunk[kMaxEntryBytes + 1];
        ssize_t got = 0;
        while ((got = read(fd, chunk, sizeof chunk)) != 0 && text.size() <= kMaxEntryBytes) {
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                // An empty text lacks the magic line, so a read error, like a failed check above,
                // ends as no entry.
                text.clear();
                break;
            }
            text.append(chunk, static_cast<size_t>(got));
        }
    }
    close(fd);
    return ParseCapsEntry(text, identity.key);
}

bool StoreCaps(const std::string& folder, const TerminalIdentity& identity,
               const TerminalCaps& caps) {
    if (folder.empty()) {
        return false;
    }
    const std::string path = folder + "/" + identity.file_name;
    // Lies in the same folder because rename cannot cross file systems. A reader meets the old
    // entry or the new one, and two programs storing at once write to separate files.
    std::string temporary = path + ".XXXXXX";
    // Replaces the six X in place, so `temporary` holds the real name from here on.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A cache for this session only: no fsync; an entry cut short by a crash reads as damaged.
    const bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                         posix::WriteAll(fd, FormatCapsEntry(identity.key, caps));
    // Closed on its own line so that the descriptor is released even when the write failed; a
    // failed close also counts as a failed store.
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace host::terminal
