// Names that the program puts into a command line for the host shell: quoted so that the shell
// reads each as one word, whatever characters it holds.
#pragma once

#include <string>
#include <string_view>

namespace browser {

// The text as one word of a POSIX shell: unchanged when it holds only characters the shell
// takes literally, otherwise in single quotes (a quote inside becomes '\''). Bytes other than
// the quote pass through, so code page 437 and UTF-8 text are quoted alike.
std::string QuotedForShell(std::string_view text);

// A file of the command's own directory named as the program a command line runs: "./" and the
// name, quoted. A POSIX shell does not look in the current directory for a bare name as DOS
// did, so the name alone would run some other program of that name, or none.
std::string CommandWordForFile(std::string_view name);

} // namespace browser
