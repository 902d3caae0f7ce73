// Fuzzes the reading of the menu's one argument, the MenuToken: any bytes name a menu only when
// each of its four characters is '0' or a letter A to U, never a crash, and the token of that
// menu reads back as the same menu. Four bytes of the input taken as a MenuId make the same round
// trip when they are such characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "menu_model/menu_token.h"

namespace {

bool IsMenuIdChar(char ch) { return ch == '0' || (ch >= 'A' && ch <= 'U'); }

bool IsMenuId(std::string_view id) {
    if (id.size() != 4) {
        return false;
    }
    for (const char ch : id) {
        if (!IsMenuIdChar(ch)) {
            return false;
        }
    }
    return true;
}

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view token(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> id = shell::DecodeMenuToken(token)) {
        Check(IsMenuId(*id));
        Check(shell::DecodeMenuToken(shell::EncodeMenuToken(*id)) == *id);
    }
    if (size >= 4 && IsMenuId(token.substr(0, 4))) {
        const std::string encoded = shell::EncodeMenuToken(token.substr(0, 4));
        Check(!encoded.empty() && encoded.size() <= 8);
        Check(shell::DecodeMenuToken(encoded) == std::string(token.substr(0, 4)));
    }
    return 0;
}
