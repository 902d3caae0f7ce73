// The help file travels with the programs (in ../share/ombrelin of an install, beside the
// binaries in the build tree) but the menu reads it, through its DOS drive, from the program
// directory; each start of a session puts the current one there.
#pragma once

#include <optional>
#include <string>

#include "host/posix/file_identity.h"

namespace launcher {

inline constexpr char kHelpFileName[] = "OMBRELIN.HLP";

// The help file of the programs in `bin_directory`: share/ombrelin/ beside that directory (an
// installed layout: PREFIX/bin and PREFIX/share/ombrelin), else the one beside the binaries
// (the build tree). "" when neither is a file, or the directory is unknown ("").
std::string FindHelpSource(const std::string& bin_directory);

// Copies `source` into the program directory when the copy there is missing or differs, by a
// temporary file renamed into place, so the menu never reads half a help file. Nothing
// happens when there is no source; a copy that fails leaves the old file as it was. Answers
// whether the program directory now holds the same help file as `source`.
bool InstallHelpFile(const std::string& source, const std::string& program_directory);

// InstallHelpFile at every start of the menu in a session, reading and comparing the two files
// only when either changed since the last start that found them the same (a command may have
// removed or written over the copy, or the programs may have been installed anew). Files
// written just before are compared again at the next start, since their times may not move yet.
class HelpFileKeeper {
public:
    // File times come from a coarse clock (a timer tick): a file written this recently may be
    // written again without its times moving, so its identity says nothing yet.
    static constexpr long long kSettleNs = 50'000'000;

    explicit HelpFileKeeper(long long settle_ns = kSettleNs) : settle_ns_(settle_ns) {}
    void Keep(const std::string& source, const std::string& program_directory);

private:
    long long settle_ns_;
    // Of the source and the copy, when they were last found the same.
    std::optional<host::posix::FileIdentity> source_;
    std::optional<host::posix::FileIdentity> copy_;
};

} // namespace launcher
