// Message and question boxes: where the text and the buttons stand, which keys and clicks close
// them and with what answer, the question box's focus walking and Enter's flash, F1 through the
// help hook, and the screen, cursor shape and cursor position put back after them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "machine/bios.h"
#include "machine/bios_keys.h"
#include "toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/screen_cells.h"

namespace {

using ui::KeyCode;
using ui_test::ToolkitTest;

// The box colours as the toolkit starts with them, the default buttons' and the hotkey colour.
const std::map<uint8_t, char> kBoxLegend = {
    {0x4F, 'F'}, // frame
    {0x70, 'i'}, // inner area
    {0x7F, 'h'}, // a hotkey letter of the text
    {0x20, 't'}, // button face
    {0x2F, 'b'}, // button hotkey letter
    {0x78, 's'}, // button shadow on the inner area
};

// Sixteen colours for the busy background, each with its letter in an attribute picture.
constexpr uint8_t kPatternAttrs[16] = {0x07, 0x17, 0x1E, 0x2F, 0x31, 0x4E, 0x5A, 0x6B,
                                       0x70, 0x74, 0x0C, 0x1A, 0x3B, 0x5F, 0x62, 0x9E};

// Turns the table round, from attribute to letter 'a' to 'p'. This needs sixteen different
// attributes: a repeated one would overwrite its earlier letter, and two pattern entries would
// look the same in the picture.
std::map<uint8_t, char> PatternLegend() {
    std::map<uint8_t, char> legend;
    for (size_t i = 0; i < std::size(kPatternAttrs); ++i) {
        legend[kPatternAttrs[i]] = static_cast<char>('a' + i);
    }
    return legend;
}

// No two neighbouring cells alike, across and down, so that any cell put back wrong shows.
void PaintPattern() {
    // One cell to the right adds 5 to the index and one row down adds 1, both modulo 16, so
    // neighbours always differ. In row 1, cells 0 and 1 take entries 1 and 6; the cell below cell
    // 0 takes entry 2.
    test_support::PaintPattern(
        [](int cell, int row) { return kPatternAttrs[(cell * 5 + row) % 16]; });
}

// The tests here mostly leave a program running that opens boxes in a loop. When a box has been
// answered, the next is already open, so the screen shows a fresh box while answers holds the
// result of the one before.
class MessageBoxTest : public ToolkitTest {
protected:
    // Opens one box after another for as long as the test goes on, keeping each answer.
    void Repeat(std::function<KeyCode()> box) {
        // The box is moved into the program because the program goes on after Repeat has returned.
        Run([this, box = std::move(box)] {
            // Help requests are recorded instead of opening a page. The topic arrives as one byte,
            // so a larger topic number is seen here by its low byte.
            ui::Tk().ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
            for (;;) {
                answers.push_back(box());
            }
        });
    }

    // The box's answer to one key typed into a fresh box.
    KeyCode AnswerTo(std::string_view key) {
        // Counts the answers before and after, so a key that closes no box, or more than one,
        // gives -2. No case expects that value, so either mistake shows up as a failed comparison.
        const size_t before = answers.size();
        harness.TypeKey(key);
        return answers.size() == before + 1 ? answers.back() : KeyCode{-2};
    }

