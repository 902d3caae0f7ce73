// The command interpreter that COMSPEC names: it runs batch files line by line (every line the
// menu writes into KESTRUN.BAT), runs /C texts with the host shell in the host directory of the
// current DOS drive and directory, and gives an interactive prompt. Drives and paths go through
// the machine's DOS services, so they map exactly as they do in the menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/console/console.h"
#include "host/console/screenless_host.h"
#include "launcher/batch_line.h"
#include "machine/dos/dos.h"

namespace launcher {

// The host shell that runs command texts.
inline constexpr char kHostShell[] = "/bin/sh";

using ChildRunner = std::function<int(const machine::ChildProcess&)>;

struct InterpreterSetup {
    // The drive table; the interpreter starts in its start directory.
    machine::DosConfig config;
    // The interpreter's own name as COMSPEC gives it (host spelling); "" when it is not set.
    std::string comspec;
    // Runs a host program in the foreground and answers as host::posix::RunProcess does (the
    // default).
    ChildRunner run_child;
    // Brings the menu back for an x line met where no session waits for it (a batch run with
    // /C or typed at the prompt); the token is in host spelling. Nothing happens without one.
    std::function<void(const std::string& token)> start_session;
};

// How a batch file ended: at its end (or an EXIT), or at an x line with the menu's token.
struct BatchOutcome {
    bool restart = false;
    std::string token; // host spelling
};

class Interpreter {
public:
    Interpreter(host::console::Console& console, InterpreterSetup setup);

    // Runs a batch file's bytes (code page 437) until its end, an EXIT or its x line. A command
    // that fails (not run, could not be run, stopped by a signal, or ended with a status other
    // than 0) is said in one line, then held with "Press any key to continue . . ." unless the
    // batch pauses right after it, so that the message is read before the menu comes back.
    BatchOutcome RunBatch(std::string_view bytes);
    // Runs a /C text: the batch file it names, else the text with the host shell. Answers the
    // shell's status (0 after a batch file).
    int RunCommandText(std::string_view text, LineEncoding encoding);
    // The prompt, until EXIT in any case or the end of input.
    void Interactive();
    // The current drive and directory as DOS shows them, then ">" (M:\APPS>), in UTF-8.
    std::string Prompt();

private:
    struct BatchRun;
    enum class Step : uint8_t { Next, Stop, Restart };

    Step RunLine(const BatchLine& line, LineEncoding encoding, BatchRun* batch);
    int RunCommandText(std::string_view text, LineEncoding encoding, BatchRun* batch);
    // Runs a command text with the host shell; in a batch, a failure is said and held.
    int RunShell(const std::string& host_text, BatchRun* batch);
    void PauseForKey();
    void Hold(BatchRun& batch);
    bool MayRunCommand(BatchRun* batch);
    void ChangeDrive(int drive, BatchRun* batch);
    void ChangeDirectory(const std::string& dos_path, BatchRun* batch);
    std::string CurrentDosDirectory();
    std::optional<std::string> CurrentHostDirectory();
    std::optional<std::string> ReadBatchFile(std::string_view name, LineEncoding encoding);

    host::console::Console& console_;
    InterpreterSetup setup_;
    std::string comspec_cp437_;
    host::console::ScreenlessHost host_;
    machine::Dos dos_;
    int depth_ = 0;          // of batch files running one another
    bool unwinding_ = false; // the nest went too deep: its batch files stop, up to the first
};

} // namespace launcher
