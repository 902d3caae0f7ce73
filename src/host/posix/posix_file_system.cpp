/*
 * Carries out file requests with POSIX and Linux calls and turns errno into a HostStatus. A handle
 * is the plain descriptor number, so what Open or CreateExclusive hands out stays open until
 * Close. CreateExclusive also takes a flock on the new file, by which RemoveUnusedTemporary tells
 * a file still being written from an abandoned one, and Rename puts a finished file in its place.
 * Stat and ListEntries share FillInfo and so report type, size and time alike. The stored DOS bits
 * rely on a mark on the parent directory, which SetStoredAttributes sets before the bits and
 * ListEntries checks before reading them.
 */
#include "host/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "host/posix/replace_rule.h"

namespace host::posix {

using machine::HostStatus;

namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask
constexpr mode_t kOwnerOnlyMode = 0600;
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Must run directly after the call that failed: a close or another system call in between may put
// a different value in errno.
HostStatus LastError() { return StatusOfErrno(errno); }

// The C library counts years from 1900 and months from 0, hence the two corrections. Hundredths
// come from whole division: 987,654,321 ns / 10,000,000 = 98. A time that cannot be converted
// gives a default HostDateTime.
machine::HostDateTime BrokenDown(time_t seconds, long nanoseconds) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    machine::HostDateTime out;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    out.hundredths = static_cast<int>(nanoseconds / 10'000'000);
    out.weekday = local.tm_wday;
    return out;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can be opened as a
// directory in each case.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A renamed file's new name is an entry of its directory, so the directory itself has to be
// flushed for the name to survive a power cut. Failure is not reported: by then the rename has
// already taken effect.
void SyncDirectoryOf(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void FillInfo(const struct stat& st, machine::HostFileInfo& info) {
    info.type = S_ISREG(st.st_mode)   ? machine::HostEntryType::File
                : S_ISDIR(st.st_mode) ? machine::HostEntryType::Directory
                                      : machine::HostEntryType::Other;
    info.size = static_cast<uint64_t>(st.st_size);
    // The owner's write bit alone decides, which matches SetReadOnly: it clears that bit to set
    // read-only and gives back just that bit to undo it.
    info.read_only = (st.st_mode & S_IWUSR) == 0;
    info.modified = BrokenDown(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// The entry `name` of the open directory `directory`, links followed.
bool StatAt(int directory, const char* name, machine::HostFileInfo& info) {
    struct stat st {};
    // The first look does not follow a link, so that the link can be noted; the second then
    // overwrites `st` with the target's data. A link to nothing fails there.
    if (::fstatat(directory, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    info.link = S_ISLNK(st.st_mode);
    if (info.link && ::fstatat(directory, name, &st, 0) != 0) {
        return false;
    }
    FillInfo(st, info);
    return true;
}

// The type a directory entry announces, when it is one that needs no look-up: a link (whose
// target decides) and a file system that does not say are left to a look-up.
std::optional<machine::HostEntryType> AnnouncedType(unsigned char d_type) {
    switch (d_type) {
    case DT_REG:
        return machine::HostEntryType::File;
    case DT_DIR:
        return machine::HostEntryType::Directory;
    case DT_CHR:
    case DT_BLK:
    case DT_FIFO:
    case DT_SOCK:
        return machine::HostEntryType::Other;
    // DT_LNK and DT_UNKNOWN end up here, and ListEntries then calls StatAt for the entry.
    default:
        return std::nullopt;
    }
}

bool HasEntriesMark(int directory) {
    // With size 0 the call reports the value's length and copies nothing. The presence of the mark
    // is what counts, not its content.
    return ::fgetxattr(directory, kEntriesMarkXattr, nullptr, 0) >= 0;
}

// Marks the directory that holds `path` (see kEntriesMarkXattr); false when it cannot be.
bool MarkDirectoryOf(const std::string& path) {
    const std::string directory = DirectoryOf(path);
    // A directory already marked needs no write, so this succeeds even where the directory's
    // attributes can no longer be changed.
    if (::getxattr(directory.c_str(), kEntriesMarkXattr, nullptr, 0) >= 0) {
        return true;
    }
    const char mark = '1';
    return ::setxattr(directory.c_str(), kEntriesMarkXattr, &mark, 1, 0) == 0;
}

} // namespace

// Several errors share one status because the caller can act on no finer difference: a name too
// long for the host cannot exist there and counts as not found. Errors without a case of their
// own, such as EINVAL, become Io.
HostStatus StatusOfErrno(int error) {
    switch (error) {
    case 0:
        return HostStatus::Ok;
    case ENOENT:
    case ENAMETOOLONG:
        return HostStatus::NotFound;
    case ENOTDIR:
        return HostStatus::NotDirectory;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ELOOP:
    case EBUSY:
        return HostStatus::AccessDenied;
    case EEXIST:
        return HostStatus::Exists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // past the largest file this process may write: as full for this file
        return HostStatus::NoSpace;
    case EMFILE:
    case ENFILE:
        return HostStatus::TooManyOpen;
    case EBADF:
        return HostStatus::InvalidHandle;
    default:
        return HostStatus::Io;
    }
}

// --- Open files ---

HostStatus PosixFileSystem::Open(const std::string& path, machine::HostAccess access,
                                 machine::HostHandle& handle) {
    // Set first, so that a failed open leaves no stale descriptor number in the caller's variable.
    handle = machine::kNoHostHandle;
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK; // a pipe must not block the open
    switch (access) {
    case machine::HostAccess::Read:
        flags |= O_RDONLY;
        break;
    case machine::HostAccess::Write:
        flags |= O_WRONLY;
        break;
    case machine::HostAccess::ReadWrite:
        flags |= O_RDWR;
        break;
    }
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        return LastError();
    }
    // The type is asked of the descriptor, not of the path, so it is that of the file really
    // opened. Directories, devices and pipes are turned away here; for a regular file O_NONBLOCK,
    // which was wanted for the open alone, is taken off again.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return HostStatus::AccessDenied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle = fd;
    return HostStatus::Ok;
}

HostStatus PosixFileSystem::CreateExclusive(const std::string& path, const std::string& like,
                                            bool owner_only, machine::HostHandle& handle) {
    handle = machine::kNoHostHandle;
    // O_CREAT with O_EXCL makes the call fail with EEXIST when the name is taken, even by a
    // dangling link, so an existing file is not opened or cut short.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          owner_only ? kOwnerOnlyMode : kNewFileMode);
    if (fd < 0) {
        return LastError();
    }
    // `owner_only` outranks `like`. Otherwise the new file takes the permissions of `like`,
    // without its set-id and sticky bits: 04755 & 0777 = 0755. When `like` is empty or cannot be
    // examined, the mode stays 0666 less the umask.
    struct stat old {};
    if (owner_only) {
        // Exactly the owner's read and write: the umask may have taken some of them away.
        ::fchmod(fd, kOwnerOnlyMode);
    } else if (!like.empty() && ::stat(like.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & kPermissionBits);
    }
    // The lock says "being written"; it goes away with the descriptor, also when the program
    // dies, so a temporary file nobody holds is one left by a crash.
    ::flock(fd, LOCK_EX | LOCK_NB);
    handle = fd;
    return HostStatus::Ok;
}

// Repeats read until `size` bytes are in or the file ends. Ok with `done` below `size` therefore
// means the end of the file. After an error `done` still counts the bytes that arrived before it.
HostStatus PosixFileSystem::Read(machine::HostHandle handle, void* buffer, size_t size,
                                 size_t& done) {
    done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < size) {
        const ssize_t got = ::read(handle, bytes + done, size - done);
        if (got < 0) {
            // A signal interrupted the call before it moved data, so the same request is simply
            // made again.
            if (errno == EINTR) {
                continue;
            }
            return LastError();
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return HostStatus::Ok;
}

// Continues after a partial write from the first byte not yet taken. When it fails, `done` tells
// how much reached the file, and the file position has moved by as much.
HostStatus PosixFileSystem::Write(machine::HostHandle handle, const void* buffer, size_t size,
                                  size_t& done) {
    done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < size) {
        const ssize_t put = ::write(handle, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError();
        }
        // No progress and no error would make the loop run forever, so it is reported as a full
        // disk.
        if (put == 0) {
            return HostStatus::NoSpace;
        }
        done += static_cast<size_t>(put);
    }
    return HostStatus::Ok;
}

HostStatus PosixFileSystem::Seek(machine::HostHandle handle, int64_t offset,
                                 machine::HostSeekOrigin origin, uint64_t& position) {
    int whence = SEEK_SET;
    if (origin == machine::HostSeekOrigin::Current) {
        whence = SEEK_CUR;
    } else if (origin == machine::HostSeekOrigin::End) {
        whence = SEEK_END;
    }
    // A target before the start of the file fails with EINVAL, hence Io, and leaves `position`
    // unchanged. A target past the end is accepted; the file grows only when something is written
    // there.
    const off_t result = ::lseek(handle, static_cast<off_t>(offset), whence);
    if (result < 0) {
        return LastError();
    }
    position = static_cast<uint64_t>(result);
    return HostStatus::Ok;
}

// Returns once the file's data has been handed to the device. The name is a separate matter, dealt
// with by a durable Rename.
HostStatus PosixFileSystem::Sync(machine::HostHandle handle) {
    while (::fsync(handle) != 0) {
        if (errno != EINTR) {
            return LastError();
        }
    }
    return HostStatus::Ok;
}

HostStatus PosixFileSystem::Close(machine::HostHandle handle) {
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(handle) != 0 && errno != EINTR) {
        return LastError();
    }
    return HostStatus::Ok;
}

// --- Names ---

HostStatus PosixFileSystem::Rename(const std::string& from, const std::string& to, bool durable) {
    // Checked again at the last moment: something else may have been put at `to` since the
    // new file was started.
    if (WhyNotReplaceable(to)) {
        return HostStatus::AccessDenied;
    }
    // The replacement is atomic: another program opening `to` finds either the old file or the new
    // one, not a half-written mix. Across file systems it fails instead of copying.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return LastError();
    }
    // Has to follow the rename, since it is the changed directory entry that is flushed.
    if (durable) {
        SyncDirectoryOf(to);
    }
    return HostStatus::Ok;
}

HostStatus PosixFileSystem::Remove(const std::string& path) {
    // Removes a name, not a target: for a symbolic link the link goes and the file behind it
    // stays. A directory is refused.
    return ::unlink(path.c_str()) == 0 ? HostStatus::Ok : LastError();
}

// Tries for the lock that CreateExclusive holds on a file in progress. A flock belongs to the open
// file, not the process, so this new descriptor is refused even when the writer is this same
// program.
HostStatus PosixFileSystem::RemoveUnusedTemporary(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return LastError();
    }
    HostStatus status = HostStatus::AccessDenied; // still being written by its program
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // The name is removed while the lock is still held; closing the descriptor afterwards
        // releases it.
        status = Remove(path);
    }
    ::close(fd);
    return status;
}

