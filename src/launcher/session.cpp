/*
 * Locates the programs next to the running binary and drives the loop between menu and batch file.
 * SessionSetupFromEnvironment collects the values and RunSession applies them in a fixed order:
 * lock, environment, then the rounds. Each round clears the old batch file, runs the menu as a
 * child, reads the file it wrote and hands the bytes to a new Interpreter, whose token goes into
 * the next menu start. A held lock, an old batch file that stays or a failing menu ends the
 * session with status 1.
 */
#include "launcher/session.h"

#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "host/posix/dos_config_posix.h"
#include "host/posix/posix_file_system.h"
#include "host/posix/posix_process.h"
#include "launcher/child_end.h"
#include "launcher/file_text.h"
#include "launcher/help_install.h"
#include "launcher/messages.h"
#include "launcher/session_lock.h"
#include "machine/dos/dos_path.h"

namespace launcher {
namespace {

constexpr int kFailed = 1;

// The directory of this program's own binary; "" when the system does not say.
std::string OwnDirectory() {
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink adds no terminating zero, so the path is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer.data(), static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    // A binary directly under the root has its slash at 0; an empty substring there would read as
    // "directory unknown" to the callers.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string Beside(const std::string& directory, const char* name) {
    return directory.empty() ? std::string(name) : machine::JoinHostPath(directory, name);
}

// PATH with `directory` first (once), so the menu finds the interpreter by its bare name.
std::string PathWithFirst(const std::string& directory) {
    const char* old = getenv("PATH");
    const std::string path = old == nullptr ? std::string() : std::string(old);
    // The colon keeps a mere name prefix from matching: with /a, the PATH "/a:/b" stays as it is,
    // while "/ab:/b" becomes "/a:/ab:/b".
    if (directory.empty() || path == directory || path.starts_with(directory + ":")) {
        return path.empty() ? directory : path;
    }
    return path.empty() ? directory : directory + ":" + path;
}

// The terminal's modes at the start, put back when the menu dies without restoring them.
class TerminalModes {
public:
    TerminalModes() { saved_ = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &modes_) == 0; }
    void Restore() const {
        if (saved_) {
            tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
        }
    }

private:
    termios modes_{};
    bool saved_ = false;
};

std::string MenuFailure(const std::string& program, int status) {
    const ChildEnd end = DecodeChildStatus(status);
    switch (end.kind) {
    case ChildEndKind::NotStarted:
        return "Ombrelin could not be started (" + program + ").";
    case ChildEndKind::Signalled:
        return "Ombrelin stopped unexpectedly (signal " + std::to_string(end.number) + ").";
    case ChildEndKind::Exited:
        break;
    }
    return "Ombrelin stopped unexpectedly (status " + std::to_string(end.number) + ").";
}

} // namespace

SessionSetup SessionSetupFromEnvironment() {
    const std::string bin = OwnDirectory();
    SessionSetup setup;
    setup.menu_program = Beside(bin, kMenuProgramName);
    // Without a known directory this stays empty, which makes RunSession skip the help file, while
    // the menu falls back to its bare name.
    setup.help_source = bin.empty() ? std::string() : machine::JoinHostPath(bin, kHelpFileName);
    setup.config = host::posix::DosConfigFromEnvironment();
    setup.environment = {{"COMSPEC", kInterpreterName},
                         {"PATH", PathWithFirst(bin)},
                         {"OMBRELIN_HOME", setup.config.program_directory}};
    return setup;
}

int RunSession(Console& console, const SessionSetup& setup, std::optional<std::string> token) {
    const std::string& home = setup.config.program_directory;
    SessionLock lock;
    // Comes before anything that touches the batch file or the environment, so a refused session
    // leaves both alone.
    if (!lock.Take(home)) {
        console.Report(kAlreadyRunning);
        return kFailed;
    }
    for (const auto& [name, value] : setup.environment) {
        // Overwrites inherited values; the menu and the batch commands inherit these from this
        // process.
        setenv(name.c_str(), value.c_str(), 1);
    }
    const ChildRunner run_child =
        setup.run_child ? setup.run_child : [](const machine::ChildProcess& child) {
            return host::posix::RunProcess(child);
        };
    const TerminalModes modes;
    host::posix::PosixFileSystem files;
    const std::string batch_path = machine::JoinHostPath(home, kRunBatchFileName);
    for (;;) {
        if (!setup.help_source.empty()) {
            InstallHelpFile(setup.help_source, home);
        }
        // A batch file left from before must never run again: not after a crash of the menu,
        // nor after a write of the new one that failed.
        files.Remove(batch_path);
        machine::HostFileInfo info;
        // The result of Remove is not used, since the file is usually absent; what counts is that
        // it is gone now.
        if (files.Stat(batch_path, info) == machine::HostStatus::Ok) {
            console.Report("The old " + std::string(kRunBatchFileName) +
                           " could not be removed, so Ombrelin was not started.");
            return kFailed;
        }
        machine::ChildProcess menu{setup.menu_program, {}, home};
        if (token) {
            menu.args.push_back(*token);
        }
        const int status = run_child(menu);
        // Checked before the batch file is read, so a menu that fails after writing one gets no
        // command run.
        if (status != 0) {
            modes.Restore();
            console.Report(MenuFailure(setup.menu_program, status));
            return kFailed;
        }
        // The whole text is in memory before its first line runs, so the interpreter does not
        // depend on the file any more.
        const std::optional<std::string> batch = ReadWholeFile(files, batch_path);
        if (!batch) {
            console.Write(std::string(kNoCommandLeft) + "\n");
            return 0;
        }
        InterpreterSetup interpreter_setup;
        interpreter_setup.config = setup.config;
        // The menu made the program directory current before it ended.
        interpreter_setup.config.start_directory = home;
        interpreter_setup.comspec = setup.comspec;
        interpreter_setup.run_child = run_child;
        // The references stay valid because the interpreter lives only within this round, and
        // console and setup outlast the call.
        interpreter_setup.start_session = [&console, &setup](const std::string& next) {
            RunSession(console, setup, next);
        };
        Interpreter interpreter(console, std::move(interpreter_setup));
        const BatchOutcome outcome = interpreter.RunBatch(*batch);
        if (!outcome.restart) {
            return 0;
        }
        // Looping instead of calling RunSession again keeps the one lock and the saved terminal
        // modes for the next round.
        token = outcome.token;
    }
}

} // namespace launcher
