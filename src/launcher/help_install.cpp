#include "launcher/help_install.h"

#include <optional>
#include <span>

#include "host/posix/posix_file_system.h"
#include "launcher/file_text.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/file_handles.h"

namespace launcher {

void InstallHelpFile(const std::string& source, const std::string& program_directory) {
    host::posix::PosixFileSystem files;
    const std::optional<std::string> wanted = ReadWholeFile(files, source);
    if (!wanted) {
        return;
    }
    const std::string target = machine::JoinHostPath(program_directory, kHelpFileName);
    const std::optional<std::string> present = ReadWholeFile(files, target);
    if (present == wanted) {
        return;
    }
    // The DOS file handles write a new file beside the old one and rename it over it on close,
    // as the menu writes its own files.
    machine::FileHandles handles(files);
    uint16_t handle = 0;
    if (handles.CreateFile(program_directory, kHelpFileName, present ? target : std::string(), 0,
                           handle) != machine::kDosOk) {
        return;
    }
    size_t done = 0;
    handles.Write(
        handle, std::span(reinterpret_cast<const uint8_t*>(wanted->data()), wanted->size()), done);
    handles.Close(handle);
}

} // namespace launcher