std::optional<std::string> PosixFileSystem::RealPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it is copied and then
    // released with free. A path with a missing part gives nothing.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return std::nullopt;
    }
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// --- Entries ---

HostStatus PosixFileSystem::Stat(const std::string& path, machine::HostFileInfo& info) {
    // Same two steps as StatAt, but by path and with the reason for failure. For a link to nothing
    // the answer is NotFound, with `info.link` already set to true.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return LastError();
    }
    info.link = S_ISLNK(st.st_mode);
    if (info.link && ::stat(path.c_str(), &st) != 0) {
        return LastError();
    }
    FillInfo(st, info);
    return HostStatus::Ok;
}

// Gives bare names in the order the host returns them, unsorted, and leaves out "." and "..".
HostStatus PosixFileSystem::ListDirectory(const std::string& path,
                                          std::vector<std::string>& names) {
    names.clear();
    DIR* directory = ::opendir(path.c_str());
    if (directory == nullptr) {
        return LastError();
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(directory);
    return HostStatus::Ok;
}

// Filters by name before any look-up, so unwanted entries cost no system call of their own. An
// entry that cannot be examined is skipped and does not fail the listing.
HostStatus PosixFileSystem::ListEntries(const std::string& path,
                                        const std::function<bool(std::string_view)>& wanted,
                                        bool details,
                                        std::vector<machine::HostListedEntry>& entries) {
    entries.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    // From here the stream owns `fd`: closedir closes it, and a separate close would hit a
    // descriptor no longer ours. Until then `fd` still serves for the mark and for StatAt.
    DIR* directory = ::fdopendir(fd);
    if (directory == nullptr) {
        // Saved before the close below, which could overwrite errno.
        const HostStatus status = LastError();
        ::close(fd);
        return status;
    }
    // Only the entries of a marked directory can hold stored bits, and of those only files
    // and directories: the host keeps no user attributes on devices, pipes and sockets.
    const bool marked = HasEntriesMark(fd);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !wanted(name)) {
            continue;
        }
        machine::HostListedEntry listed;
        listed.name = name;
        const std::optional<machine::HostEntryType> announced = AnnouncedType(entry->d_type);
        // Without `details` the announced type is enough and saves a look-up for each such entry;
        // links and unknown types are looked up regardless.
        if (details || !announced) {
            if (!StatAt(fd, entry->d_name, listed.info)) {
                continue; // gone since it was read, or a link to nothing
            }
        } else {
            // Size, time and the other fields keep their initial values here; a caller that needs
            // them has to ask for `details`.
            listed.info.type = *announced;
        }
        // The bits are read by full path, and a slash is added only where one is lacking: "/" and
        // "A" give "/A", "/d" and "A" give "/d/A".
        if (marked && listed.info.type != machine::HostEntryType::Other) {
            listed.stored = GetStoredAttributes(path.ends_with('/') ? path + listed.name
                                                                    : path + '/' + listed.name);
        }
        entries.push_back(std::move(listed));
    }
    ::closedir(directory);
    return HostStatus::Ok;
}

