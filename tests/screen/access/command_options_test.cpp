// The command options dialog: its layout, the letters and row clicks that switch the four
// flags, Reset, the bytes written at opening, the password dialog it opens, help, the focus
// that goes back to Ok, and every way out keeping the changes in the working copy.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "access/option_screens.h"
#include "access_session.h"

namespace {

using access_test::Password;
using access_test::Session;
using shell::kPasswordGeneral;
using shell::kPasswordNone;
using shell::kPasswordSpecific;

// The dialog on a working copy that starts as `start`.
struct OptionsRun {
    // The program starts in the constructor's body, when `entry` already holds its copy of
    // `start`. The lambda keeps `this`, so a run has to stay where it was built: the dialog goes
    // on writing into this `entry` while the test types.
    explicit OptionsRun(const shell::CommandEntry& start = {}) : entry(start) {
        session.Run([this](shell::MenuState& s) { access_control::CommandOptions(s, entry); });
    }
    // Columns 53 to 60 are the value column, eight cells wide for the longest value, "Specific".
    // The expected texts have no trailing blanks, so "No" is compared as two characters.
    std::string Values() const { return session.harness.Picture(11, 15, 53, 60); }

    Session session;
    shell::CommandEntry entry;
};

// With kind none the record holds the stored form of an empty text; with another kind it holds
// that of "CMD".
shell::CommandEntry WithFlags(uint8_t flags, uint8_t kind = kPasswordNone) {
    shell::CommandEntry entry;
    entry.optionFlags = flags;
    entry.password = Password(kind, kind == kPasswordNone ? "" : "CMD");
    return entry;
}

TEST(CommandOptionsTest, LabelsWithLeadersValuesAndTheButtonColumn) {
    OptionsRun run(WithFlags(shell::kOptionQuickRun, kPasswordSpecific));
    EXPECT_EQ(run.session.harness.Picture(8, 18, 26, 79),
              "╔══════════════════════ Option ══════════════════════╗\n"
              "║                                                    ║\n"
              "║                                      ►   Ok    ◄▄  ║\n"
              "║   Password . . . . . . . Specific     ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Ask password to edit . No           Reset     ▄  ║\n"
              "║   Quick run. . . . . . . Yes          ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Pause before return. . No           Cancel    ▄  ║\n"
              "║   Exit to DOS. . . . . . No           ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                       Help      ▄  ║\n"
              "║                                       ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "╚════════════════════════════════════════════════════╝");
    const auto& colours = run.session.state->menu.windowColours;
    // The three colours have to differ, since each is a key of the map. Row 11 starts at column
    // 29, so the 'h' at index 5 is column 34, the "w" of "Password". The value's colour covers a
    // fixed width: eight cells for the password kind, and three for a flag even when it reads
    // "No".
    const std::map<uint8_t, char> legend = {
        {colours.text1Colour, '.'}, {colours.text2Colour, 'v'}, {colours.letterColour, 'h'}};
    EXPECT_EQ(run.session.harness.AttrPicture(11, 12, 29, 62, legend),
              ".....h..................vvvvvvvv..\n"
              ".h......................vvv.......");
}

TEST(CommandOptionsTest, EachLetterOrRowClickSwitchesItsFlag) {
    // Every case opens a new dialog with all flags clear, so `flags` is exactly what the keys
    // switched: P and E give 0x08 + 0x10 = 0x18, and Q pressed twice returns to 0. The clicks try
    // the edges of a row: columns 29 and 62 still count, column 63 does not, and neither does row
    // 16, just below the last flag.
    const struct {
        const char* name;
        std::function<void(Session&)> act;
        uint8_t flags;
        const char* values;
    } cases[] = {
        {"A", [](Session& s) { s.Type("a"); }, 0x01, "None\nYes\nNo\nNo\nNo"},
        {"Q", [](Session& s) { s.Type("Q"); }, 0x04, "None\nNo\nYes\nNo\nNo"},
        {"Q twice", [](Session& s) { s.Type("qQ"); }, 0x00, "None\nNo\nNo\nNo\nNo"},
        {"P and E", [](Session& s) { s.Type("pe"); }, 0x18, "None\nNo\nNo\nYes\nYes"},
        {"other keys", [](Session& s) { s.Type("xz1<Up><Alt+A>"); }, 0x00, "None\nNo\nNo\nNo\nNo"},
        {"click Quick run at 29", [](Session& s) { s.harness.Click(29, 13); }, 0x04,
         "None\nNo\nYes\nNo\nNo"},
        {"click Exit to DOS at 62", [](Session& s) { s.harness.Click(62, 15); }, 0x10,
         "None\nNo\nNo\nNo\nYes"},
        {"click beside the rows",
         [](Session& s) {
             s.harness.Click(63, 13);
             s.harness.Click(40, 16);
         },
         0x00, "None\nNo\nNo\nNo\nNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsRun run;
        c.act(run.session);
        // Switching a flag leaves the dialog open, so both the entry and the redrawn values can be
        // checked while it is up.
        EXPECT_FALSE(run.session.finished);
        EXPECT_EQ(run.entry.optionFlags, c.flags);
        EXPECT_EQ(run.Values(), c.values);
    }
}

TEST(CommandOptionsTest, OpeningWritesTheReservedBytesAndResetZeroesAllSixButNotThePassword) {
    // 0x1D is all four flags together: 0x01 + 0x04 + 0x08 + 0x10. The reserved bytes start with
    // values that neither opening nor Reset writes, so a byte left alone can be told from one
    // written.
    shell::CommandEntry start = WithFlags(0x1D, kPasswordGeneral);
    start.reserved138 = {1, 2, 3, 4};
    start.reserved143 = 9;
    // Two ways to Reset: its hotkey, and one step down from Ok followed by Enter.
    for (const char* reset : {"<Alt+R>", "<Down><Enter>"}) {
        SCOPED_TRACE(reset);
        OptionsRun run(start);
        // Opening alone replaces 1, 2, 3, 4 here, before a key is typed; the flags and
        // `reserved143` come through untouched.
        EXPECT_EQ(run.entry.reserved138, (std::array<uint8_t, 4>{255, 255, 255, 0}));
        EXPECT_EQ(run.entry.optionFlags, 0x1D);
        EXPECT_EQ(run.entry.reserved143, 9);
        run.session.Type(reset);
        EXPECT_FALSE(run.session.finished);
        // The six bytes are these four, the flags and `reserved143`. Reset zeroes them at once and
        // leaves the dialog open.
        EXPECT_EQ(run.entry.reserved138, (std::array<uint8_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(run.entry.optionFlags, 0);
        EXPECT_EQ(run.entry.reserved143, 0);
        EXPECT_EQ(run.entry.password.kind, kPasswordGeneral);
        EXPECT_EQ(run.Values(), "General\nNo\nNo\nNo\nNo");
    }
}

TEST(CommandOptionsTest, EveryWayOutKeepsTheChanges) {
    const struct {
        const char* name;
        std::function<void(Session&)> close;
    } ways[] = {
        {"Esc", [](Session& s) { s.Type("<Esc>"); }},
        {"Alt+O", [](Session& s) { s.Type("<Alt+O>"); }},
        {"Ctrl+Enter", [](Session& s) { s.Type("<Ctrl+Enter>"); }},
        {"Enter on Ok", [](Session& s) { s.Type("<Enter>"); }},
        {"Enter on Cancel", [](Session& s) { s.Type("<Down><Down><Enter>"); }},
        {"the Ok button", [](Session& s) { s.harness.Click(68, 10); }},
        {"the Cancel button", [](Session& s) { s.harness.Click(68, 14); }},
        {"a click outside", [](Session& s) { s.harness.Click(10, 3); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        OptionsRun run;
        // The change comes first, so that each way out has something to lose. Esc and Cancel keep
        // it as well, because the flag is switched in the entry itself and not on closing.
        run.session.Type("q");
        way.close(run.session);
        EXPECT_TRUE(run.session.finished);
        EXPECT_EQ(run.entry.optionFlags, shell::kOptionQuickRun);
        // With the title gone from its place, the window has been taken off the screen.
        EXPECT_EQ(run.session.harness.Picture(8, 18, 26, 79).find("Option"), std::string::npos);
    }
}

TEST(CommandOptionsTest, TheFocusGoesBackToOkForEveryKey) {
    OptionsRun run;
    run.session.Type("<Down>"); // the focus on Reset
    run.session.Type("q");
    // Had the focus stayed on Reset, Enter would have cleared the flag and left the dialog open,
    // so both checks below would fail.
    run.session.Type("<Enter>"); // Ok again, not Reset
    EXPECT_TRUE(run.session.finished);
    EXPECT_EQ(run.entry.optionFlags, shell::kOptionQuickRun);
}

TEST(CommandOptionsTest, HelpFromF1AndTheHelpButton) {
    OptionsRun run;
    run.session.Type("<F1>");
    run.session.harness.Click(68, 16);
    // From Ok, three steps down pass Reset and Cancel and land on Help. Each of the three ways
    // records topic 25, and none closes the dialog.
    run.session.Type("<Down><Down><Down><Enter>");
    EXPECT_EQ(run.session.help_topics, (std::vector<uint8_t>{25, 25, 25}));
    EXPECT_FALSE(run.session.finished);
}

TEST(CommandOptionsTest, ThePasswordRowOpensThePasswordDialogOnTheWorkingCopy) {
    for (const char* open : {"w", "click"}) {
        SCOPED_TRACE(open);
        // A General password while none is defined: None takes it away without a question.
        OptionsRun run(WithFlags(0, kPasswordGeneral));
        // `open` is a pointer to characters; the std::string makes this a comparison of the text
        // and not of addresses.
        if (std::string(open) == "w") {
            run.session.Type("W");
        } else {
            run.session.harness.Click(45, 11);
        }
        EXPECT_EQ(run.session.harness.Picture(14, 14, 50, 75), "╔═══════ Password ═══════╗");
        // "n" chooses None, and Esc then closes only the password dialog: the options dialog below
        // is still open and shows the new kind.
        run.session.Type("n<Esc>");
        EXPECT_FALSE(run.session.finished);
        EXPECT_EQ(run.entry.password.kind, kPasswordNone);
        EXPECT_EQ(run.Values(), "None\nNo\nNo\nNo\nNo");
    }
}

} // namespace
