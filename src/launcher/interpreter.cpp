#include "launcher/interpreter.h"

#include <span>
#include <utility>

#include "host/posix/ending_signals.h"
#include "launcher/command_end.h"
#include "launcher/file_text.h"
#include "launcher/messages.h"
#include "machine/cp437.h"

namespace launcher {
namespace {

// Batch files that run one another through /C stop this deep, as DOS ran out of memory for
// nested interpreters, instead of recursing until the stack gives out.
constexpr int kMaxBatchDepth = 32;
constexpr char kTooDeep[] = "The batch files run one another too deeply.";
constexpr int kNotRunStatus = 1;

std::string DosText(std::string_view text, LineEncoding encoding) {
    return encoding == LineEncoding::Cp437 ? std::string(text) : machine::Utf8ToCp437(text);
}

// Code page 437 keeps its ASCII (tabs stay tabs for the shell); the rest becomes UTF-8.
std::string HostText(std::string_view text, LineEncoding encoding) {
    return encoding == LineEncoding::Cp437 ? machine::Cp437ToUtf8(text) : std::string(text);
}

std::string ShownText(std::string_view text, LineEncoding encoding) {
    return encoding == LineEncoding::Cp437 ? ShownTextToHost(text) : std::string(text);
}

// At the prompt the interpreter keeps only what the shell cannot do for it (drives, CD,
// EXIT, batch files, the menu's return); echo and the rest are the shell's, so that
// "echo x > file" works as a host user expects.
bool ForTheShellAtThePrompt(LineKind kind) {
    return kind == LineKind::SetEcho || kind == LineKind::ShowEcho || kind == LineKind::Echo ||
           kind == LineKind::Pause;
}

} // namespace

// The state of one running batch file.
struct Interpreter::BatchRun {
    bool echo = true;
    // A drive or CD line failed: the next command is not run in the wrong directory.
    bool location_failed = false;
    // A command failed: what it or we said stays on the screen until a key, unless the batch
    // pauses by itself next.
    bool hold = false;
    std::string token; // of the x line
};

Interpreter::Interpreter(host::console::Console& console, InterpreterSetup setup)
    : console_(console), setup_(std::move(setup)),
      comspec_cp437_(machine::Utf8ToCp437(setup_.comspec)),
      dos_(host_, setup_.config, "OMBRELIN-COMMAND") {
    if (!setup_.run_child) {
        setup_.run_child = host::posix::RunInForeground;
    }
}

// Where the DOS services would place a child: the host directory of the current drive and
// directory, once its drive is ready. The interpreter starts the shell there itself.
std::optional<std::string> Interpreter::CurrentHostDirectory() {
    std::string directory;
    if (dos_.ChildDirectory(directory) != machine::kDosOk) {
        return std::nullopt;
    }
    return directory;
}

std::string Interpreter::CurrentDosDirectory() {
    std::string directory;
    dos_.GetCurrentDirectory(0, directory);
    std::string path(1, static_cast<char>('A' + dos_.GetCurrentDrive()));
    return path + ":\\" + directory;
}

std::string Interpreter::Prompt() { return machine::Cp437ToUtf8(CurrentDosDirectory()) + ">"; }

BatchOutcome Interpreter::RunBatch(std::string_view bytes) {
    if (depth_ >= kMaxBatchDepth) {
        // Every batch file of the nest stops, not only the deepest: one that runs itself twice
        // would otherwise start 2^32 runs before the limit had stopped them all.
        if (!unwinding_) {
            console_.Report(kTooDeep);
        }
        unwinding_ = true;
        return {};
    }
    ++depth_;
    BatchRun run;
    BatchOutcome outcome;
    for (const std::string& text : SplitBatchLines(bytes)) {
        const BatchLine line = ParseBatchLine(text, comspec_cp437_);
        if (line.kind == LineKind::Pause) {
            run.hold = false;
        } else if (run.hold && line.kind != LineKind::Nothing) {
            Hold(run);
        }
        if (run.echo && !line.quiet && !TrimBlanks(text).empty()) {
            console_.Write(Prompt() + ShownTextToHost(text) + "\n");
        }
        const Step step = RunLine(line, LineEncoding::Cp437, &run);
        if (step == Step::Restart) {
            outcome = {true, run.token};
        }
        if (step != Step::Next) {
            break;
        }
        // The batch file that started the nest goes on with its next line (the menu's return).
        if (unwinding_) {
            if (depth_ > 1) {
                break;
            }
            unwinding_ = false;
        }
    }
    if (run.hold) {
        Hold(run);
    }
    --depth_;
    return outcome;
}

void Interpreter::Hold(BatchRun& batch) {
    batch.hold = false;
    PauseForKey();
}

void Interpreter::PauseForKey() {
    console_.Write(std::string(kPressAnyKey));
    console_.WaitKey();
    console_.Write("\n");
}

std::optional<std::string> Interpreter::ReadBatchFile(std::string_view name,
                                                      LineEncoding encoding) {
    uint16_t handle = 0;
    if (dos_.Open(DosText(name, encoding), machine::kOpenRead, handle) == machine::kDosOk) {
        std::string bytes;
        uint8_t chunk[16384];
        size_t done = sizeof chunk;
        while (done == sizeof chunk &&
               dos_.Read(handle, std::span(chunk), done) == machine::kDosOk) {
            bytes.append(reinterpret_cast<const char*>(chunk), done);
        }
        dos_.Close(handle);
        return bytes;
    }
    const std::string host_name = HostText(name, encoding);
    if (host_name.starts_with('/')) {
        return ReadWholeFile(host_.Files(), host_name);
    }
    return std::nullopt;
}

int Interpreter::RunCommandText(std::string_view text, LineEncoding encoding) {
    return RunCommandText(text, encoding, nullptr);
}

int Interpreter::RunCommandText(std::string_view text, LineEncoding encoding, BatchRun* batch) {
    const std::string_view command = TrimBlanks(text);
    if (command.empty()) {
        return 0;
    }
    if (NamesBatchFile(command)) {
        if (const std::optional<std::string> bytes = ReadBatchFile(command, encoding)) {
            // A batch run by /C is an interpreter of its own: its x line is not the caller's.
            const BatchOutcome outcome = RunBatch(*bytes);
            if (outcome.restart && setup_.start_session) {
                setup_.start_session(outcome.token);
            }
            return 0;
        }
    }
    return RunShell(HostText(text, encoding), batch);
}

int Interpreter::RunShell(const std::string& host_text, BatchRun* batch) {
    const std::optional<std::string> directory = CurrentHostDirectory();
    if (!directory) {
        console_.Report(kNotRunHere);
        if (batch != nullptr) {
            batch->hold = true;
        }
        return kNotRunStatus;
    }
    const int status = setup_.run_child({kHostShell, {"-c", host_text}, *directory});
    std::string message = CommandEndMessage(status);
    if (status != 0 && batch != nullptr) {
        // In a batch, nobody sees a status unless we say it; at the prompt, the next prompt
        // shows the command's own words.
        if (message.empty()) {
            message = kEndedWithStatus + std::to_string(status) + ".";
        }
        batch->hold = true;
    }
    if (!message.empty()) {
        console_.Report(message);
    }
    return status;
}

bool Interpreter::MayRunCommand(BatchRun* batch) {
    if (batch == nullptr || !batch->location_failed) {
        return true;
    }
    // Run elsewhere than in its own directory, a command could do harm (think "rm *.tmp").
    batch->location_failed = false;
    batch->hold = true;
    console_.Report(kNotRunHere);
    return false;
}

void Interpreter::ChangeDrive(int drive, BatchRun* batch) {
    dos_.SetCurrentDrive(static_cast<uint8_t>(drive));
    if (dos_.GetCurrentDrive() != drive) {
        console_.Report(kInvalidDrive);
        if (batch != nullptr) {
            batch->location_failed = true;
        }
    }
}

void Interpreter::ChangeDirectory(const std::string& dos_path, BatchRun* batch) {
    if (dos_path.empty()) {
        console_.Write(machine::Cp437ToUtf8(CurrentDosDirectory()) + "\n");
        return;
    }
    if (dos_.ChangeDirectory(dos_path) != machine::kDosOk) {
        console_.Report(kInvalidDirectory);
        if (batch != nullptr) {
            batch->location_failed = true;
        }
    }
}

Interpreter::Step Interpreter::RunLine(const BatchLine& line, LineEncoding encoding,
                                       BatchRun* batch) {
    switch (line.kind) {
    case LineKind::Nothing:
        break;
    case LineKind::SetEcho:
        if (batch != nullptr) {
            batch->echo = line.echo_on;
        }
        break;
    case LineKind::ShowEcho:
        console_.Write(std::string(batch == nullptr || batch->echo ? kEchoIsOn : kEchoIsOff) +
                       "\n");
        break;
    case LineKind::Echo:
        console_.Write(ShownText(line.text, encoding) + "\n");
        break;
    case LineKind::Drive:
        ChangeDrive(line.drive, batch);
        break;
    case LineKind::ChangeDirectory:
        ChangeDirectory(DosText(line.text, encoding), batch);
        break;
    case LineKind::Run:
    case LineKind::Host:
        if (MayRunCommand(batch)) {
            RunCommandText(line.text, encoding, batch);
        }
        break;
    case LineKind::Interactive:
        Interactive();
        break;
    case LineKind::Pause:
        PauseForKey();
        break;
    case LineKind::Restart:
        if (batch != nullptr) {
            batch->token = HostText(line.text, encoding);
            return Step::Restart;
        }
        if (setup_.start_session) {
            setup_.start_session(HostText(line.text, encoding));
        }
        break;
    case LineKind::Exit:
        return Step::Stop;
    }
    return Step::Next;
}

void Interpreter::Interactive() {
    for (;;) {
        console_.Write(Prompt());
        std::string typed;
        const host::console::ReadResult result = console_.ReadLine(typed);
        if (result == host::console::ReadResult::End) {
            console_.Write("\n");
            return;
        }
        if (result == host::console::ReadResult::Interrupted) {
            console_.Write("\n");
            continue;
        }
        if (!typed.empty() && typed.back() == '\r') {
            typed.pop_back();
        }
        BatchLine line = ParseBatchLine(typed, setup_.comspec);
        if (ForTheShellAtThePrompt(line.kind)) {
            line.kind = LineKind::Host;
            line.text = TrimBlanks(typed);
        }
        if (RunLine(line, LineEncoding::Utf8, nullptr) == Step::Stop) {
            return;
        }
    }
}

} // namespace launcher
