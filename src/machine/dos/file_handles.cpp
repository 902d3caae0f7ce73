/*
 * Keeps a table of slots indexed by DOS handle number and turns calls on a handle into calls to
 * the host file system. An opened file is worked on in place. A created file is written under a
 * temporary name beside its target and renamed over it at close, so the old contents stay until
 * the new ones are complete. The first write failure is remembered in the slot, and for a created
 * file it makes the close discard the temporary. Handles below kFirstFileHandle start as devices
 * and are not given out for files.
 */
#include "machine/dos/file_handles.h"

#include <algorithm>
#include <vector>

#include "machine/dos/dos_attributes.h"
#include "machine/dos/dos_path.h"

namespace machine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// RemoveStaleTemporaries recognises leftovers by this length too, so after a change, temporaries
// of the earlier length would no longer be found.
constexpr size_t kSuffixLength = 6;
// Keeps a temporary name within the 255 bytes a host name may have.
constexpr size_t kMaxNameInTemporary = 200;
// Bounds the retries, so a directory where each create clashes ends in an error, not an endless
// loop.
constexpr int kCreateAttempts = 64;
constexpr std::string_view kSuffixAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The step added to the state is odd, so the state passes through all 2^64 values before
// repeating; the shifts and multiplications then scatter neighbouring states into unlike results.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// The caller chooses the codes for a missing entry and a device fault, as their meaning depends on
// the operation: CreateFile, for instance, reports a missing entry as kDosPathNotFound, since only
// the directory has to exist.
DosError DosErrorOf(HostStatus status, DosError not_found, DosError device_fault) {
    switch (status) {
    case HostStatus::Ok:
        return kDosOk;
    case HostStatus::NotFound:
        return not_found;
    case HostStatus::NotDirectory:
        return kDosPathNotFound;
    case HostStatus::AccessDenied:
    case HostStatus::Exists:
        return kDosAccessDenied;
    case HostStatus::NoSpace:
        return kDosDiskFull;
    case HostStatus::TooManyOpen:
        return kDosTooManyOpenFiles;
    case HostStatus::InvalidHandle:
        return kDosInvalidHandle;
    case HostStatus::Io:
        return device_fault;
    }
    return device_fault;
}

// A.TXT gives ".A.TXT.tmp-". A 250-byte name is cut to 200, making 206 bytes here and 212 with the
// suffix. Names alike in their first 200 bytes share a prefix.
std::string TemporaryPrefix(std::string_view host_name) {
    std::string prefix = ".";
    prefix += host_name.substr(0, kMaxNameInTemporary);
    prefix += kTemporaryMark;
    return prefix;
}

FileHandles::FileHandles(HostFileSystem& files) : files_(files) {
    for (uint16_t i = 0; i < kFirstFileHandle; ++i) {
        slots_[i].kind = Kind::Device;
    }
    slots_[kStandardErrorHandle].host = files_.StandardError();
    // Temporary names need only differ from those of other programs at the same moment; a
    // clash is caught by the exclusive create and tried again.
    const HostDateTime now = files_.LocalNow();
    // Shifts bind tighter than ^, so three values are mixed: the object's address, the hundredths
    // within the minute in the upper half, and the hours and minutes as seconds in the lower. At
    // 14:05:09.37 these last two are 937 and 50700.
    suffix_state_ = reinterpret_cast<uintptr_t>(this) ^
                    static_cast<uint64_t>(now.second * 100 + now.hundredths) << 32 ^
                    static_cast<uint64_t>(now.minute * 60 + now.hour * 3600);
}

// Closing commits files still being created, so the host file system must outlive this object;
// errors at this point reach nobody.
FileHandles::~FileHandles() { CloseAll(); }

FileHandles::Slot* FileHandles::Find(uint16_t handle) {
    if (handle >= slots_.size() || slots_[handle].kind == Kind::Closed) {
        return nullptr;
    }
    return &slots_[handle];
}

// Gives the lowest free number. The search starts above the standard handles, so one of those that
// was closed is not reused for a file.
std::optional<uint16_t> FileHandles::FreeHandle() const {
    for (size_t i = kFirstFileHandle; i < slots_.size(); ++i) {
        if (slots_[i].kind == Kind::Closed) {
            return static_cast<uint16_t>(i);
        }
    }
    return std::nullopt;
}

