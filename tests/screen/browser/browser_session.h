// A browser on a headless machine over drives of its own: C: and D: in a temporary directory
// (the program starts on D:, in `start` when given), opened in the layout of Edit a command
// (window rows 5-22, columns 34-59: names in columns 38-50 of rows 6-20, the bar in columns
// 37-56, the path in columns 37-57 of row 21). What RunBrowser answered is kept for the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "browser/file_browser.h"
#include "host/headless/harness.h"
#include "host/headless/temp_drives.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "support/temp_dir.h"
#include "ui/keyboard.h"
#include "ui/toolkit.h"

namespace browser_test {

namespace fs = std::filesystem;

inline constexpr int kListTop = 6;
inline constexpr int kListBottom = 20;
inline constexpr int kNameColumn = 38;
inline constexpr int kBarLeft = 37;
inline constexpr int kPathRow = 21;
inline constexpr ui::TextAttr kInner = 0x70;
inline constexpr ui::TextAttr kBar = 0x1F;

// A temporary host directory holding the drives' directories "c" and "d".
class DriveFolders {
public:
    DriveFolders() {
        fs::create_directory(base_ / "c");
        fs::create_directory(base_ / "d");
    }
    // A host path below the temporary directory ("d/DOS/x.txt").
    std::string operator/(const std::string& relative) const { return (base_ / relative).string(); }
    void Directory(const std::string& relative) const { fs::create_directories(base_ / relative); }
    void File(const std::string& relative) const {
        fs::create_directories((base_ / relative).parent_path());
        std::ofstream(base_ / relative) << "x";
    }

    machine::DosConfig Config() const {
        machine::DosConfig config;
        config.drives[machine::kDriveC] = *this / "c";
        config.drives[machine::kDriveD] = *this / "d";
        config.program_directory = *this / "c";
        config.start_directory = *this / "d";
        return config;
    }

private:
    test_support::TempDir temp_{"ombrelin-browse"};
    const fs::path base_ = temp_.Path();
};

struct BrowserAnswer {
    ui::KeyCode key = 0;
    std::string path;
    std::string selection;
    std::string host_path;
};

class BrowserSession {
public:
    // Files are made before Start, under `folders`; `far_heap_free`, when given, is how much of
    // the far heap is left free once the window is open.
    explicit BrowserSession(const DriveFolders& folders,
                            std::optional<size_t> far_heap_free = std::nullopt)
        : harness(Options(folders, far_heap_free)), far_heap_free_(far_heap_free) {}

    // Opens the browser (after changing to `start`, a DOS path, when given) and runs it.
    void Start(const std::string& start = "") {
        harness.Start([this, start] {
            ui::ToolkitScope scope(machine::Pc());
            tk = &scope.Get();
            ui::ToolkitSetUp();
            tk->ShowHelp = [this](uint8_t topic) { help_pages.push_back(topic); };
            if (!start.empty()) {
                machine::Pc().DosServices().ChangeDirectory(start);
            }
            browser::FileBrowser files;
            browser::OpenBrowser(files, 5, 22, 34, 59, 0x4F, kInner, kBar,
                                 browser::kBrowserHelpTopic);
            if (far_heap_free_) {
                machine::FarHeap& heap = machine::Pc().Far();
                heap.Reserve(*heap.Budget() - heap.Used() - *far_heap_free_);
            }
            BrowserAnswer result;
            result.key = browser::RunBrowser(files);
            result.path = browser::BrowserPath(files);
            result.selection = browser::BrowserSelection(files);
            result.host_path = browser::BrowserHostPath(files);
            browser::CloseBrowser(files);
            answer = result;
        });
    }

    // The names of the list rows, trailing blanks removed (UTF-8, as shown).
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = kListTop; row <= kListBottom; ++row) {
            names.push_back(harness.Picture(row, row, kNameColumn, kNameColumn + 12));
        }
        while (!names.empty() && names.back().empty()) {
            names.pop_back();
        }
        return names;
    }
    // The row the bar is on (0 when none): the first list row in the bar's colour.
    int BarRow() const {
        for (int row = kListTop; row <= kListBottom; ++row) {
            if (harness.Attr(kBarLeft, row) == kBar) {
                return row;
            }
        }
        return 0;
    }
    std::string Selected() const {
        const int row = BarRow();
        return row == 0 ? "" : harness.Picture(row, row, kNameColumn, kNameColumn + 12);
    }
    // The path field's 21 cells, and the cell after it.
    std::string PathField() const { return harness.Picture(kPathRow, kPathRow, kBarLeft, 57); }
    std::string Screen() const { return harness.Picture(1, 25); }

    host::headless::Harness harness;
    ui::Toolkit* tk = nullptr;
    std::vector<uint8_t> help_pages;
    std::optional<BrowserAnswer> answer;

private:
    static host::headless::HarnessOptions Options(const DriveFolders& folders,
                                                  std::optional<size_t> far_heap_free) {
        host::headless::HarnessOptions options;
        options.dos = folders.Config();
        if (far_heap_free) {
            options.machine.far_heap_bytes = 1 << 20;
        }
        return options;
    }

    std::optional<size_t> far_heap_free_;
};

} // namespace browser_test
