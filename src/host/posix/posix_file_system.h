// The host file system of a POSIX system for the DOS services: files through their
// descriptors, directories, permissions, the DOS attribute bits in the extended attribute
// user.dos.attrib, the local time and the environment. errno becomes a HostStatus here.
#pragma once

#include "machine/host_files.h"

namespace host::posix {

// The extended attribute that holds the hidden, system and archive bits (one byte).
inline constexpr const char* kAttributeXattr = "user.dos.attrib";
// The mark of a directory some of whose entries may hold kAttributeXattr: it is put on the
// directory before any of its entries is given the bits, and never taken away, so a listing
// of a directory without it reads no entry's bits.
inline constexpr const char* kEntriesMarkXattr = "user.dos.entries";

class PosixFileSystem : public machine::HostFileSystem {
public:
    machine::HostStatus Open(const std::string& path, machine::HostAccess access,
                             machine::HostHandle& handle) override;
    machine::HostStatus CreateExclusive(const std::string& path, const std::string& like,
                                        bool owner_only, machine::HostHandle& handle) override;
    machine::HostStatus Read(machine::HostHandle handle, void* buffer, size_t size,
                             size_t& done) override;
    machine::HostStatus Write(machine::HostHandle handle, const void* buffer, size_t size,
                              size_t& done) override;
    machine::HostStatus Seek(machine::HostHandle handle, int64_t offset,
                             machine::HostSeekOrigin origin, uint64_t& position) override;
    machine::HostStatus Sync(machine::HostHandle handle) override;
    machine::HostStatus Close(machine::HostHandle handle) override;

    machine::HostStatus Rename(const std::string& from, const std::string& to,
                               bool durable) override;
    machine::HostStatus Remove(const std::string& path) override;
    machine::HostStatus RemoveUnusedTemporary(const std::string& path) override;
    std::optional<std::string> RealPath(const std::string& path) override;

    machine::HostStatus Stat(const std::string& path, machine::HostFileInfo& info) override;
    machine::HostStatus ListDirectory(const std::string& path,
                                      std::vector<std::string>& names) override;
    machine::HostStatus ListEntries(const std::string& path,
                                    const std::function<bool(std::string_view)>& wanted,
                                    bool details,
                                    std::vector<machine::HostListedEntry>& entries) override;
    bool IsUsableDirectory(const std::string& path) override;
    machine::HostStatus SetReadOnly(const std::string& path, bool read_only) override;
    std::optional<uint8_t> GetStoredAttributes(const std::string& path) override;
    bool SetStoredAttributes(const std::string& path, std::optional<uint8_t> bits) override;

    machine::HostHandle StandardError() override;

    machine::HostDateTime LocalNow() override;
    std::optional<std::string> Environment(const std::string& name) override;
};

// The HostStatus of an errno value.
machine::HostStatus StatusOfErrno(int error);

} // namespace host::posix
