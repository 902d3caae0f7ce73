#include "launcher/session.h"

#include <string>
#include <string_view>

#include "host/posix/child_end.h"
#include "host/posix/directory_lock.h"
#include "host/posix/dos_config_posix.h"
#include "host/posix/ending_signals.h"
#include "host/posix/environment.h"
#include "host/posix/own_process.h"
#include "host/posix/posix_file_system.h"
#include "launcher/file_text.h"
#include "launcher/held_menu.h"
#include "launcher/help_install.h"
#include "launcher/messages.h"
#include "machine/cp437.h"
#include "machine/dos/dos_path.h"

namespace launcher {
namespace {

using host::console::Console;
using host::posix::ChildEnd;
using host::posix::ChildEndKind;
using host::posix::DecodeChildStatus;

constexpr int kFailed = 1;

// PATH with `directory` first (once), so the menu finds the interpreter by its bare name.
std::string PathWithFirst(const std::string& directory) {
    const std::string path = host::posix::GetEnvironment("PATH").value_or("");
    if (directory.empty() || path == directory || path.starts_with(directory + ":")) {
        return path.empty() ? directory : path;
    }
    return path.empty() ? directory : directory + ":" + path;
}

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

// The menu failed and the session ends. A menu killed by a signal left its modes and its
// picture: both go before the message, which then stands at the top of a clean screen. A menu
// that exited with a status gave the terminal back itself and may have said why: that stays,
// with the message below it. Either way the session waits for a key, so that a window that
// closes with the session is not gone before the message is read.
int MenuFailed(Console& console, const std::string& program, int status) {
    if (DecodeChildStatus(status).kind == ChildEndKind::Signalled) {
        console.ResetTerminal();
    } else {
        console.RestoreModes();
    }
    console.Report(MenuFailure(program, status));
    console.Write(kPressAnyKey);
    console.WaitKey();
    console.Write("\n");
    return kFailed;
}

// Runs the menu, marked as the session's for it alone. A TERM or HUP that ends the session
// while the menu runs also clears the menu's picture, so the shell after it starts on a clean
// screen instead of writing over the menu.
int RunMenu(const ChildRunner& run_child, const machine::ChildProcess& menu) {
    host::posix::SetEnvironment(kSessionMark, std::to_string(host::posix::OwnProcessId()));
    host::posix::EndingSignals::RecoverOnEnd(true);
    const int status = run_child(menu);
    host::posix::EndingSignals::RecoverOnEnd(false);
    host::posix::UnsetEnvironment(kSessionMark);
    return status;
}

// Runs the menu held since the batch file began, when it may stand for a fresh start; else a
// fresh menu.
int RunNextMenu(const ChildRunner& run_child, HeldMenu& held, const machine::ChildProcess& menu,
                const std::optional<std::string>& token) {
    if (const std::optional<pid_t> pid = held.Release(menu, token)) {
        host::posix::EndingSignals::RecoverOnEnd(true);
        const int status = host::posix::WaitInForeground(*pid);
        host::posix::EndingSignals::RecoverOnEnd(false);
        return status;
    }
    machine::ChildProcess fresh = menu;
    if (token) {
        fresh.args.push_back(*token);
    }
    return RunMenu(run_child, fresh);
}

// Whether the batch file brings the menu back (its x line), the one case a held menu is for.
bool EndsWithTheMenu(std::string_view batch, const std::string& comspec) {
    const std::string comspec_cp437 = machine::Utf8ToCp437(comspec);
    for (const std::string& text : SplitBatchLines(batch)) {
        if (ParseBatchLine(text, comspec_cp437).kind == LineKind::Restart) {
            return true;
        }
    }
    return false;
}

} // namespace

SessionSetup SessionSetupFromEnvironment() {
    const std::string bin = host::posix::OwnDirectory();
    SessionSetup setup;
    setup.menu_program = host::posix::Beside(bin, kMenuProgramName);
    setup.help_source = FindHelpSource(bin);
    setup.config = host::posix::DosConfigFromEnvironment();
    setup.environment = {{"COMSPEC", kInterpreterName},
                         {"PATH", PathWithFirst(bin)},
                         {"OMBRELIN_HOME", setup.config.program_directory}};
    return setup;
}

int RunSession(Console& console, const SessionSetup& setup, std::optional<std::string> token) {
    const std::string& home = setup.config.program_directory;
    // KESTRUN.BAT is one file, so two sessions on one program directory would run each other's
    // commands: the lock keeps the second out.
    host::posix::DirectoryLock lock;
    if (!lock.Take(home)) {
        console.Report(kAlreadyRunning);
        return kFailed;
    }
    for (const auto& [name, value] : setup.environment) {
        host::posix::SetEnvironment(name, value);
    }
    const ChildRunner run_child = setup.run_child ? setup.run_child : host::posix::RunInForeground;
    host::posix::PosixFileSystem files;
    const std::string batch_path = machine::JoinHostPath(home, kRunBatchFileName);
    // Only the session's own runner starts children the way a held menu is let go.
    const bool hold_menus = !setup.run_child;
    HeldMenu held;
    HelpFileKeeper help;
    for (;;) {
        // Whatever the last command did to the terminal, the menu finds it as it was at the start.
        console.RestoreModes();
        if (!setup.help_source.empty()) {
            help.Keep(setup.help_source, home);
        }
        // A batch file left from before must never run again: not after a crash of the menu,
        // nor after a write of the new one that failed.
        files.Remove(batch_path);
        machine::HostFileInfo info;
        if (files.Stat(batch_path, info) == machine::HostStatus::Ok) {
            console.Report("The old " + std::string(kRunBatchFileName) +
                           " could not be removed, so Ombrelin was not started.");
            return kFailed;
        }
        const machine::ChildProcess menu{setup.menu_program, {}, home};
        const int status = RunNextMenu(run_child, held, menu, token);
        // What the menu left is read once and removed: the interpreter runs it from memory, and
        // a session that ends, however it ends, leaves no batch file in the program directory.
        const std::optional<std::string> batch =
            status == 0 ? ReadWholeFile(files, batch_path) : std::nullopt;
        files.Remove(batch_path);
        if (status != 0) {
            return MenuFailed(console, setup.menu_program, status);
        }
        if (!batch) {
            console.Write(std::string(kNoCommandLeft) + "\n");
            return 0;
        }
        // The next menu loads while the commands run; it waits, untouched, for their end.
        if (hold_menus && EndsWithTheMenu(*batch, setup.comspec)) {
            held.Start(menu, {{kSessionMark, std::to_string(host::posix::OwnProcessId())}});
        }
        InterpreterSetup interpreter_setup;
        interpreter_setup.config = setup.config;
        // The menu made the program directory current before it ended.
        interpreter_setup.config.start_directory = home;
        interpreter_setup.comspec = setup.comspec;
        interpreter_setup.run_child = run_child;
        interpreter_setup.start_session = [&console, &setup, &held](const std::string& next) {
            held.Drop();
            RunSession(console, setup, next);
        };
        Interpreter interpreter(console, std::move(interpreter_setup));
        const BatchOutcome outcome = interpreter.RunBatch(*batch);
        if (!outcome.restart) {
            held.Drop();
            console.RestoreModes();
            return 0;
        }
        token = outcome.token;
    }
}

} // namespace launcher
