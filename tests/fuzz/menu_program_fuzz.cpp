// Fuzzes the use of the data files' fields by the whole menu program: the input becomes
// GENERAL.DAT (its first 142 bytes after the header) and MENU0000.DAT (the rest), the program
// starts on them as after a command (no About box, no start password) on a headless machine,
// and the user moves the selection, opens Configure and each dialog under it, and closes each
// again with Esc. Never a crash and never an end of the program; every dialog closed puts the
// Configure window back exactly as it was. Most inputs get the protection level Low, so that Configure
// opens without the general password: all but those whose first byte is odd.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "host/headless/harness.h"
#include "host/headless/temp_drives.h"
#include "shell/startup.h"
#include "shell/state/menu_file_format.h"
#include "shell/state/menu_records.h"

namespace {

constexpr size_t kGeneralBody = shell::kGeneralFileSize - shell::kFileHeaderSize;
constexpr size_t kProtectionAt =
    shell::kFileHeaderSize + offsetof(shell::GeneralBlock, protectionLevel);
constexpr char kRestartAtMainMenu[] = "h39c2cb";
constexpr int kMostEscapes = 4;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// The keys that open each dialog of Configure (the command prompt, then command A's editor).
const std::vector<std::vector<const char*>> kDialogKeys = {
    {"g"}, {"e", "a"}, {"m"}, {"w"}, {"u"}, {"p"},
};

constexpr char kConfigureTitle[] = "═ Configure ═";
constexpr uint8_t kTopLeft = 0xC9; // the corners of a double frame in code page 437
constexpr uint8_t kTopRight = 0xBB;
constexpr uint8_t kBottomLeft = 0xC8;

bool ConfigureShows(const host::headless::Harness& harness) {
    return harness.Picture(1, 25).find(kConfigureTitle) != std::string::npos;
}

// The cells of the Configure window, frame included, found by its title; the commands of a
// damaged menu may be drawn anywhere behind it, so only the window itself is compared.
std::vector<uint16_t> ConfigureWindow(const host::headless::Harness& harness) {
    const std::vector<uint16_t> cells = harness.Cells();
    for (int top = 1; top <= 25; ++top) {
        if (harness.Row(top).find(kConfigureTitle) == std::string::npos) {
            continue;
        }
        int left = 1;
        int right = 80;
        for (int column = 1; column <= 80; ++column) {
            if (harness.Char(column, top) == kTopLeft) {
                left = column;
            }
            if (harness.Char(column, top) == kTopRight) {
                right = column;
            }
        }
        int bottom = top;
        while (bottom < 25 && harness.Char(left, bottom) != kBottomLeft) {
            ++bottom;
        }
        std::vector<uint16_t> window;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                window.push_back(cells[static_cast<size_t>((row - 1) * 80 + column - 1)]);
            }
        }
        return window;
    }
    return {};
}

// Types Esc until the Configure window is back as it was.
void CloseBackTo(host::headless::Harness& harness, const std::vector<uint16_t>& configure) {
    for (int i = 0; i < kMostEscapes && ConfigureWindow(harness) != configure; ++i) {
        harness.TypeKey("Esc");
        Check(!harness.Ended());
    }
    Check(ConfigureWindow(harness) == configure);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static host::headless::TempDrives drives; // one set of directories for the whole run
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view general_body = bytes.substr(0, kGeneralBody);
    const std::string_view menu_body = bytes.substr(general_body.size());

    std::string general(shell::kGeneralHeader.begin(), shell::kGeneralHeader.end());
    general += general_body;
    if (general.size() > kProtectionAt && (size == 0 || (data[0] & 1) == 0)) {
        general[kProtectionAt] = 0;
    }
    std::string menu(shell::kMenuHeader.begin(), shell::kMenuHeader.end());
    menu += menu_body;

    host::headless::HarnessOptions options;
    options.dos = drives.Config();
    options.machine.program_name = "OMBRELIN.EXE";
    options.local_time = machine::HostDateTime{1991, 10, 4, 9, 30, 0, 0, 5};
    host::headless::Harness harness(options);
    fuzz::WriteInPlace(drives.Root('M') + "/GENERAL.DAT", general);
    fuzz::WriteInPlace(drives.Root('M') + "/MENU0000.DAT", menu);
    harness.Start([] { shell::OmbrelinMain({"M:\\OMBRELIN.EXE", kRestartAtMainMenu}); });
    Check(!harness.Ended());
    for (const char* key : {"Down", "Down", "Right", "End"}) {
        harness.TypeKey(key);
        Check(!harness.Ended());
    }

    harness.TypeKey("Alt+C");
    Check(!harness.Ended());
    if (!ConfigureShows(harness)) {
        harness.TypeKey("Esc"); // the general password was asked
        Check(!harness.Ended());
        return 0;
    }
    const std::vector<uint16_t> configure = ConfigureWindow(harness);
    Check(!configure.empty());
    for (const std::vector<const char*>& keys : kDialogKeys) {
        for (const char* key : keys) {
            harness.TypeKey(key);
            Check(!harness.Ended());
        }
        CloseBackTo(harness, configure);
    }
    harness.TypeKey("Esc");
    Check(!harness.Ended());
    return 0;
}
