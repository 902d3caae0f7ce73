// The question before leaving, on the screen: the warning box it asks with, and what each
// answer saves and whether the action goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu_model/menu_state.h"
#include "shell_fixture.h"
#include "ui/toolkit.h"

namespace {

using host::headless::Harness;

// Runs the save question inside a program session and drives it with simulated keys and clicks.
// Ask starts ConfirmSave with chosen flags and returns even while the question is still waiting,
// so a test then reads the screen, sends an answer and checks the shared outcome. That record
// stays at its defaults until ConfirmSave comes back, which makes its returned flag the sign that
// the question is over. The parameterised test also checks which data files exist afterwards.
struct Outcome {
    bool returned = false;
    bool proceed = false;
    uint8_t general_modified = 0;
    uint8_t menu_modified = 0;
};

class ConfirmSaveTest : public shell_test::ShellTest {
protected:
    // Runs ConfirmSave on a state with the flags given; the F1 pages it opens are kept.
    void Ask(uint8_t auto_save, uint8_t general_modified, uint8_t menu_modified) {
        // The flags are captured by value because this code can still be running after Ask has
        // returned; references to its parameters would dangle.
        Run([=, this](shell::MenuState& s) {
            // Replaced before the question starts, so that F1 records its topic instead of opening
            // a page.
            ui::Tk().ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
            s.general.autoSave = auto_save;
            s.generalModified = general_modified;
            s.menuModified = menu_modified;
            outcome.proceed = shell::ConfirmSave(s);
            outcome.general_modified = s.generalModified;
            outcome.menu_modified = s.menuModified;
            // Set last, so the other fields are already filled in when a test sees it true.
            outcome.returned = true;
        });
    }

    // Row 9 is the top border of the box, which carries the title.
    bool Asking() const { return harness.Row(9).find(" Warning ") != std::string::npos; }

    Outcome outcome;
    std::vector<uint8_t> help_topics;
};

TEST_F(ConfirmSaveTest, AsksInAWarningBoxWithTheFocusOnYes) {
    Ask(0, 1, 1);
    ASSERT_FALSE(outcome.returned);
    EXPECT_EQ(harness.Picture(9, 16, 16, 66),
              "╔════════════════════ Warning ════════════════════╗\n"
              "║                                                 ║\n"
              "║   Data has been modified. Save before quit?     ║\n"
              "║                                                 ║\n"
              "║                                                 ║\n"
              "║     ►  Yes   ◄▄       No    ▄     Cancel  ▄     ║\n"
              "║      ▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀     ║\n"
              "╚═════════════════════════════════════════════════╝");
    harness.TypeKey("F1");
    // Comparing the whole list also proves that one key press asks for help exactly once.
    EXPECT_EQ(help_topics, std::vector<uint8_t>{59});
    EXPECT_FALSE(outcome.returned) << "help leaves the question open";
}

// One row of the table: the flags going in, the answer given, then the expected result and files.
struct AnswerCase {
    const char* name;
    uint8_t auto_save;
    uint8_t general_modified;
    uint8_t menu_modified;
    std::function<void(Harness&)> answer; // nothing when no question is expected
    bool proceed;
    bool general_saved;
    bool menu_saved;
};

class ConfirmSaveAnswer : public ConfirmSaveTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmSaveAnswer, SavesAsAnsweredAndGoesOnUnlessCancelled) {
    const AnswerCase& c = GetParam();
    Ask(c.auto_save, c.general_modified, c.menu_modified);
    // An empty function counts as false, which selects the cases where ConfirmSave must return by
    // itself.
    if (c.answer) {
        ASSERT_TRUE(Asking()) << harness.Picture(9, 16);
        ASSERT_FALSE(outcome.returned);
        c.answer(harness);
    } else {
        EXPECT_FALSE(Asking());
    }
    ASSERT_TRUE(outcome.returned);
    EXPECT_EQ(outcome.proceed, c.proceed);
    const std::optional<std::string> general = harness.ReadProgramFile("GENERAL.DAT");
    const std::optional<std::string> menu = harness.ReadProgramFile("MENU0000.DAT");
    // The file's presence stands for saving, so this relies on neither file existing before the
    // question.
    EXPECT_EQ(general.has_value(), c.general_saved);
    EXPECT_EQ(menu.has_value(), c.menu_saved);
    if (general) {
        EXPECT_EQ(general->size(), 146U);
    }
    if (menu) {
        EXPECT_EQ(menu->size(), 3380U);
    }
    // A saved block is no longer modified; an unsaved one stays so.
    EXPECT_EQ(outcome.general_modified, c.general_saved ? 0 : c.general_modified);
    // With both flags 1, "n" saves nothing and both stay 1, while "y" brings both to 0.
    EXPECT_EQ(outcome.menu_modified, c.menu_saved ? 0 : c.menu_modified);
}

