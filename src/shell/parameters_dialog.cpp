#include "shell/parameters_dialog.h"

#include "browser/shell_word.h"
#include "machine/cp437.h"
#include "machine/machine.h"
#include "main_screen/browse_files.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace shell {
namespace {

constexpr int kTop = 9;
constexpr int kBottom = 14;
constexpr int kLeft = 12;
constexpr int kRight = 69;
constexpr int kTextColumn = 16;
constexpr int kPromptRow = 11;
constexpr int kFieldRow = 12;
constexpr int kFieldWidth = 50;

// The answer a chosen file gives: its host path, as one word for the host shell. The program
// that the command line runs is a host program, which could not open the file by a DOS path.
// A path the field cannot hold whole (too long, or with characters the code page lacks, which
// would come back as others) is refused aloud rather than put in half right.
void AnswerWithChosenFile(MenuState& state, ui::LineEditor& editor) {
    const std::optional<ChosenFile> chosen = BrowseForFile(state);
    if (!chosen || chosen->host_path.empty()) {
        return;
    }
    const std::string path = machine::Utf8ToCp437(chosen->host_path);
    const std::string word = browser::QuotedForShell(path);
    if (word.size() >= static_cast<size_t>(ui::kEditorTextSize) ||
        machine::Cp437ToUtf8(path) != chosen->host_path) {
        ui::MessageBox("This path does not fit in the field.", ui::kBoxError, kParametersHelpTopic);
        return;
    }
    ui::EditorSetText(editor, word.c_str());
    ui::EditorDraw(editor);
}

} // namespace

std::optional<std::string> ParametersDialog(MenuState& state, std::string_view prompt,
                                            std::string_view value) {
    const WindowColours& colours = state.menu.windowColours;
    const uint16_t shape = ui::GetCursorShape();
    ui::Window window;
    ui::DialogWindowOpen(window, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Parameters ");
    machine::Pc().Con().GotoXY(kTextColumn, kPromptRow);
    const std::string prompt_text(prompt);
    ui::PutHotText(prompt_text.c_str(), -1);

    ui::LineEditor editor;
    const std::string value_text(value);
    ui::EditorCreate(&editor, kTextColumn, kFieldRow, kFieldWidth, state.menu.inputColour,
                     value_text.c_str());
    ui::EditorDraw(editor);

    std::optional<std::string> answer;
    for (bool done = false; !done;) {
        ui::KeyCode key = ui::EditorRun(editor);
        if (key == ui::KEY_NONE && ui::WindowClickedOutside(window) == 1) {
            key = ui::kKeyEsc;
        }
        switch (key) {
        case ui::kKeyEnter:
        case ui::kKeyCtrlEnter:
            answer = ui::EditorGetText(editor);
            done = true;
            break;
        case ui::kKeyEsc:
            done = true;
            break;
        case ui::kKeyF1:
            ui::OpenHelpPage(kParametersHelpTopic);
            break;
        case ui::kKeyAltB:
        case ui::kKeyCtrlB:
            AnswerWithChosenFile(state, editor);
            break;
        default:
            break;
        }
    }
    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
    ui::SetCursorShape(shape);
    return answer;
}

} // namespace shell
