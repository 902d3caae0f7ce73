// The mouse in the help window: a click outside closes it, the border rows scroll while held,
// the scroll bar jumps, and a click on a keyword follows it.
#include <gtest/gtest.h>

#include <string>

#include "help/help_viewer.h"
#include "help_fixture.h"
#include "sample_help.h"

namespace {

using help_test::kLegend;

class HelpMouseTest : public help_test::HelpTest {};

TEST_F(HelpMouseTest, AClickOutsideClosesTheWindow) {
    OpenHelp(help_test::SampleFile(), 1);
    harness.Click(40, 12); // on the text
    harness.Click(8, 3);   // on the frame
    EXPECT_EQ(closes, 0);

    // Pressed outside, let go inside: the window stays.
    harness.MoveMouse(2, 2);
    harness.PressMouse();
    harness.MoveMouse(40, 12);
    harness.ReleaseMouse();
    EXPECT_EQ(closes, 0);

    harness.Click(2, 24); // the shadow is outside too
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(hv->historyCount, 1) << "closing keeps the place, as Esc does";

    harness.TypeKey("F2");
    harness.Click(79, 12, machine::kMouseRight);
    EXPECT_EQ(closes, 2) << "any button";
}

TEST_F(HelpMouseTest, TheBorderRowsScrollWhileHeld) {
    OpenHelp(help_test::SampleFile(), 1);
    harness.MoveMouse(40, 22);
    harness.PressMouse();
    EXPECT_EQ(hv->topLine, 25) << "held for a second: down to the last page";
    harness.ReleaseMouse();
    harness.Advance(500);
    EXPECT_EQ(hv->topLine, 25);

    harness.MoveMouse(40, 3);
    harness.PressMouse();
    harness.ReleaseMouse();
    EXPECT_EQ(hv->topLine, 0);

    // A press that begins elsewhere does not scroll.
    harness.MoveMouse(40, 12);
    harness.PressMouse();
    harness.MoveMouse(40, 22);
    harness.ReleaseMouse();
    EXPECT_EQ(hv->topLine, 0);
    // Nor does the frame's corner beyond the border row's columns.
    harness.Click(9, 22);
    EXPECT_EQ(hv->topLine, 0);
}

TEST_F(HelpMouseTest, TheBorderRowsMoveTheCursorInTheIndex) {
    OpenHelp(help_test::SampleFile(), 255);
    harness.MoveMouse(40, 22);
    harness.PressMouse();
    harness.ReleaseMouse();
    EXPECT_EQ(hv->topLine, 13) << "Down to the last row, then line by line";
    EXPECT_EQ(harness.Cursor().row, 21);
}

TEST_F(HelpMouseTest, TheScrollBarJumpsToThePlaceOfThePointer) {
    OpenHelp(help_test::SampleFile(), 1); // 41 entries in the line table
    const struct {
        int column;
        int row;
        int top;
    } cases[] = {
        {72, 12, 16}, // (11 - 4) * 41 / 17
        {73, 8, 7},   // (7 - 4) * 41 / 17
        {72, 21, 25}, // clamped to the last page
        {73, 4, 0},   // below 0
    };
    for (const auto& c : cases) {
        harness.Click(c.column, c.row);
        EXPECT_EQ(hv->topLine, c.top) << "row " << c.row;
    }
    // Dragged along the bar, the page follows.
    harness.MoveMouse(72, 8);
    harness.PressMouse();
    harness.MoveMouse(72, 12);
    EXPECT_EQ(hv->topLine, 16);
    harness.ReleaseMouse();
}

TEST_F(HelpMouseTest, AClickOnAKeywordFollowsIt) {
    OpenHelp(help_test::SampleFile(), 1);
    harness.MoveMouse(17, 5);
    harness.PressMouse();
    EXPECT_EQ(harness.AttrPicture(5, 5, 15, 32, kLegend), "ccccccpppppkkkkkkk")
        << "lit while the button is down on it";
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Hidden);
    harness.ReleaseMouse();
    EXPECT_EQ(hv->currentTopic, 2);
    EXPECT_EQ(harness.Picture(4, 4, 11, 71), "Topic two. Back");
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Underline);

    harness.TypeKey("Alt+F1");
    EXPECT_EQ(hv->currentTopic, 1);
    EXPECT_EQ(harness.Cursor().column, 15) << "back at the keyword's first cell";
    EXPECT_EQ(harness.Cursor().row, 5);

    // Let go elsewhere: nothing followed, the keyword painted back.
    harness.MoveMouse(28, 5);
    harness.PressMouse();
    harness.MoveMouse(40, 10);
    EXPECT_EQ(harness.AttrPicture(5, 5, 15, 32, kLegend), "kkkkkkpppppkkkkkkk");
    harness.ReleaseMouse();
    EXPECT_EQ(hv->currentTopic, 1);
    EXPECT_EQ(harness.AttrPicture(5, 5, 15, 32, kLegend), "ccccccpppppkkkkkkk")
        << "the keyword under the cursor lights again";
}

TEST_F(HelpMouseTest, AClickOnAnIndexEntryFollowsIt) {
    OpenHelp(help_test::SampleFile(), 255);
    harness.Click(14, 8); // Berry
    EXPECT_EQ(hv->currentTopic, 3);
    EXPECT_EQ(harness.Picture(4, 4, 11, 71), "Topic three.");
}

} // namespace
