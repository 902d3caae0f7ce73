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

// Text typed as a command's arguments, made safe for the host shell: split into words as a shell
// user expects and each word quoted with QuotedForShell, the words joined by one blank, so that
// no character of the text can end the command, start another, redirect, substitute or expand.
// Blanks and control bytes separate words; a single or double quote groups up to its partner
// (a control byte in the group becomes a blank; a quote with no partner after it is taken as
// it is); a backslash makes the quote after it
// literal and is otherwise a plain character, as in a DOS path. A word QuotedForShell made comes
// back as that same word.
std::string ArgumentsForShell(std::string_view text);

// A file of the command's own directory named as the program a command line runs: "./" and the
// name, quoted. A POSIX shell does not look in the current directory for a bare name as DOS
// did, so the name alone would run some other program of that name, or none.
std::string CommandWordForFile(std::string_view name);

} // namespace browser
