/*
 * Turns drive settings written as text into a table of host directories and works out which drive
 * shows a given host path. Parsed settings are laid over a DosConfig, and the DriveTable
 * constructor copies its directories and picks the starting drive and directory. After that only
 * the current drive and the current directories change; the roots stay as they are. An empty
 * directory string means that the drive does not exist, from the parsed setting through to
 * HasDrive. The host is not asked whether a directory exists.
 */
#include "machine/dos/drive_table.h"

#include <algorithm>

#include "machine/dos/dos_path.h"

namespace machine {
namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Both cases give the same index, counted from A = 0, so 'c' and 'C' are 2, the value of kDriveC.
std::optional<int> DriveOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A';
    }
    return std::nullopt;
}

// Empty pieces are passed on too: "a;;b" gives "a", "" and "b", and an empty text gives one empty
// piece. The last piece sets start to size + 1, which ends the loop, so callbacks must cope with
// empty input.
template <typename Each> void ForEachPiece(std::string_view text, char separator, Each each) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::optional<DriveSetting> ParseDriveSetting(std::string_view text) {
    text = Trimmed(text);
    // A letter and one separator are the least a setting can have, and text[1] is read below. A
    // lone "E" is therefore refused rather than taken as removing the drive.
    if (text.size() < 2) {
        return std::nullopt;
    }
    const std::optional<int> drive = DriveOfLetter(text[0]);
    if (!drive || (text[1] != ':' && text[1] != '=' && !IsBlank(text[1]))) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Only the colon is dropped here; a '=' or a blank is left for the steps below. "E = /srv"
    // becomes " = /srv", then "= /srv", then "/srv".
    if (text.front() == ':') {
        text.remove_prefix(1);
    }
    text = Trimmed(text);
    if (!text.empty() && text.front() == '=') {
        text = Trimmed(text.substr(1));
    }
    // An empty rest gets through, since it is the request to take the drive away.
    if (!text.empty() && text.front() != kHostSeparator && text.front() != '~') {
        return std::nullopt;
    }
    if (text.size() > 1 && text.front() == '~' && text[1] != kHostSeparator) {
        return std::nullopt; // another user's home is not looked up
    }
    return DriveSetting{*drive, std::string(text)};
}

std::vector<DriveSetting> ParseDriveFile(std::string_view text) {
    std::vector<DriveSetting> settings;
    ForEachPiece(text, '\n', [&](std::string_view line) {
        // Trimming also drops the '\r' of a CRLF line end and lets '#' follow leading blanks.
        line = Trimmed(line);
        if (line.empty() || line.front() == '#') {
            return;
        }
        if (auto setting = ParseDriveSetting(line)) {
            settings.push_back(std::move(*setting));
        }
    });
    return settings;
}

std::vector<DriveSetting> ParseDriveList(std::string_view text) {
    std::vector<DriveSetting> settings;
    ForEachPiece(text, ';', [&](std::string_view item) {
        if (auto setting = ParseDriveSetting(item)) {
            settings.push_back(std::move(*setting));
        }
    });
    return settings;
}

// A relative path gives the same empty string as no path, so a drive set to one ends up without a
// directory.
std::string NormalHostDirectory(std::string_view path) {
    if (path.empty() || path.front() != kHostSeparator) {
        return {};
    }
    return HostPathOf("", SplitHostPath(path));
}

// An empty or relative argument leaves its drive out of the table. start_directory stays empty,
// which makes DriveTable start in the program directory.
DosConfig DefaultDosConfig(std::string_view home, std::string_view program_directory) {
    DosConfig config;
    config.drives[kDriveC] = std::string(1, kHostSeparator);
    config.drives[kDriveD] = NormalHostDirectory(home);
    config.drives[kDriveM] = NormalHostDirectory(program_directory);
    config.program_directory = config.drives[kDriveM];
    return config;
}

void ApplyDriveSettings(DosConfig& config, const std::vector<DriveSetting>& settings,
                        std::string_view home) {
    for (const DriveSetting& setting : settings) {
        // The parser yields only 0 to 25, but a DriveSetting can be filled in by hand, and the
        // index below is unchecked.
        if (setting.drive < 0 || setting.drive >= kDriveCount) {
            continue;
        }
        std::string directory = setting.host_directory;
        if (!directory.empty() && directory.front() == '~') {
            // With home "/home/u", "~/usb" becomes "/home/u/usb" and a lone "~" becomes "/home/u".
            directory = std::string(home) + directory.substr(1);
        }
        config.drives[static_cast<size_t>(setting.drive)] = NormalHostDirectory(directory);
    }
}

DriveTable::DriveTable(const DosConfig& config) {
    for (size_t i = 0; i < roots_.size(); ++i) {
        roots_[i] = NormalHostDirectory(config.drives[i]);
    }
    std::optional<DriveLocation> start;
    if (!config.start_directory.empty()) {
        start = Locate(config.start_directory);
    }
    if (!start) {
        start = Locate(config.program_directory);
    }
    if (start) {
        current_drive_ = start->drive;
        current_[static_cast<size_t>(start->drive)] = std::move(start->names);
        return;
    }
    // Neither directory lies on a drive, so the lowest letter that has one is taken. With no
    // drives at all current_drive_ stays C:, for which HasDrive is false.
    for (int drive = 0; drive < kDriveCount; ++drive) {
        if (HasDrive(drive)) {
            current_drive_ = drive;
            return;
        }
    }
}

bool DriveTable::HasDrive(int drive) const {
    return drive >= 0 && drive < kDriveCount && !roots_[static_cast<size_t>(drive)].empty();
}

// The index is not checked here or in CurrentNames; callers need a drive number from 0 to 25.
const std::string& DriveTable::Root(int drive) const { return roots_[static_cast<size_t>(drive)]; }

std::optional<DriveLocation> DriveTable::Locate(std::string_view host_path) const {
    if (host_path.empty() || host_path.front() != kHostSeparator) {
        return std::nullopt;
    }
    const std::vector<std::string> names = SplitHostPath(host_path);
    std::optional<DriveLocation> best;
    size_t best_depth = 0;
    for (int drive = 0; drive < kDriveCount; ++drive) {
        if (!HasDrive(drive)) {
            continue;
        }
        const std::vector<std::string> root = SplitHostPath(Root(drive));
        // A later drive must be strictly deeper to win, so of two drives on the same directory the
        // lower letter is chosen. The size test also keeps std::equal from reading past the end of
        // names.
        if (root.size() > names.size() || (best && root.size() <= best_depth)) {
            continue;
        }
        // Whole names are compared, not characters, so "/srv/data2" is not taken to lie below
        // "/srv/data".
        if (!std::equal(root.begin(), root.end(), names.begin())) {
            continue;
        }
        best = DriveLocation{
            drive, std::vector<std::string>(
                       names.begin() + static_cast<std::ptrdiff_t>(root.size()), names.end())};
        best_depth = root.size();
    }
    return best;
}

// A drive without a directory is ignored without notice; a caller learns the outcome from
// CurrentDrive.
void DriveTable::SetCurrentDrive(int drive) {
    if (HasDrive(drive)) {
        current_drive_ = drive;
    }
}

const std::vector<std::string>& DriveTable::CurrentNames(int drive) const {
    return current_[static_cast<size_t>(drive)];
}

// The names are stored as given, without asking the host whether they exist.
void DriveTable::SetCurrentNames(int drive, std::vector<std::string> names) {
    if (drive >= 0 && drive < kDriveCount) {
        current_[static_cast<size_t>(drive)] = std::move(names);
    }
}

} // namespace machine
