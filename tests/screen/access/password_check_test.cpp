// Asking a record's password: which records ask nothing, which password is compared, the
// message after a wrong one, and the failure count that a counting check raises and any
// successful comparison clears.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "access/password.h"
#include "access_session.h"

namespace {

using access_test::Password;
using access_test::Session;
using shell::kPasswordGeneral;
using shell::kPasswordNone;
using shell::kPasswordSpecific;
using shell::PasswordRecord;

constexpr uint8_t kDamagedKind = 7;

struct CheckCase {
    const char* name;
    std::optional<PasswordRecord> record; // none: no record at all
    PasswordRecord general;
    bool count;
    uint8_t failures_before;
    const char* prompt; // the entry box's prompt, or "" when nothing is asked
    const char* keys;
    const char* message; // shown after the keys
    bool granted;
    uint8_t failures_after;
};

class PasswordCheckTest : public ::testing::Test {
protected:
    // Runs one check as the program: what it asks, what it shows after the keys, what it grants.
    static void Check(const CheckCase& c) {
        SCOPED_TRACE(c.name);
        Session session;
        std::optional<bool> granted;
        session.Run(
            [&granted, record = c.record, count = c.count](shell::MenuState& s) mutable {
                granted = access_control::CheckPassword(s, record ? &*record : nullptr, count);
            },
            [&c](shell::MenuState& s) {
                s.general.generalPassword = c.general;
                s.failureCount = c.failures_before;
            });
        EXPECT_EQ(session.PromptOnScreen(), c.prompt);
        session.Type(c.keys);
        EXPECT_EQ(session.MessageOnScreen(), c.message);
        if (*c.message != 0) {
            session.Type("<F1>");
            EXPECT_EQ(session.help_topics, std::vector<uint8_t>{54});
            EXPECT_FALSE(granted.has_value()) << "the answer waits for the message";
            session.Type("<Enter>");
        }
        ASSERT_TRUE(granted.has_value());
        EXPECT_EQ(*granted, c.granted);
        EXPECT_EQ(session.state->failureCount, c.failures_after);
    }
};

TEST_F(PasswordCheckTest, WhatIsAskedAndWhatIsGranted) {
    const PasswordRecord secret = Password(kPasswordSpecific, "SECRET");
    const PasswordRecord no_general = Password(kPasswordNone, "");
    const PasswordRecord general = Password(kPasswordGeneral, "NEWGEN");
    const char* kWrong = "Error: This is NOT the right password!";
    const CheckCase cases[] = {
        {"no record", std::nullopt, general, true, 0, "", "", "", true, 0},
        // Nothing compared: the failure count stays.
        {"kind None", Password(kPasswordNone, "SECRET"), general, true, 2, "", "", "", true, 2},
        {"General without a general password", Password(kPasswordGeneral, "OLDGEN"), no_general,
         true, 2, "", "", "", true, 2},
        {"the right password, in lower case", secret, general, true, 3, "Enter the password >",
         "secret<Enter>", "", true, 0},
        {"the right password, not counting", secret, general, false, 3, "Enter the password >",
         "SECRET<Enter>", "", true, 0},
        {"a wrong password, counting", secret, general, true, 0, "Enter the password >",
         "secrets<Enter>", kWrong, false, 1},
        {"a wrong password, not counting", secret, general, false, 2, "Enter the password >",
         "wrong<Enter>", kWrong, false, 2},
        {"Esc, counting", secret, general, true, 0, "Enter the password >", "sec<Esc>", "", false,
         1},
        {"an empty Enter, counting", secret, general, true, 1, "Enter the password >", "<Enter>",
         "", false, 2},
        {"an empty Enter, not counting", secret, general, false, 1, "Enter the password >",
         "<Enter>", "", false, 1},
        {"the count stays at its largest", secret, general, true, 255, "Enter the password >",
         "<Esc>", "", false, 255},
        // The record's copy of the general password is never used.
        {"General: the general password in effect", Password(kPasswordGeneral, "OLDGEN"), general,
         true, 1, "Enter general password >", "newgen<Enter>", "", true, 0},
        {"General: the record's old copy", Password(kPasswordGeneral, "OLDGEN"), general, true, 0,
         "Enter general password >", "oldgen<Enter>", kWrong, false, 1},
        // A kind that no dialog writes (a damaged file) asks the record's own password.
        {"a damaged kind", Password(kDamagedKind, "SECRET"), general, true, 0,
         "Enter the password >", "secret<Enter>", "", true, 0},
    };
    for (const CheckCase& c : cases) {
        Check(c);
    }
}

TEST_F(PasswordCheckTest, AClickOutsideTheEntryIsARefusalWithoutAMessage) {
    Session session;
    std::optional<bool> granted;
    session.Run([&granted](shell::MenuState& s) {
        const PasswordRecord record = Password(kPasswordSpecific, "SECRET");
        granted = access_control::CheckPassword(s, &record, true);
    });
    session.Type("secret");
    session.harness.Click(5, 20);
    EXPECT_EQ(session.MessageOnScreen(), "");
    ASSERT_TRUE(granted.has_value());
    EXPECT_FALSE(*granted);
    EXPECT_EQ(session.state->failureCount, 1);
}

TEST_F(PasswordCheckTest, AHashThatCannotBeMadeIsARefusalNeverAMatch) {
    Session session;
    std::optional<bool> granted;
    const PasswordRecord record = Password(kPasswordSpecific, "SECRET");
    session.Run([&granted, &record](shell::MenuState& s) {
        granted = access_control::CheckPassword(s, &record, true);
    });
    // No memory for the hash: it cannot be made.
    access_control::SetPasswordHashCost({0, 0});
    session.Type("secret<Enter>");
    access_control::SetPasswordHashCost(access_control::MinimumPasswordHashCost());
    EXPECT_EQ(session.MessageOnScreen(), "");
    ASSERT_TRUE(granted.has_value());
    EXPECT_FALSE(*granted);
    EXPECT_EQ(session.state->failureCount, 1);
}

} // namespace