    std::vector<KeyCode> answers;
    std::vector<uint8_t> help_topics;
};

// --- MessageBox ---

TEST_F(MessageBoxTest, AMessageBoxCentresItsTextOverTheOkButton) {
    Repeat([] { return ui::MessageBox("Data has been ~saved... Press a key.", 1, -1); });
    // 36 bytes with the "~": the text starts at column 41 - 18 = 23.
    EXPECT_EQ(harness.Picture(8, 17, 19, 61), "╔══════════════ Information ══════════════╗\n"
                                              "║                                         ║\n"
                                              "║                                         ║\n"
                                              "║   Data has been saved... Press a key.   ║\n"
                                              "║                                         ║\n"
                                              "║                                         ║\n"
                                              "║                   Ok      ▄             ║\n"
                                              "║              ▀▀▀▀▀▀▀▀▀▀▀▀▀▀             ║\n"
                                              "║                                         ║\n"
                                              "╚═════════════════════════════════════════╝");
    // The frame colour is two columns wide on each side, although the border line fills just one
    // of them. The 'h' stands at column 37: the text starts at 23 and the 's' of "saved" is 14
    // characters in, the "~" taking no cell.
    EXPECT_EQ(harness.AttrPicture(10, 16, 19, 61, kBoxLegend),
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiihiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiittttttbtttttttsiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiissssssssssssssiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF");
    // The button's face runs from column 33 to 46, and these are its two end cells, where a
    // focused button of the question box has its marks.
    EXPECT_EQ(harness.Char(33, 14), 0) << "Ok never shows focus marks";
    EXPECT_EQ(harness.Char(46, 14), 0);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Hidden);
    EXPECT_TRUE(harness.Pointer().visible);
}

// An odd length is halved upwards: 13 bytes start at 41 - 7 = 34, and 41 bytes at 41 - 21 = 20,
// directly beside the frame. The table gives the column before the text, hence 33 and 19.
TEST_F(MessageBoxTest, AMessageBoxTextStartsHalfItsByteLengthLeftOfColumn41) {
    const struct {
        const char* text;
        int first_column; // of the cell before the text
        const char* row;  // from there to the cell after it
    } cases[] = {
        {"12345678901234567890", 30, " 12345678901234567890 "},
        {"1234567890123", 33, " 1234567890123 "},
        {"~Hotkey text", 34, " Hotkey text "}, // 12 bytes, the "~" counted
        {"12", 39, " 12 "},
        {"", 40, "  "},
        {"12345678901234567890123456789012345678901", 19,
         "║12345678901234567890123456789012345678901║"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host::headless::Harness one;
        one.Start([&] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            ui::MessageBox(c.text, 0, -1);
        });
        const std::string row = c.row;
        // Each "║" takes three bytes in UTF-8 but one cell, so a row with two of them is four
        // bytes longer than it is wide: 47 bytes, 43 cells. The other rows begin with a space and
        // have one byte per cell.
        const int cells = static_cast<int>(row.size()) - (row[0] == ' ' ? 0 : 4);
        std::string picture = one.Picture(11, 11, c.first_column, c.first_column + cells - 1);
        picture.resize(row.size(), ' '); // the trailing blank that Picture drops
        EXPECT_EQ(picture, row);
    }
}

// A text wider than its box would be written over the frame and over whatever lies beside the
// box, which closing the box does not put back: debug builds stop at once on such a text.
TEST(BoxTextLimitTest, ATextWiderThanItsBoxStopsADebugBuild) {
    // Exactly the widest message that fits: 41 characters fill columns 20 to 60, and one more
    // would reach the frame at 61. The hotkey mark is not counted against this limit, as it is not
    // drawn.
    const std::string message(41, 'm');
    // Question lines start at column 20, so 46 characters end at 65 and a 47th would fall on the
    // frame at 66.
    const std::string line(46, 'q');
    const struct {
        const char* name;
        std::function<void()> box;
        bool fits;
    } cases[] = {
        {"message of 41", [&] { ui::MessageBox(message.c_str(), 0, -1); }, true},
        {"message of 41 and a hotkey mark", [&] { ui::MessageBox(("~" + message).c_str(), 0, -1); },
         true},
        {"message of 42", [&] { ui::MessageBox((message + "m").c_str(), 0, -1); }, false},
        {"question lines of 46",
         [&] { ui::QuestionBox(line.c_str(), ("~" + line).c_str(), -1, 0); }, true},
        {"question line 1 of 47", [&] { ui::QuestionBox((line + "q").c_str(), nullptr, -1, 0); },
         false},
        {"question line 2 of 47", [&] { ui::QuestionBox("Fits", (line + "q").c_str(), -1, 0); },
         false},
    };
    // In this style GoogleTest runs the test program anew for the death check, instead of carrying
    // on in a plain fork of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the whole machine inside the call, so that in a death check all of it happens in
        // the child process and leaves nothing behind in this one.
        const auto open_box = [&c] {
            host::headless::Harness one;
            one.Start([&c] {
                ui::ToolkitScope scope(machine::Pc());
                ui::ToolkitSetUp();
                c.box();
            });
        };
        // A fitting text is opened directly in this process; if the check were too strict, the
        // test run itself would stop here.
        if (c.fits) {
            open_box();
        } else {
            // With NDEBUG defined this macro just runs the statement and expects no death, so the
            // same table serves both kinds of build.
            EXPECT_DEBUG_DEATH(open_box(), "wider than its box");
        }
    }
}