DosError FileHandles::OpenFile(const std::string& host_path, HostAccess access, uint16_t& handle) {
    const std::optional<uint16_t> free = FreeHandle();
    // Checked before the host opens anything, so a full table cannot leave a host file open
    // without a slot.
    if (!free) {
        return kDosTooManyOpenFiles;
    }
    HostHandle host = kNoHostHandle;
    if (const HostStatus status = files_.Open(host_path, access, host); status != HostStatus::Ok) {
        return DosErrorOf(status);
    }
    slots_[*free] = Slot{Kind::File, host, access, host_path, {}, 0, kDosOk};
    handle = *free;
    return kDosOk;
}

DosError FileHandles::OpenDevice(uint16_t& handle) {
    const std::optional<uint16_t> free = FreeHandle();
    if (!free) {
        return kDosTooManyOpenFiles;
    }
    slots_[*free] = Slot{};
    slots_[*free].kind = Kind::Device;
    handle = *free;
    return kDosOk;
}

std::string FileHandles::NextSuffix() {
    uint64_t bits = SplitMix(suffix_state_);
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i) {
        // Takes base-62 digits, lowest first: bits of 63 would give "BBAAAA".
        suffix += kSuffixAlphabet[bits % kSuffixAlphabet.size()];
        bits /= kSuffixAlphabet.size();
    }
    return suffix;
}

// Clears temporaries left by a program that ended before its close. A failed listing is no error
// here, as the create that follows reports its own result.
void FileHandles::RemoveStaleTemporaries(const std::string& directory,
                                         const std::string& host_name) {
    std::vector<std::string> names;
    if (files_.ListDirectory(directory, names) != HostStatus::Ok) {
        return;
    }
    const std::string prefix = TemporaryPrefix(host_name);
    for (const std::string& name : names) {
        // Both length and prefix must fit: for a file named A, only 13-byte names beginning
        // ".A.tmp-" are candidates.
        if (name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix)) {
            files_.RemoveUnusedTemporary(JoinHostPath(directory, name));
        }
    }
}

DosError FileHandles::CreateFile(const std::string& directory, const std::string& host_name,
                                 const std::string& like, uint8_t attributes, uint16_t& handle,
                                 const CreateOptions& options) {
    const std::optional<uint16_t> free = FreeHandle();
    if (!free) {
        return kDosTooManyOpenFiles;
    }
    RemoveStaleTemporaries(directory, host_name);
    const std::string prefix = JoinHostPath(directory, TemporaryPrefix(host_name));
    HostStatus status = HostStatus::Exists;
    HostHandle host = kNoHostHandle;
    std::string temporary;
    // Starting from Exists lets the first attempt run; afterwards only a name clash repeats. If
    // all 64 attempts clash, the caller gets kDosAccessDenied.
    for (int attempt = 0; attempt < kCreateAttempts && status == HostStatus::Exists; ++attempt) {
        temporary = prefix + NextSuffix();
        status = files_.CreateExclusive(temporary, like, options.owner_only, host);
    }
    if (status != HostStatus::Ok) {
        return DosErrorOf(status, kDosPathNotFound);
    }
    // As DOS, a new file has the archive bit unless told otherwise.
    const auto final_attributes =
        static_cast<uint8_t>(options.exact_attributes ? attributes : attributes | kAttrArchive);
    // The target is not touched yet; its path is only noted for Commit. A transient file is marked
    // not durable, which skips the sync.
    slots_[*free] = Slot{Kind::NewFile,
                         host,
                         HostAccess::ReadWrite,
                         JoinHostPath(directory, host_name),
                         temporary,
                         final_attributes,
                         kDosOk,
                         !options.transient};
    handle = *free;
    return kDosOk;
}

DosError FileHandles::Read(uint16_t handle, std::span<uint8_t> buffer, size_t& done) {
    done = 0;
    Slot* slot = Find(handle);
    if (slot == nullptr) {
        return kDosInvalidHandle;
    }
    // A device reads as an immediate end of file: success with no bytes.
    if (slot->kind == Kind::Device) {
        return kDosOk;
    }
    if (slot->access == HostAccess::Write) {
        return kDosAccessDenied;
    }
    return DosErrorOf(files_.Read(slot->host, buffer.data(), buffer.size(), done), kDosFileNotFound,
                      kDosReadFault);
}

