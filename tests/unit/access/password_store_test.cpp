// The stored form of a password: ten non-zero bytes and a zero, the same for the same text in
// any case, different for different texts, never the text itself nor a per-character code, stable
// from one build to the next; and the comparison of two stored forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "access/password.h"

namespace {

using access_control::StorePassword;
using Stored = std::array<uint8_t, 11>;

Stored Store(std::string_view text) {
    Stored stored{};
    stored.fill(0xEE); // so that a byte left unwritten shows
    EXPECT_TRUE(StorePassword(text, stored)) << text;
    return stored;
}

int DifferingBytes(const Stored& a, const Stored& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return count;
}

class PasswordStoreTest : public ::testing::Test {
protected:
    // Every test leaves the cheap cost behind, whatever cost it tried.
    void SetUp() override {
        access_control::SetPasswordHashCost(access_control::MinimumPasswordHashCost());
    }
    void TearDown() override { SetUp(); }
};

TEST_F(PasswordStoreTest, ATextStoresAsTenNonZeroBytesAndAZero) {
    for (const char* text : {"A", "!", "~", "PASSWORD", "1234567890", "~~~~~~~~~~", "!!!!!!!!!!"}) {
        SCOPED_TRACE(text);
        const Stored stored = Store(text);
        for (int i = 0; i < access_control::kPasswordLength; ++i) {
            EXPECT_NE(stored[static_cast<size_t>(i)], 0) << "byte " << i;
        }
        EXPECT_EQ(stored[10], 0);
    }
}

TEST_F(PasswordStoreTest, AnEmptyTextStoresAsAnEmptyText) { EXPECT_EQ(Store(""), Stored{}); }

TEST_F(PasswordStoreTest, TheSameTextGivesTheSameBytesInEitherCase) {
    const struct {
        const char* a;
        const char* b;
    } cases[] = {
        {"SECRET", "SECRET"},
        {"secret", "SECRET"},
        {"MiXeD1!", "MIXED1!"},
        {"12345678901", "1234567890"}, // only ten characters are kept
        {"abcdefghijKLM", "ABCDEFGHIJ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Store(c.a), Store(c.b)) << c.a << " / " << c.b;
    }
}

TEST_F(PasswordStoreTest, DifferentTextsGiveUnrelatedBytes) {
    // Neighbours that a per-character code would store with shared bytes.
    const char* texts[] = {"A",    "B",     "AB",         "BA",         "ABC",        "ABD",
                           "ABCD", "ZZZZZ", "1234567890", "1234567891", "2234567890", "!"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            if (std::string_view(a) != b) {
                EXPECT_GE(DifferingBytes(Store(a), Store(b)), 7) << a << " / " << b;
            }
        }
    }
}

TEST_F(PasswordStoreTest, TheStoredBytesHoldNoClearText) {
    for (const std::string text : {"PASSWORD", "AAAAAAAAAA", "OMBRELIN", "Q"}) {
        SCOPED_TRACE(text);
        const Stored stored = Store(text);
        const std::string bytes(stored.begin(), stored.end());
        EXPECT_EQ(bytes.find(text), std::string::npos);
        // A substitution would store a repeated character as a repeated byte.
        EXPECT_LT(std::count(stored.begin(), stored.end(), stored[0]), 4);
    }
}

TEST_F(PasswordStoreTest, TheStoredFormOfTheProgramsCostIsStable) {
    // Settings files written by one build must open with the next: salt, cost and mapping fixed.
    access_control::SetPasswordHashCost(access_control::DefaultPasswordHashCost());
    const Stored stored = Store("OMBRELIN");
    access_control::SetPasswordHashCost(access_control::MinimumPasswordHashCost());
    const Stored expected = {254, 242, 191, 25, 26, 78, 89, 186, 123, 223, 0};
    EXPECT_EQ(stored, expected);
}

TEST_F(PasswordStoreTest, AHashThatCannotBeMadeStoresNothingAndSaysSo) {
    access_control::SetPasswordHashCost({0, access_control::MinimumPasswordHashCost().memoryBytes});
    Stored stored{};
    stored.fill(0x41);
    EXPECT_FALSE(StorePassword("SECRET", stored));
    EXPECT_EQ(stored, Stored{});
}

TEST(ComparePasswordsTest, StoredFormsAreEqualUpToAndIncludingTheirZero) {
    const struct {
        Stored a;
        Stored b;
        bool equal;
    } cases[] = {
        {{1, 2, 3, 0}, {1, 2, 3, 0}, true},
        {{}, {}, true},
        {{1, 2, 3, 0, 9}, {1, 2, 3, 0, 8}, true}, // bytes after the zero do not count
        {{1, 2, 3, 0}, {1, 2, 3, 4, 0}, false},
        {{1, 2, 0}, {1, 3, 0}, false},
        {{}, {1, 0}, false},
        // A field without its zero (a damaged file) ends at the field's end.
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(access_control::ComparePasswords(cases[i].a.data(), cases[i].b.data()),
                  cases[i].equal)
            << "case " << i;
        EXPECT_EQ(access_control::ComparePasswords(cases[i].b.data(), cases[i].a.data()),
                  cases[i].equal)
            << "case " << i << " reversed";
    }
}

} // namespace
