#include "menu_model/data_file_io.h"

#include "machine/dos/dos_attributes.h"

namespace shell {
namespace {

constexpr uint8_t kStoredAttributes = machine::kAttrReadOnly | machine::kAttrHidden;
// The data files replace the old read-only copy without ever changing it, and are kept
// read-only and hidden, nothing else.
constexpr machine::CreateOptions kDataFileCreate{
    .owner_only = true, .over_read_only = true, .exact_attributes = true};

} // namespace

machine::DosError ReadDataFile(machine::Dos& dos, const std::string& path,
                               std::span<uint8_t> buffer, size_t& size) {
    size = 0;
    uint16_t handle = 0;
    if (const machine::DosError error = dos.Open(path, machine::kOpenRead, handle);
        error != machine::kDosOk) {
        return error;
    }
    machine::DosError error = machine::kDosOk;
    while (size < buffer.size()) {
        size_t done = 0;
        error = dos.Read(handle, buffer.subspan(size), done);
        if (error != machine::kDosOk || done == 0) {
            break;
        }
        size += done;
    }
    dos.Close(handle);
    return error;
}

machine::DosError WriteDataFile(machine::Dos& dos, const std::string& path,
                                std::span<const uint8_t> bytes) {
    uint16_t handle = 0;
    if (const machine::DosError error =
            dos.Create(path, kStoredAttributes, handle, kDataFileCreate);
        error != machine::kDosOk) {
        return error;
    }
    size_t done = 0;
    const machine::DosError written = dos.Write(handle, bytes, done);
    // A short write marks the new file failed: closing it then discards it and says why.
    const machine::DosError closed = dos.Close(handle);
    if (written != machine::kDosOk) {
        return written;
    }
    if (closed != machine::kDosOk) {
        return closed;
    }
    return done == bytes.size() ? machine::kDosOk : machine::kDosDiskFull;
}

} // namespace shell
