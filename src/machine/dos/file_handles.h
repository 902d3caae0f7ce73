// The handle table of the DOS file services: handles 0-4 are the standard devices, files get
// handles from 5, and the table is bounded as on DOS. Standard error (handle 2) writes to the
// host's standard error stream where it has one; the other devices take every write.
//
// A file made with create is written to a hidden temporary file beside it and takes the
// target's place only when it is closed (after its data is on the disk), so the old file stays
// whole until the new one is complete. A write that fails or stops short marks the handle
// failed; closing it throws the temporary file away and reports the error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "machine/dos/dos_errors.h"
#include "machine/host_files.h"

namespace machine {

inline constexpr uint16_t kDosHandleCount = 20;
inline constexpr uint16_t kFirstFileHandle = 5;
inline constexpr uint16_t kStandardErrorHandle = 2;

// What a create asks beyond DOS's own create, for the program's own protected files.
struct CreateOptions {
    // The new file is the owner's alone (no one else may read it), whatever the host's
    // defaults; read-only then leaves only the owner's read.
    bool owner_only = false;
    // A read-only file of that name is replaced too. The old file itself is never changed: the
    // new one, with its attributes already on, takes its place when it is closed whole.
    bool over_read_only = false;
    // The new file has exactly the attributes given, without the archive bit create adds.
    bool exact_attributes = false;
    // The file is read once and removed soon after (a batch file about to be run): it still
    // replaces the old one in one step, but neither its data nor its name is forced onto the
    // disk first.
    bool transient = false;
};

// What a host status means for a DOS call; `not_found` and `device_fault` are the codes that
// call uses for a missing entry and for a failing device.
DosError DosErrorOf(HostStatus status, DosError not_found = kDosFileNotFound,
                    DosError device_fault = kDosGeneralFailure);

// The hidden name of a temporary file written for `host_name`, without its random part.
std::string TemporaryPrefix(std::string_view host_name);

class FileHandles {
public:
    explicit FileHandles(HostFileSystem& files);
    ~FileHandles();
    FileHandles(const FileHandles&) = delete;
    FileHandles& operator=(const FileHandles&) = delete;

    // Opens an existing regular host file.
    DosError OpenFile(const std::string& host_path, HostAccess access, uint16_t& handle);
    // Opens a character device; every device reads as empty and takes every write.
    DosError OpenDevice(uint16_t& handle);
    // Starts a new file `host_name` in `directory` (replacing a file of that name when it is
    // closed) with DOS attributes `attributes`. `like` names the file it replaces, if any,
    // whose permissions it takes, unless `options` make it the owner's alone.
    DosError CreateFile(const std::string& directory, const std::string& host_name,
                        const std::string& like, uint8_t attributes, uint16_t& handle,
                        const CreateOptions& options = {});

    DosError Read(uint16_t handle, std::span<uint8_t> buffer, size_t& done);
    DosError Write(uint16_t handle, std::span<const uint8_t> data, size_t& done);
    DosError Seek(uint16_t handle, int64_t offset, HostSeekOrigin origin, uint32_t& position);
    DosError Close(uint16_t handle);
    // Closes every file handle as DOS does when a program ends: complete new files take their
    // place, failed ones are thrown away.
    void CloseAll();

private:
    enum class Kind : uint8_t { Closed, Device, File, NewFile };
    struct Slot {
        Kind kind = Kind::Closed;
        HostHandle host = kNoHostHandle;
        HostAccess access = HostAccess::Read;
        std::string path;          // the host file (for a new file, the one it replaces)
        std::string temporary;     // a new file: where it is being written
        uint8_t attributes = 0;    // the new file's, when it takes its name
        DosError failure = kDosOk; // the first failed write of a new file
        bool durable = true;       // a new file: on the disk before it takes its name
    };

    Slot* Find(uint16_t handle);
    std::optional<uint16_t> FreeHandle() const;
    void RemoveStaleTemporaries(const std::string& directory, const std::string& host_name);
    std::string NextSuffix();
    DosError Commit(Slot& slot);

    HostFileSystem& files_;
    std::array<Slot, kDosHandleCount> slots_{};
    uint64_t suffix_state_ = 0;
};

} // namespace machine
