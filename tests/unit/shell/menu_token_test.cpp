// The MenuToken: MenuIds to tokens and back, and how the reader takes odd command lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menu_model/menu_token.h"

namespace {

struct TokenCase {
    const char* menu_id;
    const char* token;
};

TEST(MenuToken, EncodesAndDecodesMenuIds) {
    const TokenCase cases[] = {
        {"0000", "h39c2cb"},  {"A000", "h39c2d9"}, {"AB00", "h39cf90"}, {"ABCD", "1569ic77"},
        {"UUUU", "1b83bb88"}, {"0A00", "h39cedc"}, // no proper menu path, but every byte is a
                                                   // MenuId character
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.menu_id);
        EXPECT_EQ(shell::EncodeMenuToken(c.menu_id), c.token);
        EXPECT_EQ(shell::DecodeMenuToken(c.token), std::optional<std::string>(c.menu_id));
    }
}

struct DecodeCase {
    std::string token;
    std::optional<std::string> menu_id;
};

TEST(MenuToken, ReadsAsAStringToLongConversion) {
    const DecodeCase cases[] = {
        {"H39C2CB", "0000"},
        {"1569IC77", "ABCD"},
        {" \t h39c2cb", "0000"},
        {"+h39c2cb", "0000"},
        {"h39c2cbj.x", "0000"}, // digits up to the first other character (j is none)
        {"0", std::nullopt},
        {"", std::nullopt},
        {"?", std::nullopt},
        {"zzz", std::nullopt},
        {"- h39c2cb", std::nullopt},
        {"-h39c2cb", std::nullopt},
        // The bytes of 2^32 + "0000" and of -(2^32 - "0000") would name the main menu if the
        // value wrapped; clamped to the signed 32-bit range they name nothing.
        {"5d918hih", std::nullopt},
        {"-3h213cce", std::nullopt},
        {"iiiiiiiiiiiiiiiiiiiiiiiiiiii", std::nullopt},
        {"1bdicd7b", std::nullopt}, // a 'V' byte
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE("token \"" + c.token + "\"");
        EXPECT_EQ(shell::DecodeMenuToken(c.token), c.menu_id);
    }
}

} // namespace