TEST_F(MessageBoxTest, MessageBoxTitlesByKind) {
    const struct {
        uint8_t kind;
        const char* top_border;
    } cases[] = {
        {ui::kBoxPlain, "╔═════════════════════════════════════════╗"},
        {ui::kBoxInformation, "╔══════════════ Information ══════════════╗"},
        {ui::kBoxWarning, "╔════════════════ Warning ════════════════╗"},
        {ui::kBoxError, "╔═════════════════ Error ═════════════════╗"},
        {7, "╔═════════════════════════════════════════╗"}, // a kind with no title
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Each kind gets its own machine and its box is left open, since nothing has to be
        // answered to read the top border.
        host::headless::Harness one;
        one.Start([&] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            ui::MessageBox("Text", c.kind, -1);
        });
        EXPECT_EQ(one.Picture(8, 8, 19, 61), c.top_border);
    }
}

TEST_F(MessageBoxTest, AnyKeyClosesAMessageBoxAndIsItsAnswer) {
    // The answer is the key's own code and case is kept: "A" gives 65 and "a" gives 97, unlike the
    // question box, which folds letters. Keys without a character, such as Up, give values above
    // 255.
    Repeat([] { return ui::MessageBox("Any key", 2, -1); });
    const struct {
        const char* key;
        KeyCode answer;
    } cases[] = {
        {"Esc", 27},   {"Enter", 13}, {"A", 65},      {"a", 97},         {"Up", 328},
        {"Space", 32}, {"Tab", 9},    {"Alt+X", 301}, {"Shift+F1", 340},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerTo(c.key), c.answer) << c.key;
    }
}

TEST_F(MessageBoxTest, AClickOnOkAnswersEnterAndAClickElsewhereDoesNothing) {
    Repeat([] { return ui::MessageBox("Click", 1, -1); });
    harness.Click(20, 3);  // outside the box
    harness.Click(25, 11); // inside, on the text row
    harness.Click(47, 14); // the ▄ end, not the face
    EXPECT_TRUE(answers.empty());
    // Column 39 is the 'O' of the raised button. The press and the release are sent separately so
    // that the state between them can be looked at.
    harness.MoveMouse(39, 14);
    harness.PressMouse();
    EXPECT_TRUE(answers.empty()) << "the press is tracked until the release";
    EXPECT_EQ(harness.Char(40, 14), 'O') << "pressed, the face moves a column right";
    harness.ReleaseMouse();
    // The mouse gives the same answer as the Enter key, so a caller cannot tell the two apart.
    EXPECT_EQ(answers, std::vector<KeyCode>{13});
    EXPECT_EQ(harness.Char(39, 14), 'O') << "the next box has a raised Ok";
}

TEST_F(MessageBoxTest, F1InAMessageBoxOpensTheHelpPageAndKeepsTheBoxOpen) {
    int16_t topic = -1;
    // Captured by reference and read whenever a box is opened. A change to topic therefore reaches
    // the next box, not the one already on the screen.
    Repeat([&topic] { return ui::MessageBox("Help", 1, topic); });
    harness.TypeKey("F1");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(help_topics.empty()) << "-1 opens nothing";
    harness.TypeKey("Esc"); // the next box is open already, still with -1
    topic = 0x1234;
    harness.TypeKey("Esc"); // the one after has 0x1234
    harness.TypeKey("F1");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{0x34}) << "the low byte";
    EXPECT_EQ(answers.size(), 2U);
    EXPECT_EQ(harness.Picture(11, 11, 39, 42), "Help") << "still open";
}

// --- QuestionBox ---

constexpr int kYesColumn = 22;
// The button columns are those of the first cell of each face, where the left mark goes. The faces
// are ten cells wide, so No covers 36 to 45 and its shadow end stands at 46.
constexpr int kNoColumn = 36;
constexpr int kCancelColumn = 50;
constexpr int kButtonRow = 14;

// Which buttons carry the ► ◄ marks: "Y", "N", "C" in order.
std::string Marked(const host::headless::Harness& h) {
    // A button counts as focused if both end cells have their mark, codes 16 and 17, and gives '?'
    // if just one is there. A result of one letter thus also proves that the focus was properly
    // removed from the other two.
    std::string marked;
    const std::pair<int, char> buttons[] = {
        {kYesColumn, 'Y'}, {kNoColumn, 'N'}, {kCancelColumn, 'C'}};
    for (const auto& [column, name] : buttons) {
        const bool left = h.Char(column, kButtonRow) == 16;
        const bool right = h.Char(column + 9, kButtonRow) == 17;
        if (left && right) {
            marked += name;
        } else if (left || right) {
            marked += '?';
        }
    }
    return marked;
}

