// Fuzzes velsor's command line: any bytes, split into arguments at NUL and line feed bytes,
// are read as its host options and then as its own options. Never a crash; a refused host
// option comes with a message and leaves the arguments as they were; the steps never pass
// their cap; the saver is one of the seven, its delay within 0 to 100, and the flags are
// flags. The usage screen is asked exactly when an argument holds a "?".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/cp437.h"
#include "saver/command_line.h"
#include "saver/saver_state.h"
#include "saver/snapshot.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

std::vector<std::string> Arguments(std::string_view bytes) {
    std::vector<std::string> args = {"velsor"};
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\0' || bytes[i] == '\n') {
            args.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args = Arguments(bytes);
    const std::vector<std::string> given = args;
    saver::HostOptions options;
    if (const std::optional<std::string> error = saver::TakeHostOptions(args, options)) {
        Check(!error->empty());
        Check(args == given);
        return 0;
    }
    Check(!args.empty() && args.size() <= given.size() && args[0] == "velsor");
    Check(!options.steps || *options.steps <= saver::kMaxSnapshotSteps);
    Check(!options.snapshot || !options.snapshot->empty());

    std::vector<std::string> converted;
    for (size_t i = 1; i < args.size(); ++i) {
        converted.push_back(machine::Utf8ToCp437(args[i]));
    }
    bool question = false;
    for (const std::string& arg : converted) {
        question = question || arg.find('?') != std::string::npos;
    }
    saver::SaverState state;
    state.mouseCheck = 1;
    const saver::CommandLine outcome = saver::ReadCommandLine(converted, state);
    Check((outcome == saver::CommandLine::Usage) == question);
    saver::FixDelay(state);
    Check(state.current < saver::kSaverCount);
    Check(state.stepDelay >= saver::kMinDelay && state.stepDelay <= saver::kMaxDelay);
    Check(state.alternate <= 1 && state.mouseCheck <= 1 && state.delayGiven <= 1);
    for (const std::string& arg : converted) {
        (void)saver::DelayNumber(arg);
    }
    return 0;
}
