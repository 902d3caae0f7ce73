// browser_bench: the file browser on the headless host over directories of 10,000 and 100,000
// files (made once in a temporary directory): the time to read and show a directory (the
// browser opened and its list read, and a re-read with Ctrl+D), and the time of End and PgDn
// on the large list. Time is the host's wall clock and includes the harness's hand-over of
// each key; the virtual clock of the headless host does not move. Beside it, in the same run,
// `ls -f` over the same directory (its output thrown away): the cost of listing the names alone.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "browser/file_browser.h"
#include "host/headless/harness.h"
#include "host/headless/temp_drives.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "ui/toolkit.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRounds = 7;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Result {
    double median_ms = 0;
    double max_ms = 0;
};

Result Time(const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i) {
        const Clock::time_point start = Clock::now();
        step();
        ms.push_back(MsSince(start));
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void MakeFiles(const fs::path& directory, int count) {
    fs::create_directories(directory);
    for (int i = 0; i < count; ++i) {
        std::ofstream(directory / ("file" + std::to_string(i * 7919 % count) + ".dat"));
    }
}

// `ls -f directory` started and waited for, its output sent to /dev/null.
void ListDirectory(const fs::path& directory) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string ls = "ls";
    std::string f = "-f";
    std::string path = directory.string();
    char* argv[] = {ls.data(), f.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void Measure(const fs::path& base, const std::string& directory, int count, bool moves) {
    host::headless::HarnessOptions options;
    options.dos.drives[machine::kDriveD] = base.string();
    options.dos.program_directory = base.string();
    options.dos.start_directory = (base / directory).string();
    host::headless::Harness harness(options);
    const Clock::time_point start = Clock::now();
    harness.Start([] {
        ui::ToolkitScope scope(machine::Pc());
        ui::ToolkitSetUp();
        browser::FileBrowser files;
        browser::OpenBrowser(files, 5, 22, 34, 59, 0x4F, 0x70, 0x1F, browser::kBrowserHelpTopic);
        browser::RunBrowser(files);
        browser::CloseBrowser(files);
    });
    const double first_ms = MsSince(start);
    const Result reread = Time([&] { harness.TypeKey("Ctrl+D"); });
    const Result ls = Time([&] { ListDirectory(base / directory); });
    std::printf("%7d files: open and read %8.1f ms   re-read median %8.1f  max %8.1f ms\n", count,
                first_ms, reread.median_ms, reread.max_ms);
    std::printf("%7d files: ls -f median %8.1f ms (re-read is %.2fx)\n", count, ls.median_ms,
                reread.median_ms / ls.median_ms);
    if (moves) {
        const Result end = Time([&] {
            harness.TypeKey("Home");
            harness.TypeKey("End");
        });
        const Result page = Time([&] { harness.TypeKey("PgDn"); });
        const Result key = Time([&] { harness.TypeKey("Home"); });
        std::printf("%7d files: Home+End median %.3f ms, PgDn median %.3f ms, Home alone %.3f "
                    "ms (max %.3f / %.3f / %.3f)\n",
                    count, end.median_ms, page.median_ms, key.median_ms, end.max_ms, page.max_ms,
                    key.max_ms);
    }
    std::printf("%7d files: shown %s\n", count, harness.Row(6).c_str());
}

} // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "ombrelin-browser-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path base = pattern;
    const Clock::time_point made = Clock::now();
    MakeFiles(base / "K10", 10'000);
    MakeFiles(base / "K100", 100'000);
    std::printf("made the directories in %.0f ms\n", MsSince(made));
    Measure(base, "K10", 10'000, false);
    Measure(base, "K100", 100'000, true);
    host::headless::RemoveTemporaryTree(base.string());
    return 0;
}
