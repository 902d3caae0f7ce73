/*
 * Decodes a record in one forward pass without a length check, so the caller must supply both key
 * and closing zero byte.
 */
#include "machine/scrambled_text.h"

namespace machine {

std::string UnscrambleText(const uint8_t* record) {
    const uint8_t key = record[0];
    std::string text;
    for (const uint8_t* byte = record + 1; *byte != 0; ++byte) {
        const auto ch = static_cast<uint8_t>(key - *byte);
        if (ch == 0) {
            break;
        }
        text.push_back(static_cast<char>(ch));
    }
    return text;
}

} // namespace machine
