// Clearing a record and giving it a password: the " Change Password " window, the two entries of
// a new password, choosing the general password, the messages, and the records that the flows
// leave alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "access/password.h"
#include "access_session.h"

namespace {

using access_test::FlowCase;
using access_test::Password;
using access_test::RunFlow;
using access_test::Session;
using shell::kPasswordGeneral;
using shell::kPasswordNone;
using shell::kPasswordSpecific;
using shell::PasswordRecord;

using access_test::kWrong;

// The record's kind decides what ClearPassword asks. Specific asks the record's own password,
// General asks the general password in the state, and None, or General with no general password
// defined, asks nothing. Success changes the kind alone; a refusal changes nothing in the record.
TEST(ClearPasswordTest, TheKindBecomesNoneOnceTheRecordsPasswordIsGiven) {
    const PasswordRecord general = Password(kPasswordGeneral, "GEN");
    // The kind, not the text, says whether a general password exists. This record still holds
    // "GEN" but counts as undefined, so a General record is cleared with no question.
    const PasswordRecord no_general = Password(kPasswordNone, "GEN");
    const PasswordRecord secret = Password(kPasswordSpecific, "SECRET");
    // Copied from `secret` so that the expected text is exactly the old one; a clear that also
    // wiped the text would fail the comparison.
    PasswordRecord cleared = secret;
    cleared.kind = kPasswordNone; // the text stays
    // The text stays the record's own "OLD", although "gen" is what the user types to clear it.
    const PasswordRecord general_cleared = Password(kPasswordNone, "OLD");
    // "secrets" is the right password plus one letter, so matching only the beginning must not be
    // enough. 54 is the help topic that F1 opens on the wrong-password message.
    const FlowCase cases[] = {
        // A password given clears the lock as any check does; a refusal counts nothing.
        {"its own password", secret, general, "secret<Enter>", "", 0, cleared, 0},
        {"a wrong password", secret, general, "secrets<Enter>", kWrong, 54, secret},
        {"Esc", secret, general, "<Esc>", "", 0, secret},
        {"General asks the general password", Password(kPasswordGeneral, "OLD"), general,
         "gen<Enter>", "", 0, general_cleared, 0},
        {"General and the record's old copy", Password(kPasswordGeneral, "OLD"), general,
         "old<Enter>", kWrong, 54, Password(kPasswordGeneral, "OLD")},
        {"General with no general password: no question", Password(kPasswordGeneral, "OLD"),
         no_general, "", "", 0, general_cleared},
        {"None stays None", Password(kPasswordNone, "X"), general, "", "", 0,
         Password(kPasswordNone, "X")},
    };
    for (const FlowCase& c : cases) {
        RunFlow(
            c, [](shell::MenuState& s, PasswordRecord& r) { access_control::ClearPassword(s, r); },
            2);
    }
}

TEST(SetPasswordTest, TheChangeWindowWarnsAndAsksTheNewPasswordTwice) {
    Session session;
    // Run returns while SetPassword still waits for a key, so the pictures below show the window
    // in the middle of the call. The record can live inside the lambda because this test looks
    // only at the screen.
    session.Run([](shell::MenuState& s) {
        PasswordRecord record;
        access_control::SetPassword(s, record, kPasswordSpecific);
    });
    // Picture takes first row, last row, first column, last column. The window fills rows 4 to 16
    // and columns 15 to 65, with the entry box at rows 10 to 14 and columns 20 to 60.
    EXPECT_EQ(session.harness.Picture(4, 16, 15, 65),
              "╔════════════════ Change Password ════════════════╗\n"
              "║                                                 ║\n"
              "║                  W A R N I N G!                 ║\n"
              "║                                                 ║\n"
              "║   Be sure to remember your password.            ║\n"
              "║                                                 ║\n"
              "║    ╔═══════════════════════════════════════╗    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ║   Enter new password >                ║    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ╚═══════════════════════════════════════╝    ║\n"
              "║                                                 ║\n"
              "╚═════════════════════════════════════════════════╝");
    // The keys are text-mode attributes, background in the high digit and foreground in the low
    // one: 0x4F for the frame, 0x70 for the interior, 0x74 for the warning.
    const std::map<uint8_t, char> legend = {{0x4F, 'F'}, {0x70, 'i'}, {0x74, 'w'}};
    // The frame colour is two columns wide on each side: column 16 looks blank in the picture but
    // belongs to the frame. The warning colour covers just the 14 cells of "W A R N I N G!",
    // columns 34 to 47.
    EXPECT_EQ(session.harness.AttrPicture(5, 8, 15, 65, legend),
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiiiwwwwwwwwwwwwwwiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF");
    session.Type("abc<Enter>");
    // The confirmation line takes row 9 and the entry box moves down one row, from 10-14 to 11-15,
    // so it now touches the bottom frame. Its prompt is the same as for the first entry, and the
    // field is empty again.
    EXPECT_EQ(session.harness.Picture(9, 16, 15, 65),
              "║   Confirm... retype again                       ║\n"
              "║                                                 ║\n"
              "║    ╔═══════════════════════════════════════╗    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ║   Enter new password >                ║    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ╚═══════════════════════════════════════╝    ║\n"
              "╚═════════════════════════════════════════════════╝");
    // The first Enter ends the second entry; the other one dismisses the message that the password
    // is active, and only then does the flow return.
    session.Type("abc<Enter><Enter>");
    EXPECT_TRUE(session.finished);
    // The area reaches one row below and two columns to the right of the window, so nothing drawn
    // beside the frame may remain either. Fourteen blank rows give 13 line breaks.
    EXPECT_EQ(session.harness.Picture(4, 17, 15, 67), std::string(13, '\n'))
        << "the screen under the window comes back";
}

TEST(SetPasswordTest, ASpecificPasswordIsTakenWhenBothEntriesMatch) {
    // The old text is left in on purpose: a cancelled or mismatched entry must return the record
    // with "OLD" untouched, not merely with kind None.
    const PasswordRecord none = Password(kPasswordNone, "OLD");
    const PasswordRecord general = Password(kPasswordGeneral, "GEN");
    const char* kMismatch = "Error: Incorrect Match!";
    // Case is folded before the entries are compared and stored: "New1" and "nEW1" match and leave
    // the same record as "NEW1". An empty first entry ends the flow silently, just as Esc does, so
    // an empty password cannot be set.
    const FlowCase cases[] = {
        {"both alike", none, general, "new1<Enter>new1<Enter>",
         "Information: The new password is now active.", 55, Password(kPasswordSpecific, "NEW1")},
        {"alike but for case", none, general, "New1<Enter>nEW1<Enter>",
         "Information: The new password is now active.", 55, Password(kPasswordSpecific, "NEW1")},
        {"different", none, general, "new1<Enter>new2<Enter>", kMismatch, 56, none},
        {"the first cancelled", none, general, "new1<Esc>", "", 0, none},
        {"the first empty", none, general, "<Enter>", "", 0, none},
        {"the second cancelled", none, general, "new1<Enter><Esc>", "", 0, none},
        // A password must be cleared before another is set: no window, no question.
        {"over a Specific one", Password(kPasswordSpecific, "OLD"), general, "", "", 0,
         Password(kPasswordSpecific, "OLD")},
        {"over a General one", Password(kPasswordGeneral, "GEN"), general, "", "", 0,
         Password(kPasswordGeneral, "GEN")},
    };
    for (const FlowCase& c : cases) {
        RunFlow(
            c,
            [](shell::MenuState& s, PasswordRecord& r) {
                access_control::SetPassword(s, r, kPasswordSpecific);
            },
            1);
    }
}

// Choosing General does not define a password. It asks once for the existing general password and,
// if that matches, the record takes a copy of its text: "OLD" becomes "GEN".
TEST(SetPasswordTest, TheGeneralKindIsTakenOnlyWithTheGeneralPassword) {
    const PasswordRecord none = Password(kPasswordNone, "OLD");
    const PasswordRecord general = Password(kPasswordGeneral, "GEN");
    const FlowCase cases[] = {
        {"the general password", none, general, "gen<Enter>", "", 0,
         Password(kPasswordGeneral, "GEN")},
        // A wrong one changes nothing and shows nothing.
        {"a wrong one", none, general, "gem<Enter>", "", 0, none},
        {"Esc", none, general, "<Esc>", "", 0, none},
        {"no general password", none, Password(kPasswordNone, "GEN"), "",
         "Error: General Password is not defined!", 57, none},
        {"over a Specific one", Password(kPasswordSpecific, "OLD"), general, "", "", 0,
         Password(kPasswordSpecific, "OLD")},
    };
    for (const FlowCase& c : cases) {
        RunFlow(
            c,
            [](shell::MenuState& s, PasswordRecord& r) {
                access_control::SetPassword(s, r, kPasswordGeneral);
            },
            1);
    }
}

TEST(SetPasswordTest, OnlySpecificAndGeneralCanBeChosen) {
    // The explicit uint8_t values keep the braced list to one element type, which the loop needs;
    // plain 3 and 255 would be int. 255 is the largest value a kind can hold.
    for (const uint8_t kind : {kPasswordNone, uint8_t{3}, uint8_t{255}}) {
        // The record has no password and a general one is defined, so neither of those conditions
        // can stop the flow. Only the kind passed in explains why nothing is asked and nothing
        // changes.
        const FlowCase c = {
            "kind", Password(kPasswordNone, "OLD"), Password(kPasswordGeneral, "G"), "", "",
            0,      Password(kPasswordNone, "OLD")};
        RunFlow(c, [kind](shell::MenuState& s, PasswordRecord& r) {
            access_control::SetPassword(s, r, kind);
        });
    }
}

} // namespace
