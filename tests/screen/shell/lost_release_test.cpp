// A mouse press whose release never comes (a terminal loses it when the focus changes during a
// click): every place that waits for the buttons to come up must let a key end the wait, and
// the keys after it must act, instead of the keyboard staying dead until the next click.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "menu_program.h"
#include "support/help_test_file.h"
#include "support/menu_files.h"

namespace {

using shell_test::MenuProgramTest;

// One thing the user does. Press holds the button down; its release is never sent.
struct Step {
    enum Kind { Key, Click, Press, QuickPress, QuickRelease } kind;
    const char* key = nullptr;
    int column = 0; // Click, Press: the cell; Quick*: relative to `anchor` when one is set
    int row = 0;
    uint16_t buttons = machine::kMouseLeft;
    const char* anchor = nullptr; // text whose first character gives the cell (1, 1)
};

Step K(const char* name) { return {Step::Key, name}; }
Step Click(int column, int row) { return {Step::Click, nullptr, column, row}; }
Step Press(int column, int row, uint16_t buttons = machine::kMouseLeft) {
    return {Step::Press, nullptr, column, row, buttons};
}
// Mouse events with hardly any virtual time between them, for the pickers that look at the
// mouse only between the frames of their animation: two make a double click.
Step QuickPress(const char* anchor, int column, int row) {
    return {Step::QuickPress, nullptr, column, row, machine::kMouseLeft, anchor};
}
Step QuickRelease(const char* anchor, int column, int row) {
    return {Step::QuickRelease, nullptr, column, row, 0, anchor};
}

struct Case {
    const char* name;
    std::vector<Step> steps; // ending with the press whose release is lost
    std::vector<const char*> keys;
    const char* shows; // on the screen after the keys
    const char* gone;  // no longer on it
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The pickers' windows are found by a text of theirs; a cell of the grid is given from there.
constexpr char kColours[] = "╔═══════ Colors";
constexpr char kAscii[] = "Ascii code:";

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Any button closes the About box; the keys typed while it shows are used up.
        {"About box", {K("Alt+A"), Press(40, 12)}, {"x", "Alt+I"}, "═ Information ═", "═ About ═"},
        // A press outside the help window closes it when it is released outside.
        {"help, a press outside",
         {K("F1"), Press(2, 25)},
         {"Alt+I"},
         "═ Information ═",
         "Help of the test"},
        {"help, a press on the page",
         {K("F1"), Press(40, 12)},
         {"Esc", "Alt+I"},
         "═ Information ═",
         "Help of the test"},
        // A double click chooses the file; the Esc then cancels the prompt. The pickers' double
        // click chooses, and the Esc then closes the dialog that opened them.
        {"file browser, a double click",
         {K("a"), K("Alt+B"), Click(40, 6), Press(40, 6)},
         {"Esc", "Alt+I"},
         "═ Information ═",
         "═ Parameters ═"},
        {"colour picker, a double click",
         {K("Alt+C"), K("w"), K("b"), QuickPress(kColours, 6, 3), QuickRelease(kColours, 6, 3),
          QuickPress(kColours, 6, 3)},
         {"Esc"},
         "═ Configure ═",
         "═ Window Setup ═"},
        {"character picker, a double click",
         {K("Alt+C"), K("u"), K("a"), QuickPress(kAscii, -5, -6), QuickRelease(kAscii, -5, -6),
          QuickPress(kAscii, -5, -6)},
         {"Esc"},
         "═ Configure ═",
         "═ Mouse Setup ═"},
        // The row pressed is chosen as by its release; Esc then closes Preferences.
        {"option list, a press on a row",
         {K("Alt+C"), K("p"), K("s"), Press(20, 7)},
         {"Esc", "Esc"},
         "═ Configure ═",
         "═ Preferences ═"},
        // The right-button press opens the area's dialog at once; once that is closed, Menu
        // setup waits for the press to end before it looks at the mouse again.
        {"Menu setup, after the dialog a press opened",
         {K("Alt+C"), K("m"), Press(70, 13, machine::kMouseRight)},
         {"Esc", "Esc"},
         "═ Configure ═",
         "Cursor >>"},
        // Every press a control follows ends so: the click completes where the pointer is.
        {"a command of the main menu", {Press(10, 11)}, {"x"}, "═ Parameters ═", "═ About ═"},
        {"a push button of a dialog",
         {K("Alt+C"), Press(54, 4)},
         {"Alt+I"},
         "═ Information ═",
         "═ Configure ═"},
    };
    return cases;
}

class LostReleaseTest : public MenuProgramTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        harness.WriteProgramFile("MENU0000.DAT", test_support::MakeMenuFile([](auto& s) {
                                     test_support::SetCommand(s, 0, "Show a file", "",
                                                              "type [File to show]");
                                 }));
        harness.WriteProgramFile("a.txt", "");
        help_test::HelpFileBuilder help;
        help.Topic(1, "Help of the test.$");
        harness.WriteProgramFile("OMBRELIN.HLP", help.Build());
        StartAtMenu();
    }

    // The cell of the first character of `text` on the screen; (0, 0) when it is not there.
    std::pair<int, int> Find(const char* text) const {
        for (int row = 1; row <= 25; ++row) {
            const std::string line = harness.Row(row);
            if (const size_t at = line.find(text); at != std::string::npos) {
                // Columns count characters: the box glyphs take three bytes each in UTF-8.
                int column = 1;
                for (size_t i = 0; i < at; ++i) {
                    column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0;
                }
                return {column, row};
            }
        }
        return {0, 0};
    }

    void QuickMouse(const Step& step) {
        const auto [left, top] = Find(step.anchor);
        ASSERT_NE(top, 0) << step.anchor << " is not on the screen\n" << harness.Picture(1, 25);
        machine::HostEvent event;
        event.kind = machine::HostEvent::Kind::Mouse;
        event.mouse = {left + step.column - 2, top + step.row - 2, step.buttons}; // 0-based
        harness.Host().Queue(event);
        harness.Advance(1);
    }

    void Do(const Step& step) {
        switch (step.kind) {
        case Step::Key:
            harness.TypeKey(step.key);
            break;
        case Step::Click:
            harness.Click(step.column, step.row);
            break;
        case Step::Press:
            harness.MoveMouse(step.column, step.row);
            harness.PressMouse(step.buttons);
            break;
        case Step::QuickPress:
        case Step::QuickRelease:
            QuickMouse(step);
            break;
        }
        // A while after each key, so that the first press is not a second one.
        if (step.kind == Step::Key) {
            harness.Advance(1000);
        }
    }

    bool Shows(const char* text) const {
        return harness.Picture(1, 25).find(text) != std::string::npos;
    }
};

TEST_P(LostReleaseTest, AKeyEndsTheWaitForTheReleaseAndTheKeysAfterItAct) {
    const Case& c = GetParam();
    for (const Step& step : c.steps) {
        Do(step);
    }
    for (const char* key : c.keys) {
        harness.TypeKey(key);
        harness.Advance(200);
    }
    EXPECT_TRUE(Shows(c.shows)) << harness.Picture(1, 25);
    EXPECT_FALSE(Shows(c.gone)) << harness.Picture(1, 25);
    EXPECT_FALSE(harness.Ended());
}

INSTANTIATE_TEST_SUITE_P(Waits, LostReleaseTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
                                     name += ch;
                                 }
                             }
                             return name;
                         });

} // namespace
