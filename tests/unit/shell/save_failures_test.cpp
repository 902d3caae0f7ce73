// Saves that cannot be completed change nothing: the old file stays whole with its read-only
// and hidden attributes, no half-written file is left, and nothing is reported.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "shell/state/menu_state.h"
#include "unit/shell/state_fixture.h"

namespace {

using shell_test::AttributesOf;

// While it lives, regular files cannot grow past `bytes`: writes beyond fail for every user,
// root included, as on a full disk. The limit is the process's, so it is held only around the
// save under test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_limit_);
        rlimit limit = old_limit_;
        limit.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_limit_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active_; }

private:
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool active_ = false;
};

std::set<std::string> NamesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class SaveFailuresTest : public shell_test::StateTest {};

TEST_F(SaveFailuresTest, AWriteThatFailsKeepsTheOldFile) {
    bool limited = false;
    Run([&](shell::MenuState& state) {
        state.menu.title.Set("Old");
        shell::SaveMenu(state);
        state.menu.title.Set("New");
        state.menuModified = 1;
        {
            // GENERAL.DAT (146 bytes) fits; a menu file (3380) does not.
            const FileSizeLimit limit(1000);
            limited = limit.Active();
            shell::SaveMenu(state);
            shell::SetMenuId(state, "B000");
            shell::SaveMenu(state);
        }
        EXPECT_EQ(state.menuModified, 0) << "a failed save is not reported";
        EXPECT_EQ(AttributesOf("MENU0000.DAT"), 0x03) << "the lifted attributes come back";
    });
    ASSERT_TRUE(limited) << "the file size limit could not be set";
    EXPECT_EQ(File("MENU0000.DAT").substr(4, 4), std::string("Old\0", 4));
    EXPECT_EQ(File("MENU0000.DAT").size(), 3380u);
    EXPECT_EQ(NamesIn(harness.ProgramDirectory()), std::set<std::string>{"MENU0000.DAT"})
        << "neither a new file nor a temporary one is left";
}

TEST_F(SaveFailuresTest, AMissingDirectoryIsSilent) {
    Run([](shell::MenuState& state) {
        state.programDir.Set("M:\\GONE\\");
        state.generalModified = 1;
        state.menuModified = 1;
        shell::SaveGeneral(state);
        shell::SaveMenu(state);
        EXPECT_EQ(state.generalModified, 0);
        EXPECT_EQ(state.menuModified, 0);
    });
    EXPECT_TRUE(NamesIn(harness.ProgramDirectory()).empty());
}

} // namespace
