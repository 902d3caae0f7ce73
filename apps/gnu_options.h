// The GNU-style options every program answers beside its DOS-style ones: --help (the usage
// text to standard output), --version (the name and release), and an error for any other long
// option. None of them needs a terminal.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace apps {

struct ProgramText {
    std::string_view name;  // the program's name, as the user types it
    std::string_view usage; // the text of --help, ending with a newline
};

// The arguments of main() after the program's name.
std::span<char* const> ArgumentsOf(int argc, char** argv);

// Reads the long options at the front of the command line (`args` without the program's
// name), up to the first argument that is not one. --help and --version answer 0 once their
// text is written (1 when standard output cannot take it); another long option answers 2 after
// a message on standard error, unless `long_options_of_its_own` says the program reads more of
// them itself. Nothing when the program goes on.
std::optional<int> AnswerGnuOptions(std::span<char* const> args, const ProgramText& program,
                                    bool long_options_of_its_own = false);

} // namespace apps
