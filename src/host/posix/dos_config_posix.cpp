#include "host/posix/dos_config_posix.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "host/posix/posix_file_system.h"
#include "machine/dos/dos_path.h"

namespace host::posix {
namespace {

constexpr const char* kProgramDirectoryVariable = "OMBRELIN_HOME";
constexpr const char* kDrivesVariable = "OMBRELIN_DRIVES";
constexpr const char* kDriveFileNames[] = {"DRIVES.CFG", "drives.cfg"};
constexpr size_t kMaxDriveFileBytes = 64 * 1024;
// The data directories this program makes are the user's own (the settings hold passwords).
constexpr mode_t kDataDirectoryMode = 0700;

// A variable set to an empty string counts as unset, so callers may look at front() without a
// further check.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string HomeDirectory() {
    // A relative HOME is passed over, and the user database is asked instead.
    if (auto home = Variable("HOME"); home && home->front() == '/') {
        return *home;
    }
    // getpwuid_r stores the strings that entry points to in this buffer, so pw_dir must be copied
    // into the result before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// A path that cannot be resolved, such as one that does not exist, comes back unchanged.
std::string Canonical(const std::string& path) {
    return PosixFileSystem().RealPath(path).value_or(path);
}

std::string WorkingDirectory() {
    std::vector<char> buffer(PATH_MAX);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return {};
    }
    return buffer.data();
}

// mkdir -p. The directories made here get exactly kDataDirectoryMode, whatever the umask;
// those that were there keep their own.
void MakeDirectories(const std::string& path) {
    std::string partial;
    for (const std::string& name : machine::SplitHostPath(path)) {
        partial = machine::JoinHostPath(partial, name);
        if (mkdir(partial.c_str(), kDataDirectoryMode) == 0) {
            chmod(partial.c_str(), kDataDirectoryMode);
        } else if (errno != EEXIST) {
            return;
        }
    }
}

// The start of a small text file; empty when there is none.
std::string ReadSmallFile(const std::string& path) {
    PosixFileSystem files;
    machine::HostHandle handle = machine::kNoHostHandle;
    if (files.Open(path, machine::HostAccess::Read, handle) != machine::HostStatus::Ok) {
        return {};
    }
    // The buffer has the size of the limit, so a longer file is cut after 65536 bytes. The text is
    // then shortened to what was read, and a failed read keeps the part that arrived before it.
    std::string text(kMaxDriveFileBytes, '\0');
    size_t done = 0;
    files.Read(handle, text.data(), text.size(), done);
    files.Close(handle);
    text.resize(done);
    return text;
}

} // namespace

std::string ProgramDirectoryFromEnvironment() {
    std::string directory;
    if (auto chosen = Variable(kProgramDirectoryVariable)) {
        // A relative choice is taken from the working directory, so the result does not change
        // meaning if that directory changes later.
        directory =
            chosen->front() == '/' ? *chosen : machine::JoinHostPath(WorkingDirectory(), *chosen);
    } else if (auto data = Variable("XDG_DATA_HOME"); data && data->front() == '/') {
        directory = machine::JoinHostPath(*data, "ombrelin");
    } else if (const std::string home = HomeDirectory(); !home.empty()) {
        directory = machine::JoinHostPath(home, ".local/share/ombrelin");
    } else {
        // With no usable home, the user number in the name keeps users apart: user 1000 gets
        // /tmp/ombrelin-1000.
        directory = "/tmp/ombrelin-" + std::to_string(getuid());
    }
    directory = machine::NormalHostDirectory(directory);
    // This comes before Canonical because realpath resolves only what exists; a directory still
    // missing would keep its links unresolved.
    MakeDirectories(directory);
    return Canonical(directory);
}

machine::DosConfig DosConfigFromEnvironment() {
    const std::string home = HomeDirectory();
    const std::string program_directory = ProgramDirectoryFromEnvironment();
    machine::DosConfig config =
        machine::DefaultDosConfig(home.empty() ? home : Canonical(home), program_directory);
    for (const char* name : kDriveFileNames) {
        const std::string text = ReadSmallFile(machine::JoinHostPath(program_directory, name));
        // The first name that yields text wins and the other is not read. An empty file counts as
        // absent, so the search goes on past it.
        if (!text.empty()) {
            machine::ApplyDriveSettings(config, machine::ParseDriveFile(text), home);
            break;
        }
    }
    if (auto list = Variable(kDrivesVariable)) {
        machine::ApplyDriveSettings(config, machine::ParseDriveList(*list), home);
    }
    // Drives are matched against real paths (the working directory has its links resolved).
    for (std::string& root : config.drives) {
        if (!root.empty()) {
            root = Canonical(root);
        }
    }
    config.program_directory = program_directory;
    config.start_directory = WorkingDirectory();
    return config;
}

} // namespace host::posix
