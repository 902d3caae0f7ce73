// Fuzzes the use of the data files' fields by the whole menu program: the input becomes
// GENERAL.DAT (its first 142 bytes after the header) and MENU0000.DAT (the rest), the program
// starts on them as after a command (no About box, no start password) on a headless machine,
// and the user moves the selection, opens Configure and each dialog under it, and closes each
// again with Esc. Never a crash and never an end of the program; every dialog closed puts the
// Configure window back exactly as it was. Most inputs get the protection level Low, so that
// Configure opens without the general password: all that hold the level and whose first byte
// is even. The others only open Configure or its password and give it up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "host/headless/harness.h"
#include "host/headless/temp_drives.h"
#include "menu_model/menu_file_format.h"
#include "menu_model/menu_records.h"
#include "shell/startup.h"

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

struct Box {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

host::headless::HarnessOptions Options(const host::headless::TempDrives& drives) {
    host::headless::HarnessOptions options;
    options.dos = drives.Config();
    options.machine.program_name = "OMBRELIN.EXE";
    options.local_time = machine::HostDateTime{1991, 10, 4, 9, 30, 0, 0, 5};
    return options;
}

void StartAtMainMenu(host::headless::Harness& harness) {
    harness.Start([] { shell::OmbrelinMain({"M:\\OMBRELIN.EXE", kRestartAtMainMenu}); });
}

// Where the Configure window stands, frame included, found once on the default menu: the text
// of a damaged menu could look like anything, even like that window's title.
Box ConfigureBox(const host::headless::TempDrives& drives) {
    std::filesystem::remove(drives.Root('M') + "/GENERAL.DAT");
    std::filesystem::remove(drives.Root('M') + "/MENU0000.DAT");
    host::headless::Harness harness(Options(drives));
    StartAtMainMenu(harness);
    harness.TypeKey("Alt+C");
    for (int top = 1; top <= 25; ++top) {
        if (harness.Row(top).find(kConfigureTitle) == std::string::npos) {
            continue;
        }
        Box box{top, top, 1, 80};
        for (int column = 1; column <= 80; ++column) {
            if (harness.Char(column, top) == kTopLeft) {
                box.left = column;
            }
            if (harness.Char(column, top) == kTopRight) {
                box.right = column;
            }
        }
        while (box.bottom < 25 && harness.Char(box.left, box.bottom) != kBottomLeft) {
            ++box.bottom;
        }
        return box;
    }
    std::abort(); // Configure did not open on the default menu
}

// The cells of the box: the commands of a damaged menu may be drawn anywhere behind it, so only
// the window itself is compared.
std::vector<uint16_t> CellsOf(const host::headless::Harness& harness, const Box& box) {
    const std::vector<uint16_t> cells = harness.Cells();
    std::vector<uint16_t> window;
    for (int row = box.top; row <= box.bottom; ++row) {
        for (int column = box.left; column <= box.right; ++column) {
            window.push_back(cells[static_cast<size_t>((row - 1) * 80 + column - 1)]);
        }
    }
    return window;
}

// Types Esc until the Configure window is back as it was.
void CloseBackTo(host::headless::Harness& harness, const Box& box,
                 const std::vector<uint16_t>& configure) {
    for (int i = 0; i < kMostEscapes && CellsOf(harness, box) != configure; ++i) {
        harness.TypeKey("Esc");
        Check(!harness.Ended());
    }
    Check(CellsOf(harness, box) == configure);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static host::headless::TempDrives drives; // one set of directories for the whole run
    static const Box configure_box = ConfigureBox(drives);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view general_body = bytes.substr(0, kGeneralBody);
    const std::string_view menu_body = bytes.substr(general_body.size());

    std::string general(shell::kGeneralHeader.begin(), shell::kGeneralHeader.end());
    general += general_body;
    // A file too short to hold the level leaves the default, Medium.
    const bool low = general.size() > kProtectionAt && (data[0] & 1) == 0;
    if (low) {
        general[kProtectionAt] = 0;
    }
    std::string menu(shell::kMenuHeader.begin(), shell::kMenuHeader.end());
    menu += menu_body;
    fuzz::WriteInPlace(drives.Root('M') + "/GENERAL.DAT", general);
    fuzz::WriteInPlace(drives.Root('M') + "/MENU0000.DAT", menu);

    host::headless::Harness harness(Options(drives));
    StartAtMainMenu(harness);
    Check(!harness.Ended());
    for (const char* key : {"Down", "Down", "Right", "End"}) {
        harness.TypeKey(key);
        Check(!harness.Ended());
    }
    harness.TypeKey("Alt+C");
    Check(!harness.Ended());
    if (!low) {
        harness.TypeKey("Esc"); // Configure, or the general password asked first
        Check(!harness.Ended());
        return 0;
    }
    // At the protection level Low, Configure opens at once.
    const std::vector<uint16_t> configure = CellsOf(harness, configure_box);
    for (const std::vector<const char*>& keys : kDialogKeys) {
        for (const char* key : keys) {
            harness.TypeKey(key);
            Check(!harness.Ended());
        }
        CloseBackTo(harness, configure_box, configure);
    }
    harness.TypeKey("Esc");
    Check(!harness.Ended());
    return 0;
}
