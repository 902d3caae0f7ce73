/*
 * Answers the long options for a program's main() before it sets up a host or terminal.
 * ArgumentsOf cuts off the program's name, and AnswerGnuOptions walks the rest and hands back an
 * exit status, or nothing when main() should carry on. The texts for standard output go through
 * WriteOut, which turns a failed write into a status.
 */
#include "gnu_options.h"

#include <cstdio>
#include <string>

#include "version/version.h"

namespace apps {
namespace {

constexpr int kDone = 0;
constexpr int kCannotWrite = 1;
constexpr int kBadOption = 2;

int WriteOut(std::string_view text, std::string_view name) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush stands first so that it runs even after a short write; a full disk may show up
    // only here, once the buffer is emptied.
    if (std::fflush(stdout) != 0 || !written) {
        std::fprintf(stderr, "%.*s: cannot write to standard output\n",
                     static_cast<int>(name.size()), name.data());
        return kCannotWrite;
    }
    return kDone;
}

} // namespace

std::span<char* const> ArgumentsOf(int argc, char** argv) {
    // With argc 0, argc - 1 would become a huge size_t.
    if (argc < 1 || argv == nullptr) {
        return {};
    }
    return {argv + 1, static_cast<size_t>(argc - 1)};
}

std::optional<int> AnswerGnuOptions(std::span<char* const> args, const ProgramText& program,
                                    bool long_options_of_its_own) {
    for (const char* arg : args) {
        const std::string_view option(arg);
        if (!option.starts_with("--")) {
            break;
        }
        if (option == "--") {
            break;
        }
        if (option == "--help") {
            return WriteOut(program.usage, program.name);
        }
        if (option == "--version") {
            const std::string line =
                std::string(program.name) + " (Ombrelin) " + std::string(version::kVersion) + "\n";
            return WriteOut(line, program.name);
        }
        // A program with long options of its own skips this one and reads on, so in "--seed=1
        // --help" the help is still found.
        if (!long_options_of_its_own) {
            const std::string message =
                std::string(program.name) + ": unknown option '" + std::string(option) +
                "'\nTry '" + std::string(program.name) + " --help' for more information.\n";
            std::fwrite(message.data(), 1, message.size(), stderr);
            return kBadOption;
        }
    }
    return std::nullopt;
}

} // namespace apps
