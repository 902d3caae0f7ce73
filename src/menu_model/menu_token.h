// MenuToken: the command-line form of a MenuId, its four bytes read as a little-endian 32-bit
// number and written in base 19 (digits 0-9 and a-i).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The token of a four-character MenuId.
std::string EncodeMenuToken(std::string_view menu_id);
// The MenuId a token names, or nothing when it names none (each byte must be '0' or 'A'..'U').
// Read as a string-to-long conversion does: blanks, a sign, digits up to the first other
// character (upper-case A-I too), clamped to the signed 32-bit range.
std::optional<std::string> DecodeMenuToken(std::string_view token);

} // namespace shell
