// A walk through every dialog of the menu program, once from the keyboard alone and once from the
// mouse alone: each dialog is reached from the main menu through the dialogs that lead to it,
// opened, closed again, and the screen must then be exactly as it was before it opened, every
// character and every colour, with the cursor as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "menu_program.h"
#include "support/help_test_file.h"
#include "support/menu_files.h"

namespace {

using shell_test::MenuProgramTest;

// One thing the user does.
struct Input {
    enum Kind { Key, Click, RightClick } kind;
    const char* key = nullptr; // Key: a key name for the harness
    int column = 0;            // Click, RightClick: the cell
    int row = 0;
};

Input K(const char* name) { return {Input::Key, name}; }
Input Click(int column, int row) { return {Input::Click, nullptr, column, row}; }
Input RightClick(int column, int row) { return {Input::RightClick, nullptr, column, row}; }
// `count` times the same key.
std::vector<Input> Keys(const char* name, int count) {
    return std::vector<Input>(static_cast<size_t>(count), K(name));
}
std::vector<Input> operator+(std::vector<Input> a, const std::vector<Input>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A dialog of the walk. A dialog that no click opens (a key of the main menu only) is opened by
// its key on the mouse walk too, and closed there by the mouse.
struct Dialog {
    const char* name;
    const char* parent; // the dialog it is opened from; nullptr: the main menu
    const char* shows;  // text on the screen while it is open
    std::vector<Input> keyOpen;
    std::vector<Input> keyClose;
    std::vector<Input> mouseOpen;
    std::vector<Input> mouseClose;
    int saverType = -1; // the saver chosen in GENERAL.DAT, when it matters
    size_t closes = 1;  // how many dialogs its closing takes away: 2 when its parent goes too
    // A click on a push button leaves the focus on it. The mouse walk opens and closes a dialog
    // opened by a button once before it looks at the screen, so the focus already stands there.
    bool buttonOpens = false;

    Dialog Saver(int type) const {
        Dialog d = *this;
        d.saverType = type;
        return d;
    }
    Dialog OpenedByAButton() const {
        Dialog d = *this;
        d.buttonOpens = true;
        return d;
    }
    Dialog ClosesParentToo() const {
        Dialog d = *this;
        d.closes = 2;
        return d;
    }
};

// A place on the main screen where a click falls outside every dialog that the walk opens
// there: the body of the menu, left of command A.
constexpr int kOutsideColumn = 2;
constexpr int kOutsideRow = 20;

// Keyboard cursor of Menu setup: it starts at column 40, row 13.
std::vector<Input> CursorTo(int column, int row) {
    std::vector<Input> inputs = {K("Alt+C")};
    inputs = inputs + Keys(row < 13 ? "Up" : "Down", row < 13 ? 13 - row : row - 13);
    inputs = inputs + Keys(column < 40 ? "Left" : "Right", column < 40 ? 40 - column : column - 40);
    inputs.push_back(K("Enter"));
    return inputs;
}

Dialog D(const char* name, const char* parent, const char* shows, std::vector<Input> keyOpen,
         std::vector<Input> keyClose, std::vector<Input> mouseOpen, std::vector<Input> mouseClose) {
    return {name,
            parent,
            shows,
            std::move(keyOpen),
            std::move(keyClose),
            std::move(mouseOpen),
            std::move(mouseClose)};
}

const std::vector<Dialog>& Dialogs() {
    static const std::vector<Dialog> dialogs = {
        // The main menu's own boxes.
        D("About", nullptr, "═ About ═", {K("Alt+A")}, {K("x")}, {}, {Click(40, 12)}),
        D("Information", nullptr, "═ Information ═", {K("Alt+I")}, {K("Esc")}, {},
          {Click(kOutsideColumn, kOutsideRow)}),
        D("OptionMenu", nullptr, "Delete a Password...", {K("Alt+O")}, {K("Esc")}, {},
          {Click(kOutsideColumn, kOutsideRow)}),
        // The Option menu ends with what was chosen from it, given up or not.
        D("DeletePasswordPrompt", "OptionMenu", "Delete which command's password", {K("p")},
          {K("Esc")}, {Click(25, 11)}, {Click(kOutsideColumn, kOutsideRow)})
            .ClosesParentToo(),
        D("Help", nullptr, "Help of the walk", {K("F1")}, {K("Esc")}, {Click(63, 6)},
          {Click(kOutsideColumn, 25)}),
        D("Quit", nullptr, "Do you really want to quit?", {K("Esc")}, {K("Esc")}, {Click(63, 7)},
          {Click(53, 14)}),
        D("Parameters", nullptr, "═ Parameters ═", {K("a")}, {K("Esc")}, {Click(10, 11)},
          {Click(kOutsideColumn, kOutsideRow)}),
        D("ParametersBrowser", "Parameters", "═ Browse ═", {K("Alt+B")}, {K("Esc")}, {},
          {Click(kOutsideColumn, kOutsideRow)}),
        // Configure and the dialogs under it.
        D("Configure", nullptr, "═ Configure ═", {K("Alt+C")}, {K("Esc")}, {Click(63, 4)},
          {Click(54, 4)}),
        D("ConfigureGeneral", "Configure", "═ Configure General ═", {K("g")}, {K("Esc")},
          {Click(25, 5)}, {Click(57, 8)}),
        D("StartPassword", "ConfigureGeneral", "═ Password ═", {K("b")}, {K("Enter")},
          {Click(20, 6)}, {Click(kOutsideColumn, kOutsideRow)}),
        D("SaverPassword", "ConfigureGeneral", "═ Password ═", {K("w")}, {K("Esc")},
          {Click(20, 13)}, {Click(kOutsideColumn, kOutsideRow)}),
        D("GeneralPassword", "ConfigureGeneral", "═ General Password ═", {K("g")}, {K("Esc")},
          {Click(20, 5)}, {Click(kOutsideColumn, kOutsideRow)}),
        D("SaverList", "ConfigureGeneral", "═ Screen Saver ═", {K("t")}, {K("Esc")},
          {Click(20, 11)}, {Click(kOutsideColumn, kOutsideRow)}),
        // Their letters mark their saver in the list; the walk starts with it chosen already, so
        // that the list looks the same afterwards.
        D("StringSaver", "SaverList", "═ String ═", {K("s")}, {K("Esc")}, {Click(50, 19)},
          {Click(kOutsideColumn, 8)})
            .Saver(11),
        D("CustomSaver", "SaverList", "═ Custom Screen Saver ═", {K("c")}, {K("Esc")},
          {Click(50, 20)}, {Click(kOutsideColumn, 8)})
            .Saver(12),
        // No click leaves the prompt but one on a command, which edits it: the mouse walk cancels
        // Edit a command then, and is back in Configure.
        D("CommandPrompt", "Configure", "Enter which command to edit", {K("e")}, {K("Esc")},
          {Click(25, 10)}, {Click(10, 11), Click(65, 10)}),
        // The prompt goes when a letter is chosen: closing comes back to Configure.
        D("EditCommand", "CommandPrompt", "═ Edit a Command ═", {K("a")}, {K("Esc")},
          {Click(10, 11)}, {Click(65, 10)})
            .ClosesParentToo(),
        D("CommandOptions", "EditCommand", "═ Option ═", {K("Alt+P")}, {K("Esc")}, {Click(65, 8)},
          {Click(68, 14)}),
        D("CommandPassword", "CommandOptions", "═ Password ═", {K("w")}, {K("Esc")},
          {Click(35, 11)}, {Click(kOutsideColumn, kOutsideRow)}),
        D("EditCommandBrowser", "EditCommand", "═ Browse ═", {K("Alt+B")}, {K("Esc")},
          {Click(65, 6)}, {Click(kOutsideColumn, kOutsideRow)})
            .OpenedByAButton(),
        // The appearance dialogs.
        D("MenuSetup", "Configure", "Cursor >>", {K("m")}, {K("Esc")}, {Click(25, 6)},
          {Click(68, 18)}),
        // Menu setup: a right-button press on an area of the model, or its keyboard cursor.
        D("ButtonSetup", "MenuSetup", "═ Button Setup ═", CursorTo(70, 13), {K("Esc")},
          {RightClick(70, 13)}, {Click(56, 10)}),
        D("CommandSetup", "MenuSetup", "═ Command Setup ═", CursorTo(10, 12), {K("Esc")},
          {RightClick(10, 12)}, {Click(56, 10)}),
        D("PanelSelectionBar", "MenuSetup", "═ Selection Bar ═", CursorTo(65, 5), {K("Esc")},
          {RightClick(65, 5)}, {Click(kOutsideColumn, kOutsideRow)}),
        D("TitleColours", "MenuSetup", "═ Colors ═", CursorTo(30, 2), {K("Esc")},
          {RightClick(30, 2)}, {Click(kOutsideColumn, kOutsideRow)}),
        D("WindowSetup", "Configure", "═ Window Setup ═", {K("w")}, {K("Esc")}, {Click(25, 7)},
          {Click(54, 9)}),
        D("BorderColours", "WindowSetup", "═ Colors ═", {K("b")}, {K("Esc")}, {Click(20, 6)},
          {Click(kOutsideColumn, kOutsideRow)}),
        D("WindowSelectionBar", "WindowSetup", "═ Selection Bar ═", {K("s")}, {K("Enter")},
          {Click(20, 14)}, {Click(40, 18)}),
        D("MouseSetup", "Configure", "═ Mouse Setup ═", {K("u")}, {K("Esc")}, {Click(25, 8)},
          {Click(66, 8)}),
        D("PointerCharacter", "MouseSetup", "═ Ascii ═", {K("a")}, {K("Esc")}, {Click(10, 5)},
          {Click(kOutsideColumn, kOutsideRow)}),
        D("Preferences", "Configure", "═ Preferences ═", {K("p")}, {K("Esc")}, {Click(25, 9)},
          {Click(57, 8)}),
        D("SoundList", "Preferences", "═ Sound ═", {K("s")}, {K("Esc")}, {Click(20, 5)},
          {Click(kOutsideColumn, kOutsideRow)}),
    };
    return dialogs;
}

const Dialog* Find(const char* name) {
    for (const Dialog& dialog : Dialogs()) {
        if (std::string(dialog.name) == name) {
            return &dialog;
        }
    }
    return nullptr;
}

// The dialogs from the main menu down to `dialog`, outermost first.
std::vector<const Dialog*> Chain(const Dialog& dialog) {
    std::vector<const Dialog*> chain;
    for (const Dialog* d = &dialog; d != nullptr; d = d->parent ? Find(d->parent) : nullptr) {
        chain.insert(chain.begin(), d);
    }
    return chain;
}

// Everything the user sees: every cell's character and colour, and the cursor.
struct Screen {
    std::vector<std::string> rows;    // the characters of each row
    std::vector<std::string> colours; // two hexadecimal digits a cell, for each row
    machine::CursorStyle cursor;
};

// The rows where `after` differs from `before`, one line each; empty when they are the same.
std::string Differences(const Screen& before, const Screen& after) {
    std::string text;
    for (size_t k = 0; k < before.rows.size(); ++k) {
        const std::string row = "row " + std::to_string(k + 1);
        if (after.rows[k] != before.rows[k]) {
            text += row + " was \"" + before.rows[k] + "\"\n" + std::string(row.size(), ' ') +
                    " now \"" + after.rows[k] + "\"\n";
        } else if (after.colours[k] != before.colours[k]) {
            text += row + " colours were " + before.colours[k] + "\n" +
                    std::string(row.size(), ' ') + "         now " + after.colours[k] + "\n";
        }
    }
    if (after.cursor != before.cursor) {
        text += "the cursor changed its shape\n";
    }
    return text;
}

struct WalkParam {
    const Dialog* dialog;
    bool mouse;
};

void PrintTo(const WalkParam& param, std::ostream* os) {
    *os << param.dialog->name << (param.mouse ? " by the mouse" : " by the keyboard");
}

class DialogWalkTest : public MenuProgramTest, public ::testing::WithParamInterface<WalkParam> {
protected:
    void SetUp() override {
        const Dialog& dialog = *GetParam().dialog;
        // Command A asks a parameter when it runs.
        harness.WriteProgramFile("MENU0000.DAT", test_support::MakeMenuFile([](auto& s) {
                                     test_support::SetCommand(s, 0, "Show a file", "",
                                                              "type [File to show]");
                                 }));
        if (dialog.saverType >= 0) {
            harness.WriteProgramFile("GENERAL.DAT", test_support::MakeGeneralFile([&](auto& s) {
                                         s.general.saverType =
                                             static_cast<uint8_t>(dialog.saverType);
                                     }));
        }
        help_test::HelpFileBuilder help;
        help.Topic(1, "Help of the walk.$");
        harness.WriteProgramFile("OMBRELIN.HLP", help.Build());
        StartAtMenu();
    }

    void Do(const std::vector<Input>& inputs) {
        for (const Input& input : inputs) {
            switch (input.kind) {
            case Input::Key:
                harness.TypeKey(input.key);
                break;
            case Input::Click:
                harness.Click(input.column, input.row);
                break;
            case Input::RightClick:
                harness.Click(input.column, input.row, machine::kMouseRight);
                break;
            }
            // Apart, so that no two clicks make a double click.
            harness.Advance(kApartMs);
        }
    }
    const std::vector<Input>& OpenInputs(const Dialog& dialog) const {
        return GetParam().mouse && !dialog.mouseOpen.empty() ? dialog.mouseOpen : dialog.keyOpen;
    }
    const std::vector<Input>& CloseInputs(const Dialog& dialog) const {
        return GetParam().mouse ? dialog.mouseClose : dialog.keyClose;
    }
    bool Shows(const char* text) const {
        return harness.Picture(1, 25).find(text) != std::string::npos;
    }
    Screen Now() const {
        Screen screen{{}, {}, harness.Cursor().style};
        for (int row = 1; row <= 25; ++row) {
            screen.rows.push_back(harness.Row(row));
            std::string colours;
            for (int column = 1; column <= 80; ++column) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", harness.Attr(column, row));
                colours += hex;
            }
            screen.colours.push_back(colours);
        }
        return screen;
    }

    static constexpr uint32_t kApartMs = 2000;
};

TEST_P(DialogWalkTest, ClosingADialogPutsTheScreenBackAsItWas) {
    const std::vector<const Dialog*> chain = Chain(*GetParam().dialog);
    std::vector<Screen> before; // the screen before each dialog of the chain opened
    for (const Dialog* dialog : chain) {
        if (dialog == chain.back() && dialog->buttonOpens && GetParam().mouse) {
            Do(OpenInputs(*dialog));
            Do(CloseInputs(*dialog));
        }
        before.push_back(Now());
        Do(OpenInputs(*dialog));
        ASSERT_TRUE(Shows(dialog->shows)) << dialog->name << " did not open:\n"
                                          << harness.Picture(1, 25);
    }
    const Dialog& dialog = *chain.back();
    Do(CloseInputs(dialog));
    const std::string differences = Differences(before[before.size() - dialog.closes], Now());
    EXPECT_TRUE(differences.empty()) << dialog.name << " left the screen changed:\n" << differences;
    EXPECT_FALSE(harness.Ended());
}

std::vector<WalkParam> Walk(bool mouse) {
    std::vector<WalkParam> params;
    for (const Dialog& dialog : Dialogs()) {
        params.push_back({&dialog, mouse});
    }
    return params;
}

std::string WalkName(const ::testing::TestParamInfo<WalkParam>& info) {
    return info.param.dialog->name;
}

INSTANTIATE_TEST_SUITE_P(ByKeyboard, DialogWalkTest, ::testing::ValuesIn(Walk(false)), WalkName);
INSTANTIATE_TEST_SUITE_P(ByMouse, DialogWalkTest, ::testing::ValuesIn(Walk(true)), WalkName);

} // namespace
