// The " Password " dialog at each caller's position: its choices, their letters and clicks, the
// mark on the record's kind, the hotkey colour it uses while open; and the " General Password "
// dialog that defines and removes the general password on a working copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "access/password.h"
#include "access_session.h"

namespace {

using access_test::FlowCase;
using access_test::kPasswordLetterColour;
using access_test::kWrong;
using access_test::Password;
using access_test::RunFlow;
using access_test::Session;
using access_test::Stored;
using shell::kPasswordGeneral;
using shell::kPasswordNone;
using shell::kPasswordSpecific;
using shell::PasswordRecord;

// Runs the dialog at (x, y) on `record`, with the state's general password `general`.
void RunDialog(Session& session, PasswordRecord& record, const PasswordRecord& general, int x = 40,
               int y = 9) {
    // The first lambda is the program, the second prepares the state before it. `record` is
    // captured by reference because the dialog keeps writing to it after Run has returned, so the
    // caller must keep it alive while it sends keys; the general password is copied into the
    // state.
    session.Run(
        [&record, x, y](shell::MenuState& s) { access_control::PasswordDialog(s, x, y, record); },
        [general](shell::MenuState& s) { s.general.generalPassword = general; });
}

// The dialog is 7 rows by 26 columns, x to x + 25 and y to y + 6. The mark stands on None, so this
// picture fits only a record of that kind.
const char* const kDialogPicture = "╔═══════ Password ═══════╗\n"
                                   "║                        ║\n"
                                   "║    (*) None            ║\n"
                                   "║    ( ) Specific        ║\n"
                                   "║    ( ) General         ║\n"
                                   "║                        ║\n"
                                   "╚════════════════════════╝";

TEST(PasswordDialogTest, TheDialogStandsWhereEachCallerPutsIt) {
    const struct {
        int x;
        int y;
    } positions[] = {{40, 9}, {45, 12}, {50, 14}};
    for (const auto& p : positions) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        Session session;
        PasswordRecord record = Password(kPasswordNone, "");
        RunDialog(session, record, Password(kPasswordNone, ""), p.x, p.y);
        EXPECT_EQ(session.harness.Picture(p.y, p.y + 6, p.x, p.x + 25), kDialogPicture);
        const std::map<uint8_t, char> legend = {
            {0x4F, 'F'}, {0x70, 'i'}, {kPasswordLetterColour, 'h'}};
        // The hotkey letters stand at x + 9, right after "(*) ". As in the change window, the
        // frame colour also covers the blank column next to each border line.
        EXPECT_EQ(session.harness.AttrPicture(p.y + 1, p.y + 5, p.x, p.x + 25, legend),
                  "FFiiiiiiiiiiiiiiiiiiiiiiFF\n"
                  "FFiiiiiiihiiiiiiiiiiiiiiFF\n"
                  "FFiiiiiiihiiiiiiiiiiiiiiFF\n"
                  "FFiiiiiiihiiiiiiiiiiiiiiFF\n"
                  "FFiiiiiiiiiiiiiiiiiiiiiiFF");
        // The choices answer clicks from column x + 4 to x + 21 of their rows.
        session.harness.Click(p.x + 3, p.y + 4);
        // Both misses are one column beside the General choice but still inside the dialog, so
        // they neither pick it nor close the dialog. Had either counted as a pick, the error about
        // the undefined general password would already be on the screen.
        session.harness.Click(p.x + 22, p.y + 4);
        EXPECT_EQ(session.MessageOnScreen(), "");
        session.harness.Click(p.x + 21, p.y + 4); // General, with none defined
        EXPECT_EQ(session.MessageOnScreen(), "Error: General Password is not defined!");
    }
}

