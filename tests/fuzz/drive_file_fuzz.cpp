// Fuzzes the reading of DRIVES.CFG and OMBRELIN_DRIVES: any bytes give settings for drive
// letters only, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "machine/dos/drive_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& settings : {machine::ParseDriveFile(text), machine::ParseDriveList(text)}) {
        machine::DosConfig config;
        machine::ApplyDriveSettings(config, settings, "/home/user");
    }
    return 0;
}
