// The data files under permissions that bind: a menu file nobody may read is never saved over,
// a program directory nobody may write keeps its files and the change unsaved, and a GENERAL.DAT
// that cannot be read ends the program. Each runs in a child process as the user nobody when
// the tests run as root (whom permissions do not bind).
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "settings_handover/settings_handover.h"
#include "support/menu_files.h"
#include "unit/shell/state_fixture.h"

namespace {

using test_support::MakeMenuFile;

// Runs `body` in a child process, as nobody when this process is root, and answers what it
// found wrong ("" for nothing). The child reports through a pipe, as its own test results are
// not this process's.
std::string InChildWithoutPrivileges(const std::function<std::string()>& body) {
    // The pipe has to exist before the fork so that both processes hold it: the child writes to
    // end 1 and the parent reads from end 0.
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return "no child";
    }
    if (child == 0) {
        ::close(pipe_ends[0]);
        // Stays empty while nothing is wrong, so the body runs only if the change of user worked
        // or was not needed.
        std::string found;
        if (::geteuid() == 0) {
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. If a step fails the body is skipped, because root would pass the
            // permission checks that the tests rely on.
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
                ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
                found = "could not become nobody";
            }
        }
        if (found.empty()) {
            found = body();
        }
        // An empty report writes 0 bytes, which equals its size, and still exits with 0. A failed
        // or short write exits with 1, which the parent adds to the report. _exit leaves without
        // running the exit handlers inherited from the test process.
        const ssize_t written = ::write(pipe_ends[1], found.data(), found.size());
        ::_exit(written == static_cast<ssize_t>(found.size()) ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    // The parent has closed its own writing end by now; while that stayed open, the loop below
    // would never see the end of the pipe.
    std::string report;
    char buffer[256];
    ssize_t got = 0;
    // Reading to the end comes before waitpid: a child with a report larger than the pipe holds
    // would block in write while the parent waited for it.
    while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashes may have written nothing, so its status is added to keep the report
    // from looking like success. The number is the raw wait status: on Linux, exit code 1 appears
    // as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report += " (the child ended with status " + std::to_string(status) + ")";
    }
    return report;
}

// Passing checks add nothing and failed ones end in a separator, so results can be joined with +=
// and "" still means that everything held.
std::string Check(bool ok, const std::string& what) { return ok ? "" : what + "; "; }

// A failed stat answers 07777, so a file that has vanished is not taken for one with mode 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

TEST(UnprivilegedFilesTest, AMenuFileNobodyMayReadIsNeverSavedOver) {
    const std::string found = InChildWithoutPrivileges([] {
        const std::string mine =
            MakeMenuFile([](shell::MenuState& s) { s.menu.title.Set("Mine"); });
        // Built in the child, after the change of user: its files then belong to the user under
        // test, and threads started before a fork would not exist in the child.
        host::headless::Harness harness;
        const std::string path = harness.ProgramDirectory() + "/MENU0000.DAT";
        harness.WriteProgramFile("MENU0000.DAT", mine);
        ::chmod(path.c_str(), 0);
        // The state lives inside the program's run, so the flag is copied out for the checks that
        // follow.
        uint8_t modified = 0;
        shell_test::RunWithState(harness, [&](shell::MenuState& state) {
            shell::LoadMenu(state);
            state.menuModified = 1;
            shell::SaveMenu(state);
            modified = state.menuModified;
        });
        // The picture is read before Enter is typed, while the body still waits at the box; the
        // key then lets it run on to the save and the end.
        std::string wrong =
            Check(harness.Picture(1, 25).find("Cannot read MENU0000.DAT: access denied.") !=
                      std::string::npos,
                  "no Error box naming the reason");
        harness.TypeKey("Enter");
        wrong += Check(harness.Ended(), "the program did not go on");
        wrong += Check(modified == 1, "the change was marked saved");
        wrong += Check(ModeOf(path) == 0, "the file's mode changed");
        ::chmod(path.c_str(), 0400);
        // The mode is checked first and then opened to 0400, because this comparison has to read
        // the file itself.
        wrong += Check(harness.ReadProgramFile("MENU0000.DAT") == mine, "the file was replaced");
        return wrong;
    });
    EXPECT_EQ(found, "");
}

TEST(UnprivilegedFilesTest, ADirectoryNobodyMayWriteKeepsItsFilesAndTheChangesUnsaved) {
    const std::string found = InChildWithoutPrivileges([] {
        host::headless::Harness harness;
        const std::string directory = harness.ProgramDirectory();
        std::string wrong;
        shell_test::RunWithState(harness, [&](shell::MenuState& state) {
            // The first saves run while the directory is still writable and leave an "Old" file to
            // protect. The flags are then set by hand, so a failed save that cleared them would be
            // noticed.
            state.menu.title.Set("Old");
            shell::SaveGeneral(state);
            shell::SaveMenu(state);
            ::chmod(directory.c_str(), 0555);
            state.menu.title.Set("Changed");
            state.generalModified = 1;
            state.menuModified = 1;
            shell::SaveGeneral(state);
            shell::SaveMenu(state);
            wrong += Check(state.generalModified == 1 && state.menuModified == 1,
                           "a save that failed was marked done");
            ::chmod(directory.c_str(), 0700);
        });
        // The title starts at byte 4 of the file. Had the second save gone through, these four
        // bytes would be "Chan". The explicit length keeps the zero byte in the comparison.
        wrong += Check(harness.ReadProgramFile("MENU0000.DAT").value_or("").substr(4, 4) ==
                           std::string("Old\0", 4),
                       "the old menu file changed");
        return wrong;
    });
    EXPECT_EQ(found, "");
}

TEST(UnprivilegedFilesTest, AGeneralFileNobodyMayReadEndsTheProgram) {
    const std::string found = InChildWithoutPrivileges([] {
        host::headless::Harness harness;
        harness.WriteProgramFile("GENERAL.DAT", "settings");
        ::chmod((harness.ProgramDirectory() + "/GENERAL.DAT").c_str(), 0);
        // Set only after LoadGeneral, so it stays false when that call ends the program instead of
        // returning.
        bool returned = false;
        ::testing::internal::CaptureStderr();
        shell_test::RunWithState(harness, [&](shell::MenuState& state) {
            shell::LoadGeneral(state);
            returned = true;
        });
        const std::string message = ::testing::internal::GetCapturedStderr();
        std::string wrong = Check(!returned, "the program went on without its settings");
        wrong += Check(harness.ExitStatus() == 1, "the status is not 1");
        wrong += Check(message.find("GENERAL.DAT: access denied.") != std::string::npos,
                       "no message naming the file and the reason: " + message);
        return wrong;
    });
    EXPECT_EQ(found, "");
}

} // namespace
