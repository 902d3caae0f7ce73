// The MenuToken: a MenuId's four bytes as a little-endian 32-bit number in base 19. Reading
// follows a string-to-long conversion, so a token is taken up to its first non-digit and an
// out-of-range number is clamped rather than wrapped (a clamped value never names a menu).
#include "menu_model/menu_token.h"

#include <algorithm>
#include <cstdint>

namespace shell {
namespace {

constexpr uint32_t kBase = 19;
constexpr int64_t kLongMax = INT32_MAX;
constexpr int64_t kLongMinMagnitude = -int64_t{INT32_MIN};

// The value of a base-19 digit in either case, or nothing.
std::optional<uint32_t> DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<uint32_t>(c - '0');
    }
    if (c >= 'a' && c <= 'i') {
        return static_cast<uint32_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'I') {
        return static_cast<uint32_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsMenuIdChar(uint8_t c) { return c == '0' || (c >= 'A' && c <= 'U'); }

// The signed 32-bit value of a token as a string-to-long conversion reads it; 0 without digits.
int32_t ParseToken(std::string_view token) {
    size_t i = 0;
    while (i < token.size() && IsBlank(token[i])) {
        ++i;
    }
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    const int64_t limit = negative ? kLongMinMagnitude : kLongMax;
    int64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        const std::optional<uint32_t> digit = DigitValue(token[i]);
        if (!digit) {
            break;
        }
        // Stays at the limit once past it, however many digits follow.
        magnitude = std::min(magnitude * kBase + *digit, limit);
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::string EncodeMenuToken(std::string_view menu_id) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && i < menu_id.size(); ++i) {
        value |= uint32_t{static_cast<uint8_t>(menu_id[i])} << (8 * i);
    }
    std::string digits;
    do {
        const uint32_t digit = value % kBase;
        digits.push_back(static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10));
        value /= kBase;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::optional<std::string> DecodeMenuToken(std::string_view token) {
    const auto value = static_cast<uint32_t>(ParseToken(token));
    std::string menu_id;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<uint8_t>(value >> (8 * i));
        if (!IsMenuIdChar(byte)) {
            return std::nullopt;
        }
        menu_id.push_back(static_cast<char>(byte));
    }
    return menu_id;
}

} // namespace shell