// Exactly one mark is shown for each of the three known kinds. Kind 7 belongs to no choice, so the
// dialog opens with no mark at all instead of falling back to None.
TEST(PasswordDialogTest, TheMarkFollowsTheRecordsKind) {
    const struct {
        uint8_t kind;
        const char* marks; // column x + 6, rows y + 2..y + 4
    } cases[] = {
        {kPasswordNone, "*  "}, {kPasswordSpecific, " * "}, {kPasswordGeneral, "  *"}, {7, "   "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Session session;
        PasswordRecord record = Password(c.kind, "X");
        RunDialog(session, record, Password(kPasswordGeneral, "G"));
        std::string marks;
        // With the dialog at its default place (40, 9), the marks are in column 40 + 6 = 46 and
        // rows 11 to 13, read in the order None, Specific, General.
        for (int row = 11; row <= 13; ++row) {
            marks += static_cast<char>(session.harness.Char(46, row));
        }
        EXPECT_EQ(marks, c.marks);
    }
}

// A choice acts only if the record's kind allows it, so Specific and General are tried on a record
// of kind None, and None on a Specific one. Each can be picked by its letter in the cases listed,
// with Alt, or by a click.
TEST(PasswordDialogTest, LettersAndClicksPickTheirChoice) {
    const std::string change = "╔════════════════ Change Password ════════════════╗";
    const struct {
        uint8_t kind;
        const char* key; // "" for a click on the row of `click_row`
        int click_row;
        std::string opened; // row 4 (the change window) or row 10 (the entry box) afterwards
    } cases[] = {
        {kPasswordNone, "s", 0, change},
        {kPasswordNone, "S", 0, change},
        {kPasswordNone, "<Alt+S>", 0, change},
        {kPasswordNone, "", 12, change},
        {kPasswordNone, "g", 0, change},
        {kPasswordNone, "<Alt+G>", 0, change},
        {kPasswordNone, "", 13, change},
        {kPasswordSpecific, "n", 0, "╔═══════════════════════════════════════╗"},
        {kPasswordSpecific, "<Alt+N>", 0, "╔═══════════════════════════════════════╗"},
        {kPasswordSpecific, "", 11, "╔═══════════════════════════════════════╗"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.click_row);
        Session session;
        PasswordRecord record = Password(c.kind, "SECRET");
        // A general password must be defined here; without one, picking General would show an
        // error instead of the change window.
        RunDialog(session, record, Password(kPasswordGeneral, "G"));
        if (*c.key != 0) {
            session.Type(c.key);
        } else {
            session.harness.Click(50, c.click_row);
        }
        // Setting a password opens the 51-column change window with its top at row 4. Clearing one
        // opens only the 41-column entry box at row 10, so a different row and column range is
        // read.
        if (c.kind == kPasswordNone) {
            EXPECT_EQ(session.harness.Picture(4, 4, 15, 65), c.opened);
        } else {
            EXPECT_EQ(session.harness.Picture(10, 10, 20, 60), c.opened);
        }
    }
}

TEST(PasswordDialogTest, APressedChoiceLightsUpInTheSelectionBarColour) {
    Session session;
    PasswordRecord record = Password(kPasswordSpecific, "SECRET");
    RunDialog(session, record, Password(kPasswordGeneral, "G"));
    session.harness.MoveMouse(50, 13);
    // The button is held down, because the bar shows only between press and release.
    session.harness.PressMouse();
    // The default bar colours the background only: green under the text's own foreground.
    const std::map<uint8_t, char> legend = {
        {0x4F, 'F'}, {0x70, 'i'}, {0x20, 'b'}, {0x2E, 'B'}, {kPasswordLetterColour, 'h'}};
    // The bar covers x + 4 to x + 21, here columns 44 to 61, the same range that answers clicks.
    // It replaces the background and keeps the foreground: 0x70 becomes 0x20, and the hotkey
    // letter at column 49 shows as 0x2E. Specific, on the row above, stays unlit although it is
    // the kind in force.
    EXPECT_EQ(session.harness.AttrPicture(12, 13, 40, 65, legend), "FFiiiiiiihiiiiiiiiiiiiiiFF\n"
                                                                   "FFiibbbbbBbbbbbbbbbbbbiiFF");
    // Releasing over the choice picks it and removes the bar. General is refused silently here
    // because a Specific password has to be cleared first.
    session.harness.ReleaseMouse();
    EXPECT_EQ(session.harness.AttrPicture(13, 13, 40, 65, legend), "FFiiiiiiihiiiiiiiiiiiiiiFF");
    EXPECT_EQ(session.MessageOnScreen(), "") << "Specific is set: General does nothing";
}

TEST(PasswordDialogTest, EnterEscAndAClickOutsideCloseItOtherKeysDoNot) {
    const struct {
        const char* key;
        bool closes;
    } cases[] = {{"<Enter>", true}, {"<Esc>", true},  {"x", false},
                 {"<F1>", false},   {"<Tab>", false}, {"<Alt+X>", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Session session;
        PasswordRecord record = Password(kPasswordNone, "");
        RunDialog(session, record, Password(kPasswordGeneral, "G"));
        const ui::TextAttr hotkey_colour = 0x7F; // the toolkit's own
        // The hotkey colour is a setting of the shared toolkit, not of the dialog. The dialog
        // changes it while open and has to put it back on closing, or whatever is drawn next would
        // get the dialog's colour.
        EXPECT_EQ(session.tk->HotkeyColour, kPasswordLetterColour);
        session.Type(c.key);
        EXPECT_EQ(session.finished, c.closes);
        if (c.closes) {
            EXPECT_EQ(session.tk->HotkeyColour, hotkey_colour);
            // The dialog ends at row 15 and column 65; the area checked goes one row and two
            // columns further, so that anything drawn beside the frame must be gone too.
            EXPECT_EQ(session.harness.Picture(9, 16, 40, 67), std::string(7, '\n'));
        }
    }
    Session session;
    PasswordRecord record = Password(kPasswordNone, "");
    RunDialog(session, record, Password(kPasswordGeneral, "G"));
    session.Type("<F1>");
    // F1 opens help topic 50 for the dialog itself and leaves it open, which lets the clicks below
    // go on in the same session.
    EXPECT_EQ(session.help_topics, std::vector<uint8_t>{50});
    session.harness.Click(41, 12); // the frame is inside
    EXPECT_FALSE(session.finished);
    session.harness.Click(10, 20);
    EXPECT_TRUE(session.finished);
}

TEST(PasswordDialogTest, ASpecificPasswordMustBeClearedBeforeAnotherIsSet) {
    Session session;
    PasswordRecord record = Password(kPasswordNone, "");
    RunDialog(session, record, Password(kPasswordGeneral, "GEN"));
    // The steps run in one session and each depends on the one before. A message stays up until
    // Enter, so "<Enter>n" first dismisses the wrong-password message and then picks None again.
    // After "one" clears the record, General can be chosen, which was ignored while Specific was
    // set.
    const struct {
        const char* keys;
        const char* message;
        uint8_t kind;
    } steps[] = {
        {"s", "", kPasswordNone},
        {"one<Enter>one<Enter>", "Information: The new password is now active.", kPasswordSpecific},
        {"<Enter>", "", kPasswordSpecific},
        {"s", "", kPasswordSpecific}, // nothing opens: the password is still set
        {"g", "", kPasswordSpecific},
        {"n", "", kPasswordSpecific},
        {"two<Enter>", kWrong, kPasswordSpecific},
        {"<Enter>n", "", kPasswordSpecific},
        {"one<Enter>", "", kPasswordNone},
        {"g", "", kPasswordNone},
        {"gen<Enter>", "", kPasswordGeneral},
    };
    for (const auto& step : steps) {
        session.Type(step.keys);
        EXPECT_EQ(session.MessageOnScreen(), step.message) << step.keys;
        EXPECT_EQ(record.kind, step.kind) << step.keys;
    }
    EXPECT_EQ(session.harness.Picture(11, 13, 45, 57), "( ) None\n( ) Specific\n(*) General");
    // Choosing General stores a copy of the general password in the record, replacing the text
    // left from "one".
    EXPECT_EQ(record.text, Stored("GEN"));
    session.Type("<Enter>");
    EXPECT_TRUE(session.finished);
    // The wrong try with "two" leaves no failure counted once the flow is over.
    EXPECT_EQ(session.state->failureCount, 0);
}

TEST(PasswordDialogTest, TheGeneralPasswordInEffectIsTheStoredOneNotAWorkingCopy) {
    // Configure General's working copy has a new general password; the state still has the old.
    Session session;
    PasswordRecord working_general = Password(kPasswordGeneral, "NEW");
    PasswordRecord start = Password(kPasswordNone, "");
    // The dialogs run one after the other in the same program, so keys go to the one for `start`
    // until it closes.
    session.Run(
        [&](shell::MenuState& s) {
            access_control::PasswordDialog(s, 40, 9, start);
            access_control::PasswordDialog(s, 40, 9, working_general);
        },
        [](shell::MenuState& s) { s.general.generalPassword = Password(kPasswordGeneral, "OLD"); });
    // The "g" picks General and "new" is the password typed into the box. The state holds "OLD",
    // so this is refused and the dialog stays open, ready for "gold" to repeat the choice with the
    // right password.
    session.Type("gnew<Enter>");
    EXPECT_EQ(start.kind, kPasswordNone) << "the working copy's password is not in effect";
    EXPECT_EQ(session.MessageOnScreen(), "") << "and a wrong one shows nothing";
    session.Type("gold<Enter>");
    EXPECT_EQ(start.kind, kPasswordGeneral);
    EXPECT_EQ(start.text, Stored("OLD"));

    // Nor with no general password stored: the working copy's does not count.
    Session fresh;
    PasswordRecord copy;
    PasswordRecord saver = Password(kPasswordNone, "");
    // GeneralPasswordDialog writes only to `copy`, and nothing here stores that in the state. The
    // second dialog, which looks in the state, therefore still finds no general password.
    fresh.Run([&](shell::MenuState& s) {
        access_control::GeneralPasswordDialog(s, copy);
        access_control::PasswordDialog(s, 45, 12, saver);
    });
    // Two matching entries define the password in the copy; the last Enter dismisses the message
    // and lets the second dialog open.
    fresh.Type("gen<Enter>gen<Enter><Enter>");
    EXPECT_EQ(copy.kind, kPasswordGeneral);
    fresh.Type("g");
    EXPECT_EQ(fresh.MessageOnScreen(), "Error: General Password is not defined!");
    fresh.Type("<Enter><Esc>");
    EXPECT_EQ(saver.kind, kPasswordNone);
}

TEST(GeneralPasswordDialogTest, ANewGeneralPasswordIsAskedTwice) {
    Session session;
    PasswordRecord general;
    session.Run(
        [&general](shell::MenuState& s) { access_control::GeneralPasswordDialog(s, general); });
    // The window is shorter than the change window: rows 4 to 14, with the entry box at rows 8 to
    // 12.
    EXPECT_EQ(session.harness.Picture(4, 14, 15, 65),
              "╔═══════════════ General Password ════════════════╗\n"
              "║                                                 ║\n"
              "║   Enter New General Password...                 ║\n"
              "║                                                 ║\n"
              "║    ╔═══════════════════════════════════════╗    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ║   Enter new password >                ║    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ╚═══════════════════════════════════════╝    ║\n"
              "║                                                 ║\n"
              "╚═════════════════════════════════════════════════╝");
    session.Type("gen<Enter>");
    // The heading stays at row 6, the confirmation goes below it in row 7, and the box moves down
    // one row to 9-13.
    EXPECT_EQ(session.harness.Picture(6, 14, 15, 65),
              "║   Enter New General Password...                 ║\n"
              "║   Confirm... retype again                       ║\n"
              "║                                                 ║\n"
              "║    ╔═══════════════════════════════════════╗    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ║   Enter new password >                ║    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ╚═══════════════════════════════════════╝    ║\n"
              "╚═════════════════════════════════════════════════╝");
}

// The kind of the record passed in chooses the path: a General record leads to removal, with one
// question for the old password, while an undefined one leads to two entries of a new password.
TEST(GeneralPasswordDialogTest, TheOldGeneralPasswordIsAskedToRemoveIt) {
    Session session;
    PasswordRecord general = Password(kPasswordGeneral, "GEN");
    session.Run(
        [&general](shell::MenuState& s) { access_control::GeneralPasswordDialog(s, general); });
    EXPECT_EQ(session.harness.Picture(6, 12, 15, 65),
              "║   Type 'Old' General Password...                ║\n"
              "║                                                 ║\n"
              "║    ╔═══════════════════════════════════════╗    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ║   Enter general password >            ║    ║\n"
              "║    ║                                       ║    ║\n"
              "║    ╚═══════════════════════════════════════╝    ║");
}

TEST(GeneralPasswordDialogTest, DefiningAndRemovingTheGeneralPassword) {
    const PasswordRecord undefined = Password(kPasswordNone, "OLD");
    const PasswordRecord copy = Password(kPasswordGeneral, "COPY");
    // Removal changes the kind only, so the expected record keeps the text "COPY".
    PasswordRecord removed = copy;
    removed.kind = kPasswordNone;
    const char* kActive = "Information: The General Password is now active.";
    // The removal cases give the record and the state different passwords to show which one is
    // compared: "copy" is accepted and "state" is refused as wrong. An empty second entry counts
    // as a cancel, not as a mismatch, so it shows no message.
    const FlowCase cases[] = {
        {"both entries alike", undefined, undefined, "gen<Enter>GEN<Enter>", kActive, 55,
         Password(kPasswordGeneral, "GEN")},
        {"different entries", undefined, undefined, "gen<Enter>gem<Enter>",
         "Error: Incorrect Match!", 56, undefined},
        {"the first cancelled", undefined, undefined, "<Esc>", "", 0, undefined},
        {"the second empty", undefined, undefined, "gen<Enter><Enter>", "", 0, undefined},
        // Removing compares with the record given, Configure General's working copy.
        {"the old password", copy, Password(kPasswordGeneral, "STATE"), "copy<Enter>", "", 0,
         removed},
        {"a wrong old password", copy, Password(kPasswordGeneral, "STATE"), "state<Enter>", kWrong,
         54, copy},
        {"the removal cancelled", copy, copy, "<Esc>", "", 0, copy},
    };
    for (const FlowCase& c : cases) {
        RunFlow(
            c,
            [](shell::MenuState& s, PasswordRecord& r) {
                access_control::GeneralPasswordDialog(s, r);
            },
            1);
    }
}

} // namespace