TEST_F(MessageBoxTest, AQuestionBoxShowsTwoLinesAndThreeButtonsWithTheFocusOnYes) {
    Repeat([] {
        return ui::QuestionBox("The location of the file does not exist...", "Continue ~anyway?",
                               -1, ui::kBoxWarning);
    });
    EXPECT_EQ(harness.Picture(9, 16, 16, 66),
              "╔════════════════════ Warning ════════════════════╗\n"
              "║                                                 ║\n"
              "║   The location of the file does not exist...    ║\n"
              "║   Continue anyway?                              ║\n"
              "║                                                 ║\n"
              "║     ►  Yes   ◄▄       No    ▄     Cancel  ▄     ║\n"
              "║      ▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀     ║\n"
              "╚═════════════════════════════════════════════════╝");
    // The second text line has its hotkey colour at column 29: the line starts at 20 and the 'a'
    // of "anyway" is nine characters in. Yes and No each have a hotkey letter, while the face of
    // Cancel is one plain colour.
    EXPECT_EQ(harness.AttrPicture(11, 15, 16, 66, kBoxLegend),
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiihiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFF\n"
              "FFiiiitttbttttttsiiittttbtttttsiiittttttttttsiiiiFF\n"
              "FFiiiiissssssssssiiiissssssssssiiiissssssssssiiiiFF");
    EXPECT_EQ(Marked(harness), "Y");
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Hidden);
    EXPECT_TRUE(harness.Pointer().visible);
}

TEST_F(MessageBoxTest, AQuestionBoxWithoutASecondLineShowsOnlyTheFirst) {
    Repeat([] {
        return ui::QuestionBox("Data has been modified. Save before quit?", nullptr, 59,
                               ui::kBoxWarning);
    });
    EXPECT_EQ(harness.Picture(11, 12, 16, 66),
              "║   Data has been modified. Save before quit?     ║\n"
              "║                                                 ║");
    // The text comparison alone could not show a stray colour on the empty line, so all 47 cells
    // between the frame's edges are checked for the inner colour.
    EXPECT_EQ(harness.AttrPicture(12, 12, 18, 64, kBoxLegend), std::string(47, 'i'));
}

TEST_F(MessageBoxTest, TabAndTheArrowsWalkTheFocusRoundTheButtons) {
    // Here the second line is an empty string and not null; the box accepts either.
    Repeat([] { return ui::QuestionBox("Walk", "", -1, 0); });
    // The order is Yes, No, Cancel and round again. For Left, Left, Shift+Tab, Right the focus
    // goes from Yes to Cancel, No, Yes and ends on No. Keys that mean nothing to the box leave it
    // where it is.
    const struct {
        std::vector<const char*> keys;
        const char* marked;
    } cases[] = {
        {{"Tab"}, "N"},
        {{"Tab", "Tab"}, "C"},
        {{"Tab", "Tab", "Tab"}, "Y"},
        {{"Right", "Right"}, "C"},
        {{"Left"}, "C"},
        {{"Shift+Tab"}, "C"},
        {{"Left", "Left", "Shift+Tab", "Right"}, "N"},
        {{"Tab", "C"}, "N"}, // C is no key of Cancel's
        {{"Tab", "Up", "Down", "Home", "x", "Alt+C"}, "N"},
    };
    for (const auto& c : cases) {
        std::string keys;
        for (const char* key : c.keys) {
            harness.TypeKey(key);
            keys += std::string(key) + " ";
        }
        EXPECT_EQ(Marked(harness), c.marked) << keys;
        EXPECT_TRUE(answers.empty()) << keys;
        harness.TypeKey("Esc"); // a fresh box, the focus on Yes
        // Drops the 27 that the Esc has just added, so the next case can again expect an empty
        // list.
        answers.clear();
    }
}

