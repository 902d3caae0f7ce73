// Fuzzes the command interpreter running a batch file: any bytes, also saved as M:\KESTRUN.BAT so
// that a /C line can run the file again, are run line by line on drives in a temporary folder,
// with a fake shell that records each command instead of running it and a console that has no
// typed lines. Never a crash or a hang; every command goes to the host shell as one -c text,
// from a directory inside the drives' folders; an x line ends the run with its token; the
// prompt always names a drive and a directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "host/headless/temp_drives.h"
#include "launcher/console.h"
#include "launcher/interpreter.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// No one types anything: the prompt meets the end of input, a Pause gets its key at once.
class SilentConsole : public launcher::Console {
public:
    void Write(std::string_view text) override { written += text.size(); }
    void Report(std::string_view message) override { Check(!message.empty()); }
    launcher::ReadResult ReadLine(std::string& /*line*/) override {
        return launcher::ReadResult::End;
    }
    void WaitKey() override {}
    void RestoreModes() override {}
    void ResetTerminal() override {}

    size_t written = 0;
};

struct Drives {
    host::headless::TempDrives drives;
    Drives() {
        fs::create_directories(fs::path(drives.Root('M')) / "Apps/Tools");
        fs::create_directories(fs::path(drives.Root('D')) / "Home");
    }
    bool Inside(const std::string& host_path) const {
        for (const char drive : {'C', 'D', 'M'}) {
            const std::string root = drives.Root(drive);
            if (host_path == root || host_path.starts_with(root + "/")) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Drives drives;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteInPlace(drives.drives.Root('M') + "/KESTRUN.BAT", bytes);
    int commands = 0;
    launcher::InterpreterSetup setup;
    setup.config = drives.drives.Config();
    setup.config.start_directory = drives.drives.Root('M');
    setup.comspec = "ombrelin-command";
    setup.run_child = [&](const machine::ChildProcess& child) {
        ++commands;
        Check(child.program == launcher::kHostShell);
        Check(child.args.size() == 2 && child.args[0] == "-c");
        Check(drives.Inside(child.directory));
        return commands % 3; // some commands fail
    };
    setup.start_session = [](const std::string& /*token*/) {};
    SilentConsole console;
    launcher::Interpreter interpreter(console, setup);
    const launcher::BatchOutcome outcome = interpreter.RunBatch(bytes);
    Check(!outcome.restart || bytes.find_first_of("xX") != std::string_view::npos);
    const std::string prompt = interpreter.Prompt();
    Check(prompt.size() >= 4 && prompt[1] == ':' && prompt[2] == '\\' && prompt.back() == '>');
    return 0;
}
