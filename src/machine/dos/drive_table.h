// The drive table: which host directory each drive letter stands for, how the user changes it
// (lines such as "E: /mnt/usb" in DRIVES.CFG, or "E=/mnt/usb;F=/srv" in OMBRELIN_DRIVES), and
// the current drive with the current directory of every drive.
//
// A host directory is shown in DOS on the drive whose directory holds it most closely (the
// longest host prefix wins), so the program directory, under both C: (/) and D: (the home
// directory), is M:\ by default.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

inline constexpr int kDriveCount = 26; // A to Z
inline constexpr int kDriveC = 2;
inline constexpr int kDriveD = 3;
inline constexpr int kDriveM = 12;

struct DosConfig {
    // The host directory of each drive, A to Z, absolute; empty where a drive has none.
    std::array<std::string, kDriveCount> drives{};
    // The host directory of the program and its data files.
    std::string program_directory;
    // The host directory to start in; empty for the program directory.
    std::string start_directory;
};

// One change to the table: a drive and its host directory, or an empty directory to take the
// drive away.
struct DriveSetting {
    int drive = 0;
    std::string host_directory;
};

// "E: /mnt/usb", "E=/mnt/usb", "e:~/usb" or "E:" (take E: away). Nothing for anything else,
// a relative directory included.
std::optional<DriveSetting> ParseDriveSetting(std::string_view text);
// The lines of DRIVES.CFG; blank lines, lines beginning with '#' and bad lines are skipped.
std::vector<DriveSetting> ParseDriveFile(std::string_view text);
// The ';'-separated settings of OMBRELIN_DRIVES; bad ones are skipped.
std::vector<DriveSetting> ParseDriveList(std::string_view text);

// The default table: C: the whole host file system, D: the home directory, M: the program
// directory.
DosConfig DefaultDosConfig(std::string_view home, std::string_view program_directory);
// Applies settings in order; a leading "~" stands for `home`.
void ApplyDriveSettings(DosConfig& config, const std::vector<DriveSetting>& settings,
                        std::string_view home);

// An absolute host directory with "." and ".." taken out and no trailing '/'; empty when the
// path is not absolute.
std::string NormalHostDirectory(std::string_view path);

// A place on a drive: the drive and the host names below its directory.
struct DriveLocation {
    int drive = 0;
    std::vector<std::string> names;
};

class DriveTable {
public:
    explicit DriveTable(const DosConfig& config);

    bool HasDrive(int drive) const;
    const std::string& Root(int drive) const;
    // The drive on which a host path is shown, and where on it.
    std::optional<DriveLocation> Locate(std::string_view host_path) const;

    int CurrentDrive() const { return current_drive_; }
    void SetCurrentDrive(int drive);
    // The current directory of a drive, as host names below its root.
    const std::vector<std::string>& CurrentNames(int drive) const;
    void SetCurrentNames(int drive, std::vector<std::string> names);

private:
    std::array<std::string, kDriveCount> roots_{};
    std::array<std::vector<std::string>, kDriveCount> current_{};
    int current_drive_ = kDriveC;
};

} // namespace machine