TEST_F(MessageBoxTest, EnterFlashesTheFocusedButtonThenAnswersWithIt) {
    Repeat([] { return ui::QuestionBox("Flash", nullptr, -1, 0); });
    harness.TypeKey("Tab");
    // Enter queued and the clock held: the program takes the key and stops in the flash's
    // wait, which the clock has not reached.
    machine::HostEvent enter;
    enter.kind = machine::HostEvent::Kind::Key;
    enter.key = machine::KeyFromCode(13);
    // Queued by hand because TypeKey would let the clock run through the whole flash, and the
    // pressed button could not be seen.
    harness.Host().Queue(enter);
    const uint64_t start_ms = harness.NowMs();
    // Lets the program take the key without moving the clock, so it stops inside the flash's wait.
    harness.Advance(0);
    EXPECT_TRUE(answers.empty()) << "still flashing";
    // "No" is centred from column 40; pressed, the face with its label and marks stands one
    // column right, over the end, and the shadow under it is gone.
    EXPECT_EQ(harness.Picture(14, 15, kNoColumn, kNoColumn + 10), " ►   No   ◄\n");
    EXPECT_EQ(harness.Char(kNoColumn, kButtonRow), 0);
    // Lets the clock pass the wait. The answer comes after the flash, and the time check that
    // follows shows that it lasted at least 120 ms.
    harness.RunUntilIdle();
    EXPECT_EQ(answers, std::vector<KeyCode>{'N'});
    EXPECT_GE(harness.NowMs() - start_ms, 120U);

    harness.TypeKey("Enter"); // the focus of a fresh box is on Yes
    // Left from Yes wraps round to Cancel. Enter on Cancel then answers 27, the same code as Esc.
    harness.TypeKey("Left");
    harness.TypeKey("Enter");
    EXPECT_EQ(answers, (std::vector<KeyCode>{'N', 'Y', 27}));
}

// Three ways lead to each letter answer, small, capital and Alt, and all give the capital's code:
// 89 for Yes, 78 for No. Cancel, Esc and a click outside share 27. Column 67 is just right of the
// frame, so the shadow counts as outside.
TEST_F(MessageBoxTest, QuestionBoxAnswersToLettersAltLettersEscAndClicks) {
    Repeat([] { return ui::QuestionBox("Answer", nullptr, -1, ui::kBoxWarning); });
    const struct {
        const char* name;
        std::function<void(host::headless::Harness&)> act;
        KeyCode answer;
    } cases[] = {
        {"y", [](auto& h) { h.TypeKey("y"); }, 89},
        {"Y", [](auto& h) { h.TypeKey("Y"); }, 89},
        {"Alt+Y", [](auto& h) { h.TypeKey("Alt+Y"); }, 89},
        {"n", [](auto& h) { h.TypeKey("n"); }, 78},
        {"N", [](auto& h) { h.TypeKey("N"); }, 78},
        {"Alt+N", [](auto& h) { h.TypeKey("Alt+N"); }, 78},
        {"Esc", [](auto& h) { h.TypeKey("Esc"); }, 27},
        {"click on Yes", [](auto& h) { h.Click(kYesColumn + 4, kButtonRow); }, 89},
        {"click on No", [](auto& h) { h.Click(kNoColumn + 1, kButtonRow); }, 78},
        {"click on Cancel", [](auto& h) { h.Click(kCancelColumn + 9, kButtonRow); }, 27},
        {"click outside", [](auto& h) { h.Click(5, 3); }, 27},
        {"click on the shadow", [](auto& h) { h.Click(67, 12); }, 27},
    };
    for (const auto& c : cases) {
        const size_t before = answers.size();
        c.act(harness);
        // Has to stop the test on failure: with no answer yet, answers.back() would be called on
        // an empty vector.
        ASSERT_EQ(answers.size(), before + 1) << c.name;
        EXPECT_EQ(answers.back(), c.answer) << c.name;
    }
}

// A click counts when the left button goes down and comes up in the same place: on one button, or
// outside the box. The mixed presses here fail one half of that rule.
TEST_F(MessageBoxTest, ClicksThatAreNotAnswersLeaveTheQuestionOpen) {
    Repeat([] { return ui::QuestionBox("Stay", nullptr, -1, ui::kBoxWarning); });
    harness.Click(30, 11); // inside, on the text
    harness.Click(kYesColumn + 4, kButtonRow, machine::kMouseRight);
    harness.Click(5, 3, machine::kMouseRight); // a right click outside
    harness.MoveMouse(5, 3);                   // pressed outside, released inside
    harness.PressMouse();
    harness.MoveMouse(30, 11);
    harness.ReleaseMouse();
    harness.MoveMouse(kNoColumn + 2, kButtonRow); // pressed on No, released off it
    harness.PressMouse();
    harness.MoveMouse(30, 11);
    harness.ReleaseMouse();
    EXPECT_TRUE(answers.empty());
    // The press on No neither answered nor moved the focus, so Enter would still mean Yes.
    EXPECT_EQ(Marked(harness), "Y");
}

