// The command-letter question: where it stands and its cursor, the letters it takes in either
// case, F1, the ways to give up, and the hooks through which a caller picks letters its own way.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "access/letter_prompt.h"
#include "access_session.h"
#include "ui/keyboard.h"

namespace {

using access_test::Session;

constexpr const char* kPrompt = "Enter which command to edit [A..U] >";

// The hooks are captured by value because the program goes on using them after the constructor
// returns. The lambda also holds `this`, so a run must stay where it was made. `answer` is empty
// both while the question is open and when it was given up; `session.finished` tells the two
// apart.
struct PromptRun {
    explicit PromptRun(const access_control::LetterPromptHooks& hooks = {}) {
        session.Run([this, hooks](shell::MenuState& s) {
            answer = access_control::AskCommandLetter(s, kPrompt, 24, hooks);
        });
    }
    Session session;
    std::optional<int> answer;
};

TEST(LetterPromptTest, StandsAtTheTopWithTheCursorOneBlankAfterTheText) {
    PromptRun run;
    EXPECT_EQ(run.session.harness.Picture(3, 7, 15, 65),
              "╔═════════════════════════════════════════════════╗\n"
              "║                                                 ║\n"
              "║    Enter which command to edit [A..U] >         ║\n"
              "║                                                 ║\n"
              "╚═════════════════════════════════════════════════╝");
    EXPECT_EQ(run.session.harness.Attr(20, 5), run.session.state->menu.windowColours.text2Colour);
    const auto cursor = run.session.harness.Cursor();
    EXPECT_EQ(cursor.column, 57);
    EXPECT_EQ(cursor.row, 5);
    // The text starts at column 20 and is 36 characters long, so it ends at 55; one blank at 56
    // puts the answer at 57.
    EXPECT_EQ(access_control::LetterPromptAnswerColumn(kPrompt), 57);
}

TEST(LetterPromptTest, ALetterInEitherCaseAnswersItsCommand) {
    const struct {
        const char* keys;
        // In "v1<Enter><F1>c" the V lies past U, the digit and Enter are no letters, and F1 only
        // records a help topic, so the question stays open until C, index 2.
        std::optional<int> answer;
    } cases[] = {
        {"a", 0}, {"U", 20}, {"q", 16}, {"v1<Enter><F1>c", 2}, {"<Esc>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        PromptRun run;
        run.session.Type(c.keys);
        EXPECT_TRUE(run.session.finished);
        EXPECT_EQ(run.answer, c.answer);
        EXPECT_EQ(run.session.harness.Picture(5, 5, 20, 57), ""); // the window is gone
    }
}

TEST(LetterPromptTest, F1OpensTheCallersPageAndAClickOutsideGivesUp) {
    PromptRun run;
    run.session.Type("<F1>");
    EXPECT_EQ(run.session.help_topics, std::vector<uint8_t>{24});
    EXPECT_EQ(run.session.harness.Cursor().column, 57);
    // Row 5 is inside the window, rows 3 to 7; row 12 is below it.
    run.session.harness.Click(40, 5);
    EXPECT_FALSE(run.session.finished);
    run.session.harness.Click(40, 12);
    EXPECT_TRUE(run.session.finished);
    EXPECT_EQ(run.answer, std::nullopt);
}

TEST(LetterPromptTest, TheHooksTurnKeysIntoLettersAndFillTheAnswerCell) {
    // Declared before the run, since both hooks refer to it for as long as the program lives.
    int keys_seen = 0;
    access_control::LetterPromptHooks hooks;
    hooks.filterKey = [&keys_seen](ui::KeyCode key) -> ui::KeyCode {
        // A pass without a key is not counted, so the digit in the answer cell follows real keys:
        // Down makes it 1, and Enter, the second key, becomes D, index 3.
        if (key == ui::KEY_NONE) {
            return key;
        }
        ++keys_seen;
        return key == ui::kKeyEnter ? 'D' : key;
    };
    hooks.answerCell = [&keys_seen] { return static_cast<uint8_t>('0' + keys_seen); };
    PromptRun run(hooks);
    run.session.Type("<Down>");
    EXPECT_EQ(run.session.harness.Char(57, 5), '1');
    run.session.harness.Click(40, 12); // the mouse is the hook's now
    EXPECT_FALSE(run.session.finished);
    run.session.Type("<Enter>");
    EXPECT_TRUE(run.session.finished);
    EXPECT_EQ(run.answer, 3);
}

} // namespace
