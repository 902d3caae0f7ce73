// Fuzzes DOS path parsing, the code page conversions at the host boundary and the lookup of DOS
// paths on the host: the input is up to four paths split at NUL bytes, used on a small tree of
// real directories in a temporary folder (names with accents, with bytes that are not UTF-8,
// with the DOS separators in them, and two that differ only in case). Never a crash; parsed
// names hold no separator; a host name's DOS spelling leads back to it exactly, and a name that
// DOS may create keeps its spelling through the host and back; every place a path leads to,
// every current directory and every name found is inside the drives' folders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/temp_drives.h"
#include "host/offscreen/offscreen_host.h"
#include "machine/cp437.h"
#include "machine/dos/dos.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/find_files.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxPaths = 4;
constexpr int kMaxFound = 40;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// The drives and the tree under them, made once for the whole run.
struct Tree {
    host::headless::TempDrives drives;
    Tree() {
        const fs::path m = drives.Root('M');
        for (const char* directory :
             {"Apps", "Café/Sub", "UPPER", "upper", "bad\xFFname", "a:b\\c", "Ünïcödé ☺"}) {
            fs::create_directories(m / directory);
        }
        fs::create_directories(fs::path(drives.Root('D')) / "deep/er/est");
        for (const char* file :
             {"Apps/Tool.EXE", "Café/naïve.txt", "UPPER/x.dat", "a:b\\c/y", "KESTRUN.BAT"}) {
            std::ofstream(m / file) << "x";
        }
    }
    bool Inside(const std::string& host_path) const {
        for (const char drive : {'C', 'D', 'M'}) {
            const std::string root = drives.Root(drive);
            if (host_path == root || host_path.starts_with(root + "/")) {
                return true;
            }
        }
        return false;
    }
};

std::vector<std::string_view> Paths(std::string_view bytes) {
    std::vector<std::string_view> paths;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size() && paths.size() < kMaxPaths; ++i) {
        if (i == bytes.size() || bytes[i] == '\0') {
            paths.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return paths;
}

void CheckNames(std::string_view text) {
    const machine::DosPath parsed = machine::ParseDosPath(text);
    Check(!parsed.drive || (*parsed.drive >= 0 && *parsed.drive < 26));
    Check(!(parsed.drive && parsed.bad_drive));
    for (const std::string& name : parsed.names) {
        Check(!name.empty() && name.find('\\') == std::string::npos &&
              name.find('/') == std::string::npos);
    }
    // The text as a host name: its DOS spelling holds no separator and matches it exactly.
    const std::string dos_name = machine::DosNameOf(text);
    Check(dos_name.find('\\') == std::string::npos && dos_name.find(':') == std::string::npos);
    Check(machine::MatchName(dos_name, text) == machine::NameMatch::Exact);
    // The text as a name DOS creates: the host spelling comes back to it.
    if (machine::IsValidNewName(text)) {
        const std::string host_name = machine::HostNameOf(text);
        Check(host_name.find('/') == std::string::npos);
        Check(machine::DosNameOf(host_name) == text);
        Check(machine::MatchName(text, host_name) == machine::NameMatch::Exact);
    }
    Check(machine::Utf8ToCp437(machine::Cp437ToUtf8(text)) == text);
    for (const char ch : text) {
        const uint8_t upper = machine::UpperCp437(static_cast<uint8_t>(ch));
        Check(machine::UpperCp437(upper) == upper);
    }
}

void CheckLookups(const Tree& tree, machine::Dos& dos, std::string_view text) {
    std::string host_path;
    if (dos.HostPathOf(text, host_path) == machine::kDosOk) {
        Check(tree.Inside(host_path));
    }
    (void)dos.ChangeDirectory(text);
    for (uint8_t drive = 0; drive <= 26; ++drive) {
        std::string directory;
        if (dos.GetCurrentDirectory(drive, directory) == machine::kDosOk) {
            Check(directory.empty() || directory[0] != '\\');
        }
    }
    if (dos.HostPathOf(".", host_path) == machine::kDosOk) {
        Check(tree.Inside(host_path));
    }
    machine::FindRecord record;
    int found = 0;
    for (machine::DosError error = dos.FindFirst(text, 0x37, record);
         error == machine::kDosOk && found < kMaxFound; error = dos.FindNext(record)) {
        ++found;
        Check(!record.name.empty() && record.name.find('\\') == std::string::npos);
    }
    // A search that found something searched a directory inside the tree.
    if (found > 0) {
        const size_t cut = text.find_last_of("\\:");
        const std::string directory =
            cut == std::string::npos ? "." : std::string(text.substr(0, cut + 1)) + ".";
        if (dos.HostPathOf(directory, host_path) == machine::kDosOk) {
            Check(tree.Inside(host_path));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Tree tree;
    static host::offscreen::OffscreenHost host;
    machine::Dos dos(host, tree.drives.Config(), "OMBRELIN.EXE");
    for (const std::string_view text :
         Paths(std::string_view(reinterpret_cast<const char*>(data), size))) {
        CheckNames(text);
        CheckLookups(tree, dos, text);
    }
    return 0;
}
