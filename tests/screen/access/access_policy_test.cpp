// The access policy of the main menu: the lock after a refused start password and the one
// password that lifts it, the general password at each protection level, the keys that High
// switches off, and the first start's check.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "access/password.h"
#include "access_session.h"

namespace {

using access_test::kWrong;
using access_test::Password;
using access_test::Session;
using shell::kPasswordGeneral;
using shell::kPasswordNone;
using shell::kPasswordSpecific;
using shell::kProtectionHigh;
using shell::kProtectionLow;
using shell::kProtectionMedium;
using shell::MenuState;

// Starting state of one case. The defaults give an unlocked menu at Medium with both passwords
// set, so a case names just the fields it changes, and designated initializers must keep the order
// of declaration.
struct Settings {
    uint8_t failures = 0;
    uint8_t protection = kProtectionMedium;
    uint8_t start_kind = kPasswordSpecific;  // the start password is "START"
    uint8_t general_kind = kPasswordGeneral; // the general password is "GEN"
    bool session_password = true;            // sessionPassword refers to startPassword
};

// Writes the settings into the state the check will read. sessionPassword becomes a pointer into
// the same MenuState, so it is valid only as long as that object stays where it is.
void Prepare(MenuState& s, const Settings& settings) {
    s.failureCount = settings.failures;
    s.general.protectionLevel = settings.protection;
    s.general.startPassword = Password(settings.start_kind, "START");
    s.general.generalPassword = Password(settings.general_kind, "GEN");
    s.sessionPassword = settings.session_password ? &s.general.startPassword : nullptr;
}

// An empty prompt means the check must decide without asking; an empty message means no box may
// follow the answer.
struct PolicyCase {
    const char* name;
    Settings settings;
    const char* prompt;
    const char* keys;
    const char* message;
    bool granted;
    uint8_t failures_after;
};

// Runs each case in a fresh Session, so no failure count or screen text carries over. The check
// stops at its prompt, which is compared before the keys are typed; the result and the failure
// count are read once it has returned.
void RunPolicyCases(const std::vector<PolicyCase>& cases, bool (*check)(MenuState&)) {
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        std::optional<bool> granted;
        session.Run([&granted, check](MenuState& s) { granted = check(s); },
                    [&c](MenuState& s) { Prepare(s, c.settings); });
        EXPECT_EQ(session.PromptOnScreen(), c.prompt);
        session.Type(c.keys);
        EXPECT_EQ(session.MessageOnScreen(), c.message);
        // The message box holds the check until a key closes it, so the result is not there before
        // this Enter.
        if (*c.message != 0) {
            session.Type("<Enter>");
        }
        // Stops here if the check is still waiting, since reading an empty optional below would be
        // undefined. The remaining cases are then skipped too.
        ASSERT_TRUE(granted.has_value());
        EXPECT_EQ(*granted, c.granted);
        EXPECT_EQ(session.state->failureCount, c.failures_after);
    }
}

// A refusal adds one to the count, whether by a wrong password (1 to 2) or by Esc (3 to 4, with no
// message), and the right password sets it to 0. With a start record of the General kind, "gen" is
// accepted although the record was made from "START".
TEST(AccessPolicyTest, TheStartCheckAsksTheStartPasswordOnlyWhileLocked) {
    const char* kAsk = "Enter the password >";
    RunPolicyCases(
        {
            {"unlocked", {.failures = 0}, "", "", "", true, 0},
            {"locked, the start password", {.failures = 1}, kAsk, "start<Enter>", "", true, 0},
            {"locked, a wrong one", {.failures = 1}, kAsk, "gen<Enter>", kWrong, false, 2},
            {"locked, cancelled", {.failures = 3}, kAsk, "<Esc>", "", false, 4},
            {"locked, a start password of the General kind",
             {.failures = 1, .start_kind = kPasswordGeneral},
             "Enter general password >",
             "gen<Enter>",
             "",
             true,
             0},
        },
        access_control::StartCheck);
}

// Unlike the start check, a refusal leaves the count alone: a wrong answer keeps 0 and Esc keeps
// 1. With no general password set, even High grants without a prompt.
TEST(AccessPolicyTest, TheGeneralCheckAsksAtMediumAndHighAndCountsNothing) {
    const char* kAsk = "Enter general password >";
    RunPolicyCases(
        {
            {"Low", {.protection = kProtectionLow}, "", "", "", true, 0},
            {"Medium", {.protection = kProtectionMedium}, kAsk, "gen<Enter>", "", true, 0},
            {"High", {.protection = kProtectionHigh}, kAsk, "gen<Enter>", "", true, 0},
            {"Medium, wrong",
             {.protection = kProtectionMedium},
             kAsk,
             "start<Enter>",
             kWrong,
             false,
             0},
            {"High, cancelled",
             {.failures = 1, .protection = kProtectionHigh},
             kAsk,
             "<Esc>",
             "",
             false,
             1},
            // The general password given lifts the lock too.
            {"locked, given", {.failures = 2}, kAsk, "GEN<Enter>", "", true, 0},
            {"no general password",
             {.protection = kProtectionHigh, .general_kind = kPasswordNone},
             "",
             "",
             "",
             true,
             0},
        },
        access_control::GeneralCheck);
}

