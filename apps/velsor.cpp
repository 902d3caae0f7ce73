// velsor: the graphic screen saver, in this terminal, or offscreen into a PNG picture.
//
//   velsor [--snapshot=FILE.png] [--steps=N] [--seed=S] [/K | /1 ... /6] [/A] [/NOMOUSE]
//          [/DELAY=nn] [/?]
//
// Host options come first and are taken off before velsor reads its own command line:
//   --snapshot=FILE.png  draw offscreen instead of in the terminal (no terminal, no mouse, a
//                        virtual clock, so delays take no time), run the saver for --steps steps
//                        and write the screen to FILE.png; prints nothing and ends with status 0
//                        when the picture is written, else status 1 with a message on stderr.
//   --steps=N            the steps drawn for --snapshot (default 500, at most 100000); in the
//                        terminal, the saver stops after N steps and holds the picture until
//                        a key (or the mouse) ends it, so that with --seed it shows the
//                        snapshot's picture.
//   --seed=S             seed the random generator with S instead of the time of day (default 1
//                        with --snapshot), so that a picture can be made again exactly.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gnu_options.h"
#include "host/offscreen/offscreen_host.h"
#include "host/offscreen/plain_text_host.h"
#include "host/png/png_file.h"
#include "host/posix/dos_config_posix.h"
#include "host/terminal/terminal_host.h"
#include "host_options.h"
#include "machine/cp437.h"
#include "machine/dos/drive_table.h"
#include "machine/machine.h"
#include "saver/command_line.h"
#include "saver/snapshot.h"
#include "saver/velsor.h"

namespace {

constexpr char kUsage[] =
    "Usage: velsor [/K | /1 ... /6] [/A] [/NOMOUSE] [/DELAY=nn] [/?]\n"
    "       velsor --snapshot=FILE.png [--steps=N] [--seed=S] [SAVER OPTIONS]\n"
    "       velsor --help | --version\n"
    "Velsor, the graphic screen saver of the Ombrelin menu shell, in this terminal.\n"
    "\n"
    "  /K              the kaleidoscope (the default)\n"
    "  /1 ... /6       one of the six demonstrations\n"
    "  /A              all of them, one after another\n"
    "  /NOMOUSE        the mouse does not end the saver\n"
    "  /DELAY=nn       wait nn ms (0 to 100) after each drawing step\n"
    "  /?              show the usage screen and end\n"
    "  --snapshot=FILE.png  draw offscreen, no terminal needed, and write the picture\n"
    "  --steps=N       the steps drawn for --snapshot (500; at most 100000); in the\n"
    "                  terminal, stop after N steps and hold the picture until a key\n"
    "  --seed=S        the random seed (1 with --snapshot, else the time of day)\n"
    "  --help          show this text and end\n"
    "  --version       show the version and end\n"
    "\n"
    "While it draws: Space goes on to the next saver, + and - change the speed, any other key\n"
    "ends it. See also velsor(1).\n";

// The saver's command line in code page 437, the program's name first.
std::vector<std::string> ProgramArguments(const std::vector<std::string>& args) {
    std::vector<std::string> converted;
    converted.reserve(args.size());
    for (const std::string& arg : args) {
        converted.push_back(machine::Utf8ToCp437(arg));
    }
    return converted;
}

int RunSnapshot(const std::vector<std::string>& args, const saver::HostOptions& options) {
    host::offscreen::OffscreenHost host;
    machine::MachineOptions machine_options = apps::MachineOptionsFromEnvironment("VELSOR.EXE");
    machine_options.mouse_present = false;
    machine::Machine pc(host, machine_options, host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    const saver::SnapshotOptions snapshot{
        .args = ProgramArguments(args),
        .seed = options.seed.value_or(saver::kDefaultSnapshotSeed),
        .steps = options.steps.value_or(saver::kDefaultSnapshotSteps)};
    try {
        saver::DrawSnapshot(snapshot);
    } catch (const host::offscreen::OffscreenExit& end) {
        std::fprintf(stderr, "velsor: ended with status %d before the picture was taken\n",
                     end.status);
        return 1;
    }
    std::string error;
    if (!host::png::WritePng(*options.snapshot, pc.Graphics(), &error)) {
        std::fprintf(stderr, "velsor: cannot write %s: %s\n", options.snapshot->c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}

// The usage screen needs no terminal: when standard output is a file or a pipe its text goes
// there as plain text, and the program ends with status 0.
void PrintUsageWithoutTerminal(const std::vector<std::string>& args) {
    saver::SaverState scratch;
    const std::vector<std::string> converted = ProgramArguments(args);
    if (isatty(STDOUT_FILENO) == 1 ||
        saver::ReadCommandLine(std::span(converted).subspan(1), scratch) !=
            saver::CommandLine::Usage) {
        return;
    }
    host::offscreen::PlainTextHost host(STDOUT_FILENO);
    machine::MachineOptions machine_options = apps::MachineOptionsFromEnvironment("VELSOR.EXE");
    machine_options.mouse_present = false;
    machine::Machine pc(host, machine_options, machine::DosConfig{});
    machine::MachineScope machine_scope(pc);
    saver::SaverState state;
    saver::RunVelsor(converted, saver::VelsorRun{}, state);
}

} // namespace

int main(int argc, char** argv) {
    const std::span<char* const> leading = apps::ArgumentsOf(argc, argv);
    if (const std::optional<int> status =
            apps::AnswerGnuOptions(leading, {"velsor", kUsage}, /*long_options_of_its_own=*/true)) {
        return *status;
    }
    std::vector<std::string> args(argv, argv + argc);
    if (args.empty()) {
        args.emplace_back("velsor");
    }
    saver::HostOptions options;
    if (const std::optional<std::string> error = saver::TakeHostOptions(args, options)) {
        std::fprintf(stderr, "velsor: %s\n", error->c_str());
        return 2;
    }
    if (options.snapshot) {
        return RunSnapshot(args, options);
    }
    PrintUsageWithoutTerminal(args);
    host::terminal::TerminalHost host(host::terminal::TerminalOptionsFromEnvironment());
    machine::Machine pc(host, apps::MachineOptionsFromEnvironment("VELSOR.EXE"),
                        host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    saver::SaverState state;
    saver::VelsorRun run;
    run.seed = options.seed;
    run.step_limit = options.steps;
    run.hold_at_limit = true;
    saver::RunVelsor(ProgramArguments(args), run, state);
}