DosError FileHandles::Write(uint16_t handle, std::span<const uint8_t> data, size_t& done) {
    done = 0;
    Slot* slot = Find(handle);
    if (slot == nullptr) {
        return kDosInvalidHandle;
    }
    if (slot->kind == Kind::Device) {
        if (slot->host != kNoHostHandle) {
            // A stream the program cannot do without: what does not get through is dropped.
            size_t written = 0;
            files_.Write(slot->host, data.data(), data.size(), written);
        }
        // The full count is reported even when nothing was passed on, so the program sees no short
        // write.
        done = data.size();
        return kDosOk;
    }
    if (slot->access == HostAccess::Read) {
        return kDosAccessDenied;
    }
    // An empty write returns before the host call and changes neither the file nor the recorded
    // failure.
    if (data.empty()) {
        return kDosOk;
    }
    const HostStatus status = files_.Write(slot->host, data.data(), data.size(), done);
    if (status == HostStatus::Ok && done == data.size()) {
        return kDosOk;
    }
    // Only the first failure is kept, and later writes do not clear it. If 100 of 512 bytes fit,
    // the call answers kDosOk with `done` at 100, yet kDosDiskFull is recorded and a created file
    // will not replace its target.
    if (slot->failure == kDosOk) {
        slot->failure = status == HostStatus::Ok
                            ? kDosDiskFull
                            : DosErrorOf(status, kDosWriteFault, kDosWriteFault);
    }
    // As on DOS, a full disk shows as a short count; other failures as an error.
    if (status == HostStatus::Ok || status == HostStatus::NoSpace) {
        return kDosOk;
    }
    return slot->failure;
}

DosError FileHandles::Seek(uint16_t handle, int64_t offset, HostSeekOrigin origin,
                           uint32_t& position) {
    position = 0;
    Slot* slot = Find(handle);
    if (slot == nullptr) {
        return kDosInvalidHandle;
    }
    if (slot->kind == Kind::Device) {
        return kDosOk;
    }
    uint64_t host_position = 0;
    const HostStatus status = files_.Seek(slot->host, offset, origin, host_position);
    if (status != HostStatus::Ok) {
        return status == HostStatus::Io ? kDosSeekError : DosErrorOf(status);
    }
    // DOS positions have 32 bits: a host position of 5 GiB is reported as 4294967295, though the
    // host file really stands at 5 GiB.
    position = static_cast<uint32_t>(std::min<uint64_t>(host_position, UINT32_MAX));
    return kDosOk;
}

// Syncs the data before the rename, so the final name does not come to stand for data not yet on
// disk. Any earlier write failure skips both steps.
DosError FileHandles::Commit(Slot& slot) {
    DosError error = slot.failure;
    if (error == kDosOk && slot.durable) {
        error = DosErrorOf(files_.Sync(slot.host), kDosWriteFault, kDosWriteFault);
    }
    if (error == kDosOk) {
        // The attributes go on before the rename, so that the file appears with them; stored
        // bits before read-only, as a file system may want write permission to store them.
        // The file stays open (and so marked in use) until it has its name.
        const uint8_t attributes = slot.attributes;
        // Nothing is stored for a file whose bits already read back correctly, such as one with
        // just the archive bit. The results of the attribute calls are not checked, so failing to
        // set them does not cost the file its data.
        if (const auto stored = StoredAttributesFor(HostEntryType::File, attributes)) {
            files_.SetStoredAttributes(slot.temporary, stored);
        }
        if ((attributes & kAttrReadOnly) != 0) {
            files_.SetReadOnly(slot.temporary, true);
        }
        error = DosErrorOf(files_.Rename(slot.temporary, slot.path, slot.durable), kDosPathNotFound,
                           kDosWriteFault);
    }
    files_.Close(slot.host);
    // The rename did not take place, so only the temporary goes and an existing target keeps its
    // contents.
    if (error != kDosOk) {
        files_.Remove(slot.temporary);
    }
    return error;
}

DosError FileHandles::Close(uint16_t handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr) {
        return kDosInvalidHandle;
    }
    DosError error = kDosOk;
    if (slot->kind == Kind::NewFile) {
        error = Commit(*slot);
    } else if (slot->kind == Kind::File) {
        error = DosErrorOf(files_.Close(slot->host), kDosFileNotFound, kDosWriteFault);
    }
    *slot = Slot{};
    return error;
}

// Standard handles stay open. Errors are dropped, so a caller that must know whether a created
// file was kept has to close it by its handle.
void FileHandles::CloseAll() {
    for (size_t i = kFirstFileHandle; i < slots_.size(); ++i) {
        if (slots_[i].kind != Kind::Closed) {
            Close(static_cast<uint16_t>(i));
        }
    }
}

} // namespace machine
