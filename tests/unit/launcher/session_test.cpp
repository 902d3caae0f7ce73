// The session loop with a stand-in for the menu (a small shell script that leaves a batch file
// as the menu would): the restart with the token, no stale batch file ever run again, a menu
// that fails, the lock on the program directory, and the help file put in place.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "host/posix/directory_lock.h"
#include "launcher/help_install.h"
#include "launcher/messages.h"
#include "launcher/session.h"
#include "launcher_fixture.h"

namespace launcher_test {
namespace {

using launcher::RunSession;
using launcher::SessionSetup;

// Runs `check` in a child process as a user whom permissions bind (nobody, when we are root),
// and answers its exit status; nothing when no such user can be had.
std::optional<int> AsUnprivileged(const std::function<int()>& check) {
    // Both accounts are looked up before the fork, so the parent can answer nothing without having
    // started a child.
    const passwd* nobody = getpwnam("nobody");
    const group* nogroup = getgrnam("nogroup");
    // Only root needs the two names. Any other user is already bound by permissions, so the check
    // then runs under the user's own identity.
    if (geteuid() == 0 && (nobody == nullptr || nogroup == nullptr)) {
        return std::nullopt;
    }
    // This status is reserved for a child that could not change its user, so a check must not
    // return 99: it would be read as no user to be had.
    constexpr int kCannotDrop = 99;
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 0;
    const gid_t gid = nogroup != nullptr ? nogroup->gr_gid : 0;
    const pid_t pid = fork();
    if (pid == 0) {
        // The order matters: groups go first and the user id last, because once root is given up
        // the process may no longer change its groups. Setting the real, effective and saved ids
        // together leaves no way back to root.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
                               setresuid(uid, uid, uid) != 0)) {
            _exit(kCannotDrop);
        }
        // _exit ends the copy at once: it does not flush output buffers inherited from the parent,
        // run static destructors or go on with the remaining tests. The parent sees just the low
        // eight bits, so a check answers 0 to 255.
        _exit(check());
    }
    int status = 0;
    // A failed fork and a child ended by a signal also give nothing, so a caller cannot tell them
    // from a machine without the user.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kCannotDrop) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

class SessionTest : public LauncherTest {
protected:
    // A stand-in menu: logs its arguments and directory, then runs `body`.
    SessionSetup WithMenu(const std::string& body) {
        const std::string program = base_ + "/standin";
        // One line is appended per start, so the log keeps both the number and the order of
        // starts: a restart with a token gives "run:h39c2cb:<directory>:set". The log lies in
        // base_, outside M:, and so never counts as a file of the program directory.
        WriteFile(program, "#!/bin/sh\n"
                           "echo \"run:$*:$(pwd):$SESSION_MARK\" >> '" +
                               base_ + "/runs.log'\n" + body + "\n");
        chmod(program.c_str(), 0755);
        SessionSetup setup;
        setup.menu_program = program;
        setup.config = Config();
        // This value comes back at the end of each "run:" line, which shows that the setup's
        // environment reaches the menu.
        setup.environment = {{"SESSION_MARK", "set"}};
        setup.run_child = LoggedRunner();
        return setup;
    }
    // No log reads as empty text, so a menu that was never started compares equal to "".
    std::string Runs() const { return ReadFile(base_ + "/runs.log").value_or(""); }
    std::string Batch() const { return Path('M', launcher::kRunBatchFileName); }
};

// The script tells its two starts apart by $#. With no argument it leaves a batch ending in "x
// h39c2cb"; the session then starts it again with that token as its one argument, and it leaves a
// batch without an x line, which ends the session with 0.
TEST_F(SessionTest, TheMenuComesBackWithItsTokenUntilABatchEndsWithoutAnXLine) {
    WriteFile(Path('M', "SUB.BAT"), BatchText({"@Echo Off", "x inner"}));
    const SessionSetup setup = WithMenu(
        "if [ $# -eq 0 ]; then\n"
        "  printf '@Echo Off\\r\\nEcho first\\r\\nombrelin-command /C SUB.BAT\\r\\nx h39c2cb' "
        "> KESTRUN.BAT\n"
        "else\n"
        "  printf '@Echo Thanks for using Ombrelin.' > KESTRUN.BAT\n"
        "fi");
    EXPECT_EQ(RunSession(console_, setup, std::nullopt), 0);
    const std::string home = Root('M');
    // The exact text also shows that "inner", the token in SUB.BAT, never reached a menu: there
    // are two starts, and the second has the outer token.
    EXPECT_EQ(Runs(), "run::" + home + ":set\nrun:h39c2cb:" + home + ":set\n");
    // The x line of a batch run inside the session cannot start a second one on its directory.
    EXPECT_EQ(console_.transcript, std::string("first\n") + launcher::kAlreadyRunning +
                                       "\nThanks for using Ombrelin.\n");
}

TEST_F(SessionTest, ABatchFileLeftFromBeforeIsNeverRunAgain) {
    // Had this batch run, stale.txt would exist. The menu below exits with 0 and writes no batch,
    // so whatever the session found afterwards could only be this old one.
    WriteFile(Batch(), BatchText({"@Echo Off", "ombrelin-command /C echo stale > stale.txt"}));
    const SessionSetup setup = WithMenu("exit 0");
    EXPECT_EQ(RunSession(console_, setup, std::nullopt), 0);
    EXPECT_EQ(console_.transcript, std::string(launcher::kNoCommandLeft) + "\n");
    EXPECT_FALSE(fs::exists(Batch()));
    EXPECT_FALSE(fs::exists(Path('M', "stale.txt")));
}

TEST_F(SessionTest, AMenuThatFailsEndsTheSessionAfterAKeyWithoutRunningItsBatch) {
    // A menu killed by a signal left its modes and picture: the terminal is reset and cleared
    // before the message. One that exited said why itself: that stays.
    const struct {
        // The last line of the script. $$ is the shell's own process id, so kill ends the menu
        // itself by a signal instead of giving it an exit status.
        const char* ending;
        const char* message;
    } cases[] = {
        {"exit 255", "Ombrelin stopped unexpectedly (status 255).\n"},
        {"exit 1", "Ombrelin stopped unexpectedly (status 1).\n"},
        {"kill -SEGV $$", "<reset>Ombrelin stopped unexpectedly (signal 11).\n"},
        {"kill -KILL $$", "<reset>Ombrelin stopped unexpectedly (signal 9).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        console_.transcript.clear();
        // The batch is written before the ending, so a complete one is waiting when the menu
        // fails; ran.txt would give away that it was run.
        const SessionSetup setup =
            WithMenu("printf 'ombrelin-command /C echo ran > ran.txt' > KESTRUN.BAT\n" +
                     std::string(c.ending));
        // The session answers 1 whatever the menu's own status was, 255 included.
        EXPECT_EQ(RunSession(console_, setup, std::nullopt), 1);
        EXPECT_EQ(console_.transcript, std::string(c.message) + launcher::kPressAnyKey + "<key>\n");
        EXPECT_FALSE(fs::exists(Path('M', "ran.txt")));
    }
}

TEST_F(SessionTest, AMenuThatCannotStartIsNamed) {
    SessionSetup setup = WithMenu("");
    // The directory does not exist, so the start itself fails. No menu has touched the terminal,
    // and the expected transcript has no "<reset>".
    setup.menu_program = base_ + "/missing/ombrelin";
    EXPECT_EQ(RunSession(console_, setup, std::nullopt), 1);
    EXPECT_EQ(console_.transcript, "Ombrelin could not be started (" + setup.menu_program + ").\n" +
                                       launcher::kPressAnyKey + "<key>\n");
}

TEST_F(SessionTest, TheTerminalHasItsFirstModesBackAtEveryStartOfTheMenuAndAtTheEnd) {
    // The hook adds to the same log as the menu, which puts restores and starts in one sequence.
    // It rewrites the whole file, which loses nothing as long as the menu is not running at that
    // moment.
    console_.on_restore_modes = [this] { WriteFile(base_ + "/runs.log", Runs() + "modes\n"); };
    const SessionSetup setup =
        WithMenu("if [ $# -eq 0 ]; then\n"
                 "  printf 'ombrelin-command /C true\\r\\nx h39c2cb' > KESTRUN.BAT\n"
                 "else\n"
                 "  printf '@Echo Thanks for using Ombrelin.' > KESTRUN.BAT\n"
                 "fi");
    EXPECT_EQ(RunSession(console_, setup, std::nullopt), 0);
    const std::string home = Root('M');
    // Two starts give three restores: one before each start and one when the session ends.
    EXPECT_EQ(Runs(), "modes\nrun::" + home + ":set\nmodes\nrun:h39c2cb:" + home + ":set\nmodes\n");
}

TEST_F(SessionTest, OnlyTheMenuItselfIsMarkedAsTheSessions) {
    // The single quotes around printf's text keep the menu's shell from expanding the variable, so
    // it is the command's own shell that looks it up later.
    const SessionSetup setup =
        WithMenu("echo \"$OMBRELIN_SESSION\" > menu-mark.txt\n"
                 "printf 'ombrelin-command /C echo \"$OMBRELIN_SESSION\" > command-mark.txt' "
                 "> KESTRUN.BAT");
    EXPECT_EQ(RunSession(console_, setup, std::nullopt), 0);
    // RunSession is called in the test's own process, so the mark is this process's id.
    EXPECT_EQ(ReadFile(Path('M', "menu-mark.txt")), std::to_string(getpid()) + "\n");
    // A lone newline is what echo prints for an unset or empty variable: the command does not see
    // the mark. The next check shows that the session's own environment does not keep it either.
    EXPECT_EQ(ReadFile(Path('M', "command-mark.txt")), "\n");
    EXPECT_EQ(getenv(launcher::kSessionMark), nullptr);
}

TEST_F(SessionTest, ASecondSessionOnTheProgramDirectoryIsRefusedAtOnce) {
    const SessionSetup setup = WithMenu("exit 0");
    {
        // The lock belongs to the object, and the end of this block gives it up. It refuses a
        // second holder even within one process, which lets the test play both sessions itself.
        host::posix::DirectoryLock other;
        ASSERT_TRUE(other.Take(Root('M')));
        EXPECT_EQ(RunSession(console_, setup, std::nullopt), 1);
        EXPECT_EQ(console_.transcript, std::string(launcher::kAlreadyRunning) + "\n");
        // An empty log shows that the refusal comes before the menu is started.
        EXPECT_EQ(Runs(), "");
    }
    // Once the other session is gone, the directory is free again.
    console_.transcript.clear();
    EXPECT_EQ(RunSession(console_, setup, std::nullopt), 0);
    EXPECT_NE(Runs(), "");
}

TEST_F(SessionTest, AProgramDirectoryWhereNoFileCanBeMadeIsLockedAllTheSame) {
    const std::string home = Root('M');
    // The unprivileged user has to pass through base_ to reach the program directory, so others
    // get read and search permission here.
    fs::permissions(base_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // Without write permission no lock file could be created inside. Root ignores these bits,
    // which is why the check runs through AsUnprivileged.
    fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    const std::optional<int> status = AsUnprivileged([&home] {
        host::posix::DirectoryLock first;
        host::posix::DirectoryLock second;
        // Status 1 means that even the first lock failed, so it can be told from a second one let
        // in.
        if (!first.Take(home)) {
            return 1;
        }
        return second.Take(home) ? 2 : 0; // 2: a second session would get in
    });
    // Write permission comes back before the skip and the expectation, so the tree can be cleaned
    // up whichever way the test ends.
    fs::permissions(home, fs::perms::owner_all);
    if (!status) {
        GTEST_SKIP() << "no unprivileged user to try a read-only directory as";
    }
    EXPECT_EQ(*status, 0);
}

TEST_F(SessionTest, TheMenuAndTheCommandsDoNotHoldTheSessionsLock) {
    // The lock is held on the program directory itself: no descriptor of it may be inherited.
    const std::string held = "ls -l /proc/self/fd | grep -c -- \"-> " + Root('M') + "$\"";
    // grep -c exits with 1 when it counts 0, so printf has to stay the last command of the script:
    // the menu would otherwise seem to have failed.
    const SessionSetup setup = WithMenu(held + " > menu-fds.txt\nprintf 'ombrelin-command /C " +
                                        held + " > command-fds.txt' > KESTRUN.BAT");
    EXPECT_EQ(RunSession(console_, setup, std::nullopt), 0);
    EXPECT_EQ(ReadFile(Path('M', "menu-fds.txt")), "0\n");
    EXPECT_EQ(ReadFile(Path('M', "command-fds.txt")), "0\n");
    host::posix::DirectoryLock after;
    EXPECT_TRUE(after.Take(Root('M')));
}

TEST_F(SessionTest, TheHelpFileIsPutInPlaceWhenMissingOrDifferent) {
    const std::string source = base_ + "/" + launcher::kHelpFileName;
    const std::string target = Path('M', launcher::kHelpFileName);
    const struct {
        const char* name;
        std::optional<std::string> source;
        std::optional<std::string> target_before;
        std::optional<std::string> target_after;
    } cases[] = {
        {"no help file to install", std::nullopt, "old", "old"},
        {"none installed yet", "help v2", std::nullopt, "help v2"},
        {"an older one installed", "help v2", "help v1", "help v2"},
        {"the same one installed", "help v2", "help v2", "help v2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go first, so that each case starts from exactly the state its fields
        // describe.
        fs::remove(source);
        fs::remove(target);
        if (c.source) {
            WriteFile(source, *c.source);
        }
        if (c.target_before) {
            WriteFile(target, *c.target_before);
        }
        launcher::InstallHelpFile(source, Root('M'));
        // With no source the installed copy stays as it was: "old" remains "old".
        EXPECT_EQ(ReadFile(target), c.target_after);
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Root('M'))) {
            ++entries;
        }
        // In all four cases the target exists at the end, so it must be the one entry in M:.
        EXPECT_EQ(entries, 1u); // no temporary file left behind
    }
}

// A session keeps the help file in place at every start, also when a command did something to
// it or the programs were installed anew meanwhile. The files here are trusted by their
// identities at once (a session waits for them to settle), and every change below moves one.
TEST_F(SessionTest, TheHelpFileIsKeptInPlaceAcrossTheStartsOfASession) {
    const std::string source = base_ + "/" + launcher::kHelpFileName;
    const std::string target = Path('M', launcher::kHelpFileName);
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        std::string expected;
    } cases[] = {
        {"nothing changed", [] {}, "help v1"},
        {"the copy removed", [&] { fs::remove(target); }, "help v1"},
        {"the copy written over", [&] { WriteFile(target, "help v1, changed"); }, "help v1"},
        {"the copy replaced",
         [&] {
             // Writing beside the target and renaming gives the name a different file, unlike the
             // case before, which changes the content of the same one.
             WriteFile(target + ".new", "other");
             fs::rename(target + ".new", target);
         },
         "help v1"},
        {"a new help file installed",
         [&] {
             WriteFile(source + ".new", "help v2, longer");
             fs::rename(source + ".new", source);
         },
         "help v2, longer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        WriteFile(source, "help v1");
        // Each case has its own keeper, so nothing remembered about the files carries over to the
        // next.
        launcher::HelpFileKeeper keeper(0);
        keeper.Keep(source, Root('M'));
        ASSERT_EQ(ReadFile(target), "help v1");
        // This second call meets unchanged files, so the change that follows has to be noticed by
        // a keeper that has already seen the copy in place.
        keeper.Keep(source, Root('M'));
        c.meanwhile();
        keeper.Keep(source, Root('M'));
        EXPECT_EQ(ReadFile(target), c.expected);
    }
}

TEST_F(SessionTest, NoBatchFileStaysInTheProgramDirectoryOnceTheSessionHasEnded) {
    const struct {
        const char* name;
        const char* menu;
        // What RunSession must answer. The last case writes an x line and then exits with 3, so
        // the session ends with 1 instead of restarting the menu.
        int status;
    } cases[] = {
        {"the quit batch", "printf '@Echo Thanks for using Ombrelin.' > KESTRUN.BAT", 0},
        {"a command, then the quit batch",
         "if [ $# -eq 0 ]; then\n"
         "  printf 'ombrelin-command /C true\\r\\nx h39c2cb' > KESTRUN.BAT\n"
         "else\n"
         "  printf '@Echo Thanks for using Ombrelin.' > KESTRUN.BAT\n"
         "fi",
         0},
        {"an exit to the shell after a command", "printf 'ombrelin-command /C true' > KESTRUN.BAT",
         0},
        {"a menu that failed after writing one", "printf 'x h39c2cb' > KESTRUN.BAT\nexit 3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console_.transcript.clear();
        EXPECT_EQ(RunSession(console_, WithMenu(c.menu), std::nullopt), c.status);
        EXPECT_FALSE(fs::exists(Batch()));
    }
}

TEST_F(SessionTest, TheHelpFileIsFoundInTheInstalledLayoutThenBesideTheBinaries) {
    const std::string prefix = base_ + "/prefix";
    const std::string bin = prefix + "/bin";
    const std::string shared = prefix + "/share/ombrelin/" + launcher::kHelpFileName;
    const std::string beside = bin + "/" + launcher::kHelpFileName;
    const struct {
        const char* name;
        bool in_share;
        bool beside_binaries;
        std::string expected;
    } cases[] = {
        {"an install", true, false, shared},
        {"the build tree", false, true, beside},
        {"both: the installed one", true, true, shared},
        {"neither", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(prefix);
        // Both directories exist in every case; what differs is which of them holds the file.
        fs::create_directories(bin);
        fs::create_directories(fs::path(shared).parent_path());
        if (c.in_share) {
            WriteFile(shared, "help");
        }
        if (c.beside_binaries) {
            WriteFile(beside, "help");
        }
        EXPECT_EQ(launcher::FindHelpSource(bin), c.expected);
    }
    // A directory of that name is no help file, and an unknown binary directory has none.
    fs::remove_all(prefix);
    // This makes a directory under the help file's own name, so a test for mere existence would
    // wrongly accept it.
    fs::create_directories(shared);
    fs::create_directories(bin);
    EXPECT_EQ(launcher::FindHelpSource(bin), "");
    EXPECT_EQ(launcher::FindHelpSource(""), "");
}

TEST_F(SessionTest, TheSessionOfTheProgramsAgreesOnItsDirectoriesAndItsInterpreter) {
    const char* old_home = getenv("OMBRELIN_HOME");
    // The text is copied because a later setenv may invalidate what getenv returned.
    const std::string saved = old_home == nullptr ? "" : old_home;
    // The detour through C: and the slash at the end check that the path is normalised: it has to
    // come out as plain Root('M').
    setenv("OMBRELIN_HOME", (Root('C') + "/../m/").c_str(), 1);
    const SessionSetup setup = launcher::SessionSetupFromEnvironment();
    // The variable is put back before the first expectation, so a failing ASSERT cannot leave it
    // changed for other tests.
    old_home == nullptr ? unsetenv("OMBRELIN_HOME") : setenv("OMBRELIN_HOME", saved.c_str(), 1);

    // The running binary here is the test itself, so the menu is expected in the test's own
    // directory.
    const std::string bin = fs::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(setup.menu_program, bin + "/ombrelin");
    EXPECT_EQ(setup.config.program_directory, Root('M'));
    ASSERT_EQ(setup.environment.size(), 3u);
    EXPECT_EQ(setup.environment[0],
              std::make_pair(std::string("COMSPEC"), std::string("ombrelin-command")));
    EXPECT_EQ(setup.environment[1].first, "PATH");
    // The binaries' directory comes first in PATH, or stands alone when there is nothing to follow
    // it.
    EXPECT_TRUE(setup.environment[1].second.starts_with(bin + ":") ||
                setup.environment[1].second == bin)
        << setup.environment[1].second;
    EXPECT_EQ(setup.environment[2], std::make_pair(std::string("OMBRELIN_HOME"), Root('M')));
}

} // namespace
} // namespace launcher_test