// The clicks aim at row 14, the button row: the box starts at column 16, so column 26 falls on
// "Yes" and column 40 on "No".
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmSaveAnswer,
    ::testing::Values(
        AnswerCase{"YSavesBoth", 0, 1, 1, [](Harness& h) { h.TypeKey("y"); }, true, true, true},
        AnswerCase{"EnterOnYesSavesTheChangedMenu", 0, 0, 1, [](Harness& h) { h.TypeKey("Enter"); },
                   true, false, true},
        AnswerCase{"AClickOnYesSavesTheChangedSettings", 0, 1, 0,
                   [](Harness& h) { h.Click(26, 14); }, true, true, false},
        AnswerCase{"NGoesOnUnsaved", 0, 1, 1, [](Harness& h) { h.TypeKey("n"); }, true, false,
                   false},
        AnswerCase{"AClickOnNoGoesOnUnsaved", 0, 1, 1, [](Harness& h) { h.Click(40, 14); }, true,
                   false, false},
        AnswerCase{"EscStays", 0, 1, 1, [](Harness& h) { h.TypeKey("Esc"); }, false, false, false},
        AnswerCase{"CancelByEnterStays", 0, 1, 1,
                   [](Harness& h) {
                       // The focus starts on Yes, the leftmost button, so Left wraps round to
                       // Cancel.
                       h.TypeKey("Left");
                       h.TypeKey("Enter");
                   },
                   false, false, false},
        AnswerCase{"AClickOutsideStays", 0, 0, 1, [](Harness& h) { h.Click(5, 3); }, false, false,
                   false},
        AnswerCase{"AutoSaveSavesWithoutAsking", 1, 1, 1, nullptr, true, true, true},
        AnswerCase{"AutoSaveSavesOnlyWhatChanged", 1, 0, 1, nullptr, true, false, true},
        AnswerCase{"NothingModifiedAsksNothing", 0, 0, 0, nullptr, true, false, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return param.param.name; });

// A save that fails is said in an Error box and the question comes (again), also with Auto
// Save: a change is lost only when the user answers No.
class FailingSaveTest : public ConfirmSaveTest {
protected:
    FailingSaveTest() {
        for (const char* name : {"GENERAL.DAT", "MENU0000.DAT"}) {
            std::filesystem::create_directory(harness.ProgramDirectory() + "/" + name);
        }
    }
    // Closes the Error box that must be showing.
    void CloseTheError() {
        ASSERT_NE(harness.Picture(1, 25).find("Data could not be saved: access denied."),
                  std::string::npos)
            << harness.Picture(1, 25);
        ASSERT_FALSE(outcome.returned);
        harness.TypeKey("Enter");
    }
};

TEST_F(FailingSaveTest, AnAutoSaveThatFailsIsSaidAndTheQuestionAsked) {
    Ask(1, 1, 1);
    CloseTheError();
    ASSERT_TRUE(Asking()) << harness.Picture(1, 25);
    harness.TypeKey("n");
    ASSERT_TRUE(outcome.returned);
    EXPECT_TRUE(outcome.proceed);
    EXPECT_EQ(outcome.general_modified, 1);
    EXPECT_EQ(outcome.menu_modified, 1);
}

TEST_F(FailingSaveTest, AYesWhoseSaveFailsIsSaidAndTheQuestionAskedAgain) {
    Ask(0, 1, 1);
    harness.TypeKey("y");
    CloseTheError();
    ASSERT_TRUE(Asking()) << harness.Picture(1, 25);
    harness.TypeKey("Esc");
    ASSERT_TRUE(outcome.returned);
    EXPECT_FALSE(outcome.proceed);
    EXPECT_EQ(outcome.general_modified, 1);
    EXPECT_EQ(outcome.menu_modified, 1);
}

} // namespace
