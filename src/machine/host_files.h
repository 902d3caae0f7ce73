// The host services under the DOS services of the machine: files and directories, the wall
// clock and the environment. Paths and texts here are the host's own (UTF-8 bytes, absolute
// paths with '/'); the DOS services turn DOS paths and code page 437 into them and back.
// Every call answers with a HostStatus; the host translates its own error numbers into it, and
// the DOS services translate it into DOS error codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

enum class HostStatus : uint8_t {
    Ok,
    NotFound,      // the entry, or a directory on its way, does not exist
    NotDirectory,  // a component on the way is not a directory
    AccessDenied,  // permissions, a read-only file system, or the wrong kind of entry
    Exists,        // an exclusive create found the name taken
    NoSpace,       // the disk or the user's quota is full
    TooManyOpen,   // the host ran out of file descriptors
    InvalidHandle, // a handle that is not open
    Io,            // any other failure of the device
};

enum class HostAccess : uint8_t { Read, Write, ReadWrite };

enum class HostSeekOrigin : uint8_t { Start, Current, End };

enum class HostEntryType : uint8_t { File, Directory, Other };

// A broken-down local time.
struct HostDateTime {
    int year = 1980;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    int weekday = 2; // 0 = Sunday; 1 January 1980 was a Tuesday
};

struct HostFileInfo {
    HostEntryType type = HostEntryType::File;
    bool link = false; // the name is a symbolic link; the rest describes what it leads to
    uint64_t size = 0;
    bool read_only = false; // the owner may not write it (the host's form of DOS read-only)
    HostDateTime modified{};
};

// One entry of a directory listing (see HostFileSystem::ListEntries).
struct HostListedEntry {
    std::string name;
    // The type and the link flag always; the size, the time and read-only only when the
    // listing was asked for details.
    HostFileInfo info{};
    std::optional<uint8_t> stored; // the DOS bits kept beside the entry, if any
};

// An open host file; only the host that gave it knows what the number means.
using HostHandle = int;
inline constexpr HostHandle kNoHostHandle = -1;

class HostFileSystem {
public:
    virtual ~HostFileSystem() = default;

    // --- Open files ---
    // Opens an existing regular file; anything else (a directory, a device, a pipe) is refused
    // with AccessDenied, so that opening never blocks.
    virtual HostStatus Open(const std::string& path, HostAccess access, HostHandle& handle) = 0;
    // Creates a new file for reading and writing; Exists when the name is taken. With
    // `owner_only` only the owner may read and write it, whatever the host's defaults (it is
    // never readable by others, not even for a moment); else it has the permissions of `like`
    // when that names an existing file, else the host's defaults. While it is open the host
    // marks it in use (see RemoveUnusedTemporary).
    virtual HostStatus CreateExclusive(const std::string& path, const std::string& like,
                                       bool owner_only, HostHandle& handle) = 0;
    // Reads up to `size` bytes; `done` < `size` only at the end of the file.
    virtual HostStatus Read(HostHandle handle, void* buffer, size_t size, size_t& done) = 0;
    // Writes `size` bytes; `done` tells how many reached the file when the write stops short.
    virtual HostStatus Write(HostHandle handle, const void* buffer, size_t size, size_t& done) = 0;
    virtual HostStatus Seek(HostHandle handle, int64_t offset, HostSeekOrigin origin,
                            uint64_t& position) = 0;
    // Puts the file's data on the disk.
    virtual HostStatus Sync(HostHandle handle) = 0;
    virtual HostStatus Close(HostHandle handle) = 0;

    // --- Names ---
    // Replaces `to` with `from` in one step (an existing `to` is never seen half written) and,
    // when `durable`, makes the change durable before answering. Only a missing name or a regular
    // file is replaced: a symbolic link, a directory, a device, a FIFO or a socket at `to` is
    // AccessDenied and stays.
    virtual HostStatus Rename(const std::string& from, const std::string& to, bool durable) = 0;
    virtual HostStatus Remove(const std::string& path) = 0;
    // Removes a temporary file left by a program that ended while writing it; a file that a
    // running program still has open from CreateExclusive is left alone.
    virtual HostStatus RemoveUnusedTemporary(const std::string& path) = 0;
    // The path with every symbolic link resolved, when it exists.
    virtual std::optional<std::string> RealPath(const std::string& path) = 0;

    // --- Entries ---
    // Follows symbolic links (and says when the name is one).
    virtual HostStatus Stat(const std::string& path, HostFileInfo& info) = 0;
    // The names in a directory, without "." and "..".
    virtual HostStatus ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
    // The entries of a directory (without "." and "..") whose names `wanted` accepts, each with
    // its type (symbolic links followed; a link to nothing, or an entry gone while listed, is
    // left out) and its stored DOS bits; with `details` also its size, time and read-only
    // state. A directory of many names is listed at the speed of reading it: an entry is
    // looked up by itself only where the listing does not already tell what is asked.
    virtual HostStatus ListEntries(const std::string& path,
                                   const std::function<bool(std::string_view)>& wanted,
                                   bool details, std::vector<HostListedEntry>& entries) = 0;
    // Whether `path` is a directory whose entries this process may list and enter.
    virtual bool IsUsableDirectory(const std::string& path) = 0;
    // Read-only as the host keeps it: setting it takes every write permission away, clearing it
    // gives the owner write permission back.
    virtual HostStatus SetReadOnly(const std::string& path, bool read_only) = 0;
    // The DOS attribute bits the host keeps beside a file (hidden, system, archive) where its
    // file system can store them; nothing when none are stored.
    virtual std::optional<uint8_t> GetStoredAttributes(const std::string& path) = 0;
    // Stores those bits, or removes them for nothing. False when the file system cannot.
    virtual bool SetStoredAttributes(const std::string& path, std::optional<uint8_t> bits) = 0;

    // --- The standard error stream ---
    // The handle that DOS's standard error handle writes to, or kNoHostHandle when the host
    // has none (the writes are then discarded). It is never closed.
    virtual HostHandle StandardError() { return kNoHostHandle; }

    // --- The rest of the host under DOS ---
    virtual HostDateTime LocalNow() = 0;
    virtual std::optional<std::string> Environment(const std::string& name) = 0;
};

} // namespace machine
