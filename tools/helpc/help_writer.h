// The bytes of OMBRELIN.HLP: the header with its checksum and identifier, the topic table, the
// index record and one scrambled record per topic.
#pragma once

#include <cstdint>
#include <vector>

#include "helpc/help_source.h"

namespace helpc {

// The text before the header's Ctrl-Z.
inline constexpr char kHeaderText[] = "Ombrelin help file\r\n";

// The key byte of a record. Any key serves, since the viewer unscrambles every byte before it
// looks at it; deriving it from the topic number gives each record its own key and keeps the
// build reproducible.
uint8_t RecordKey(int topic);

// The help file for a source that passed CheckHelpSource. Records that would begin past
// offset 65,535, out of reach of the 16-bit topic table, are reported and nothing is returned.
std::vector<uint8_t> WriteHelpFile(const HelpSource& source, Diagnostics& diag);

} // namespace helpc