// The second predicate is not the opposite of the first: at High with no failures both are false.
// A count of 255, the largest the field holds, still means locked.
TEST(AccessPolicyTest, LockedAndTheKeysThatHighSwitchesOff) {
    const struct {
        uint8_t failures;
        uint8_t protection;
        bool locked;
        bool not_locked_not_high;
    } cases[] = {
        {0, kProtectionLow, false, true},      {0, kProtectionMedium, false, true},
        {0, kProtectionHigh, false, false},    {1, kProtectionLow, true, false},
        {255, kProtectionMedium, true, false}, {0, 3, false, false}, // a damaged level is High
    };
    for (const auto& c : cases) {
        // The braces turn the uint8_t values into int, which would otherwise be printed as
        // characters.
        SCOPED_TRACE(testing::Message() << int{c.failures} << " " << int{c.protection});
        MenuState state;
        state.failureCount = c.failures;
        state.general.protectionLevel = c.protection;
        EXPECT_EQ(access_control::Locked(state), c.locked);
        EXPECT_EQ(access_control::NotLockedNotHigh(state), c.not_locked_not_high);
    }
}

TEST(AccessPolicyTest, TheFirstStartAsksTheStartPasswordOnceAndLocksWhenRefused) {
    const char* kAsk = "Enter the password >";
    const struct {
        const char* name;
        uint8_t start_kind;
        const char* prompt;
        const char* keys;
        uint8_t failures_after;
    } cases[] = {
        {"given", kPasswordSpecific, kAsk, "start<Enter>", 0},
        {"cancelled", kPasswordSpecific, kAsk, "<Esc>", 1},
        {"empty", kPasswordSpecific, kAsk, "<Enter>", 1},
        {"none set", kPasswordNone, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.Run([](MenuState& s) { access_control::FirstStartCheck(s); },
                    [&c](MenuState& s) {
                        // sessionPassword starts as null, so the pointer compared at the end can
                        // only have been set by FirstStartCheck.
                        Prepare(s, {.start_kind = c.start_kind, .session_password = false});
                    });
        EXPECT_EQ(session.PromptOnScreen(), c.prompt);
        session.Type(c.keys);
        // Holds right after the typed keys, so neither Esc nor an empty answer leaves a message
        // box waiting.
        EXPECT_TRUE(session.finished) << "asked once, whatever the answer";
        EXPECT_EQ(session.state->failureCount, c.failures_after);
        // Compares addresses, not contents: the session must refer to the record inside this
        // state, even when no password is set or the answer was refused.
        EXPECT_EQ(session.state->sessionPassword, &session.state->general.startPassword);
    }
}

TEST(AccessPolicyTest, WhileLockedACommandAsksTheStartPasswordFirstAndOnceIsEnough) {
    // What the main menu does for a command letter: the start check, then the command's own.
    Session session;
    std::vector<bool> runs;
    session.Run(
        [&runs](MenuState& s) {
            access_control::FirstStartCheck(s);
            const shell::PasswordRecord command = Password(kPasswordSpecific, "CMD");
            for (;;) {
                // The && skips the command's password when the start check refuses, so one false
                // is recorded for the whole attempt. Nothing is recorded while a prompt is still
                // open.
                runs.push_back(access_control::StartCheck(s) &&
                               access_control::CheckPassword(s, &command, false));
            }
        },
        [](MenuState& s) { Prepare(s, {.session_password = false}); });
    // The steps share one session and build on each other, so their order matters; each list holds
    // all results up to that point.
    const struct {
        const char* keys;
        uint8_t failures_after;
        std::vector<bool> runs; // the command's runs so far
    } steps[] = {
        {"<Esc>", 1, {}},                  // the first start refused: locked
        {"cmd<Enter><Enter>", 2, {false}}, // the command's password does not unlock
        {"start<Enter>", 0, {false}},      // unlocked; now the command's own is asked
        {"cmd<Enter>", 0, {false, true}},
        {"<Esc>", 0, {false, true, false}}, // from now on only the command's own
        {"cmd<Enter>", 0, {false, true, false, true}},
    };
    for (const auto& step : steps) {
        session.Type(step.keys);
        // Both passwords are asked with the same prompt text, so the failure count and the
        // recorded runs are what tell which one was answered. After "start" the count drops from 2
        // to 0 while the runs stay the same, because the command's own prompt is now open.
        EXPECT_EQ(session.PromptOnScreen(), "Enter the password >") << step.keys;
        EXPECT_EQ(session.state->failureCount, step.failures_after) << step.keys;
        EXPECT_EQ(runs, step.runs) << step.keys;
    }
}

} // namespace