// Reading is needed to list the names, and the execute bit to reach the entries behind them.
bool PosixFileSystem::IsUsableDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path.c_str(), R_OK | X_OK) == 0;
}

HostStatus PosixFileSystem::SetReadOnly(const std::string& path, bool read_only) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return LastError();
    }
    // Setting takes write permission from everybody, undoing gives it to the owner alone: 0664
    // becomes 0444 and then 0644, so the group's write bit does not come back. The set-id and
    // sticky bits are carried through, and an unchanged mode needs no chmod.
    const mode_t permissions = st.st_mode & 07777;
    const mode_t wanted = read_only ? (permissions & ~kAllWrite) : (permissions | S_IWUSR);
    if (wanted != permissions && ::chmod(path.c_str(), wanted) != 0) {
        return LastError();
    }
    return HostStatus::Ok;
}

std::optional<uint8_t> PosixFileSystem::GetStoredAttributes(const std::string& path) {
    uint8_t bits = 0;
    // The value has to be exactly one byte. A missing, empty or longer one, or a file system
    // without such attributes, reads as nothing stored.
    if (::getxattr(path.c_str(), kAttributeXattr, &bits, 1) != 1) {
        return std::nullopt;
    }
    return bits;
}

// The mark goes on first: if the second step fails, a marked directory without bits merely costs
// look-ups, while bits in an unmarked one would be missed by ListEntries. Taking bits away that
// were not there (ENODATA) counts as success, and the mark stays for the other entries.
bool PosixFileSystem::SetStoredAttributes(const std::string& path, std::optional<uint8_t> bits) {
    if (bits) {
        return MarkDirectoryOf(path) &&
               ::setxattr(path.c_str(), kAttributeXattr, &*bits, 1, 0) == 0;
    }
    return ::removexattr(path.c_str(), kAttributeXattr) == 0 || errno == ENODATA;
}

machine::HostHandle PosixFileSystem::StandardError() { return STDERR_FILENO; }

// --- Time and environment ---

machine::HostDateTime PosixFileSystem::LocalNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return BrokenDown(now.tv_sec, now.tv_nsec);
}

// Keeps an unset variable (nothing) apart from one set to an empty text.
std::optional<std::string> PosixFileSystem::Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace host::posix
