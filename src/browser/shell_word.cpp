#include "browser/shell_word.h"

namespace browser {

std::string QuotedForShell(std::string_view text) { return std::string(text); }

} // namespace browser
