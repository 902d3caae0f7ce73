#include "launcher/help_install.h"

#include <optional>
#include <span>

#include "host/posix/posix_file_system.h"
#include "launcher/file_text.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/file_handles.h"

namespace launcher {
namespace {

bool IsFile(const std::string& path) {
    host::posix::PosixFileSystem files;
    machine::HostFileInfo info;
    return files.Stat(path, info) == machine::HostStatus::Ok &&
           info.type == machine::HostEntryType::File;
}

// The directory that holds `directory` ("/" for "/" itself).
std::string ParentOf(const std::string& directory) {
    const size_t end = directory.find_last_not_of('/');
    if (end == std::string::npos) {
        return "/";
    }
    const size_t slash = directory.rfind('/', end);
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : directory.substr(0, slash);
}

using host::posix::FileIdentity;
using host::posix::IdentityOf;

bool Settled(const std::optional<FileIdentity>& identity, long long now_ns, long long settle_ns) {
    return identity && now_ns - identity->modified_ns >= settle_ns &&
           now_ns - identity->changed_ns >= settle_ns;
}

} // namespace

std::string FindHelpSource(const std::string& bin_directory) {
    if (bin_directory.empty()) {
        return {};
    }
    std::string shared = machine::JoinHostPath(
        machine::JoinHostPath(machine::JoinHostPath(ParentOf(bin_directory), "share"), "ombrelin"),
        kHelpFileName);
    if (IsFile(shared)) {
        return shared;
    }
    std::string beside = machine::JoinHostPath(bin_directory, kHelpFileName);
    if (IsFile(beside)) {
        return beside;
    }
    return {};
}

bool InstallHelpFile(const std::string& source, const std::string& program_directory) {
    host::posix::PosixFileSystem files;
    const std::optional<std::string> wanted = ReadWholeFile(files, source);
    if (!wanted) {
        return false;
    }
    const std::string target = machine::JoinHostPath(program_directory, kHelpFileName);
    const std::optional<std::string> present = ReadWholeFile(files, target);
    if (present == wanted) {
        return true;
    }
    // The DOS file handles write a new file beside the old one and rename it over it on close,
    // as the menu writes its own files.
    machine::FileHandles handles(files);
    uint16_t handle = 0;
    if (handles.CreateFile(program_directory, kHelpFileName, present ? target : std::string(), 0,
                           handle) != machine::kDosOk) {
        return false;
    }
    size_t done = 0;
    const bool written =
        handles.Write(handle,
                      std::span(reinterpret_cast<const uint8_t*>(wanted->data()), wanted->size()),
                      done) == machine::kDosOk &&
        done == wanted->size();
    return handles.Close(handle) == machine::kDosOk && written;
}

void HelpFileKeeper::Keep(const std::string& source, const std::string& program_directory) {
    const std::string copy = machine::JoinHostPath(program_directory, kHelpFileName);
    const std::optional<FileIdentity> source_now = IdentityOf(source);
    if (source_now && source_now == source_ && IdentityOf(copy) == copy_) {
        return;
    }
    source_.reset();
    copy_.reset();
    const long long now_ns = host::posix::FileClockNowNs();
    if (InstallHelpFile(source, program_directory)) {
        const std::optional<FileIdentity> copy_now = IdentityOf(copy);
        if (Settled(source_now, now_ns, settle_ns_) && Settled(copy_now, now_ns, settle_ns_)) {
            source_ = source_now;
            copy_ = copy_now;
        }
    }
}

} // namespace launcher