TEST_F(MessageBoxTest, F1InAQuestionBoxOpensTheHelpPageAndKeepsAsking) {
    Repeat([] { return ui::QuestionBox("Help", nullptr, 59, ui::kBoxWarning); });
    harness.TypeKey("F1");
    // Moves the focus between the two help calls, so the final check shows that help neither
    // closes the box nor resets the focus to Yes.
    harness.TypeKey("Tab");
    harness.TypeKey("F1");
    EXPECT_EQ(help_topics, (std::vector<uint8_t>{59, 59}));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Marked(harness), "N");
}

TEST_F(MessageBoxTest, F1WithoutAHelpPageDoesNothing) {
    Repeat([] { return ui::QuestionBox("No help", nullptr, -1, ui::kBoxWarning); });
    harness.TypeKey("F1");
    EXPECT_TRUE(help_topics.empty());
    EXPECT_TRUE(answers.empty());
}

// --- What the boxes leave behind ---

TEST_F(MessageBoxTest, EachBoxPutsBackTheScreenAndTheCursorShape) {
    // keeps_position marks the boxes after which the cursor's position is checked too. For the
    // question boxes just its shape is compared.
    const struct {
        const char* name;
        std::function<KeyCode()> box;
        std::function<void(host::headless::Harness&)> answer;
        bool keeps_position;
    } cases[] = {
        {"message box, a key", [] { return ui::MessageBox("Message", 3, -1); },
         [](auto& h) { h.TypeKey("Esc"); }, true},
        {"message box, Ok clicked", [] { return ui::MessageBox("Message", 1, -1); },
         [](auto& h) { h.Click(39, 14); }, true},
        {"question, Enter", [] { return ui::QuestionBox("Question", "Two", -1, 2); },
         [](auto& h) { h.TypeKey("Enter"); }, false},
        {"question, clicked outside", [] { return ui::QuestionBox("Question", nullptr, -1, 2); },
         [](auto& h) { h.Click(3, 24); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::headless::Harness one;
        std::vector<KeyCode> got;
        one.Start([&] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            PaintPattern();
            ui::SetCursorShape(machine::kCursorShapeColourBlock);
            // Row first, then column, both counted from 0, so the harness, which counts from 1,
            // reports column 12 and row 22.
            machine::Pc().BiosSetCursorPosition(21, 11);
            for (;;) {
                // Waits for Space so that the test can record the untouched screen before the box
                // opens. After the answer the program waits here again, and the restored screen
                // stays as it is for the comparison.
                while (ui::PollKey() != ui::kKeySpace) {
                }
                got.push_back(c.box());
            }
        });
        const std::string screen = one.Picture(1, 25);
        const std::string colours = one.AttrPicture(1, 25, 1, 80, PatternLegend());
        // An attribute missing from the legend would appear as '?', and two different wrong
        // colours would then compare as equal.
        ASSERT_EQ(colours.find('?'), std::string::npos) << "every colour is in the legend";
        one.TypeKey("Space");
        // Makes sure that a box was really drawn; otherwise the comparisons after closing would
        // pass without having tested anything.
        ASSERT_NE(one.Picture(1, 25), screen) << "the box is open";
        ASSERT_EQ(one.CursorShape(), machine::kCursorShapeHidden);
        c.answer(one);
        ASSERT_EQ(got.size(), 1U);
        EXPECT_EQ(one.Picture(1, 25), screen);
        EXPECT_EQ(one.AttrPicture(1, 25, 1, 80, PatternLegend()), colours);
        EXPECT_EQ(one.CursorShape(), machine::kCursorShapeColourBlock);
        if (c.keeps_position) {
            EXPECT_EQ(one.Cursor().column, 12);
            EXPECT_EQ(one.Cursor().row, 22);
        }
    }
}

} // namespace
