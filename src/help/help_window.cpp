/*
 * Runs the help window as a modal session. ShowHelp makes sure the help file is open, saves the
 * screen, draws the frame, loads the first topic and stays in RunLoop until Esc, then releases the
 * buffers and puts the screen and cursor back. The text, line and keyword buffers belong to the
 * shared viewer, while the saved screen belongs to the one call.
 */
#include "help/help_window.h"

#include "help/help_file.h"
#include "help/help_history.h"
#include "help/help_loop.h"
#include "help/help_navigation.h"
#include "help/help_page.h"
#include "help/help_viewer.h"
#include "machine/machine.h"
#include "ui/boxes.h"
#include "ui/fatal_error.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace help {
namespace {

constexpr const char* kFileNotFoundText = "Help File Not Found.";
constexpr const char* kTitle = " Help ";

// The whole text screen, saved while the window covers it.
class SavedScreen {
public:
    bool Save() {
        if (!cells_.Resize(machine::Pc().Far(), machine::kScreenCells)) {
            return false;
        }
        // A cell is two bytes, a character and its attribute, so cell i sits at offset 2 * i: cell
        // 80 is at 160.
        for (size_t i = 0; i < cells_.size(); ++i) {
            cells_[i] = ui::VideoPeekCell(static_cast<uint16_t>(2 * i));
        }
        return true;
    }
    void Restore() {
        ui::MouseHide();
        for (size_t i = 0; i < cells_.size(); ++i) {
            ui::VideoPokeCell(static_cast<uint16_t>(2 * i), cells_[i]);
        }
        ui::MouseShow();
        cells_.Free();
    }

private:
    machine::FarBuffer<uint16_t> cells_;
};

// Hides the pointer without showing it again; ShowHelp does that after the first page is drawn.
void DrawFrame(const HelpViewer& hv) {
    ui::MouseHide();
    ui::DrawTitledBox(hv.frameTop, hv.frameBottom, hv.frameLeft, hv.frameRight, hv.borderAttr,
                      ui::BOX_DOUBLE | ui::BOX_SHADOW, kTitle, 1);
    ui::DrawBox(hv.textTop, hv.textBottom, hv.textLeft - 1, hv.textRight, hv.pageAttr, 0);
}

// Runs before the first topic loads and again on closing; the counts go to 0 with the buffers, so
// that none of them refers to freed memory.
void ReleaseBuffers(HelpViewer& hv) {
    hv.keywordTable.Free();
    hv.textBuffer.Free();
    hv.lineStarts.Free();
    hv.textLength = 0;
    hv.textCapacity = 0;
    hv.lineCount = 0;
    hv.keywordCount = 0;
}

void RunLoop() {
    SearchText search;
    for (;;) {
        ui::KeyCode key = ui::UpperKey(ui::PollKey());
        // The mouse step may replace the polled key, so it comes before the KEY_NONE test that
        // ends an idle pass.
        if (ui::MouseButtons() != 0) {
            key = HelpMouseStep(key);
        }
        if (key == ui::KEY_NONE) {
            continue;
        }
        if (key == ui::kKeyEsc) {
            // So that Alt+F1 in a later request comes back here.
            HelpViewer& hv = Hv();
            HistoryPush(hv, CurrentPosition(hv));
            return;
        }
        const bool type_ahead = HelpKeyAction(key, search);
        HelpEndOfPass(type_ahead, search);
    }
}

} // namespace

void ShowHelp(uint8_t topic) {
    HelpViewer& hv = Hv();
    if (hv.active != 0) {
        return;
    }
    machine::Machine& pc = machine::Pc();
    const uint16_t shape = ui::GetCursorShape();
    const uint8_t cursor_row = pc.BiosCursorRow();
    const uint8_t cursor_column = pc.BiosCursorColumn();

    // While fileValid is 0, a new request tries the file again. Failure is reported before the
    // screen is saved, so there is no window to undo.
    if (hv.fileValid == 0) {
        OpenHelpFile();
        if (hv.fileValid == 0) {
            ui::MessageBox(kFileNotFoundText, ui::kBoxError, ui::kNoHelp);
            return;
        }
    }
    SavedScreen screen;
    if (!screen.Save()) {
        return;
    }
    DrawFrame(hv);
    ReleaseBuffers(hv);
    if (!hv.keywordTable.Resize(pc.Far(), kKeywordTableSize)) {
        ui::FatalError(ui::kFatalHelpKeywordMemory);
    }
    // Set before the first topic loads, so that nothing it shows can open help again.
    hv.active = 1;
    // With push false nothing joins the history, and drawing is left to the forced RenderPage that
    // follows.
    GoToTopic(topic, false);
    RenderPage(0, true);
    ui::MouseShowTimes(5);

    RunLoop();

    ReleaseBuffers(hv);
    screen.Restore();
    ui::SetCursorShape(shape);
    pc.BiosSetCursorPosition(cursor_row, cursor_column);
    ui::MouseShowTimes(5);
    // Cleared last, so a request made during the clean-up still returns at once.
    hv.active = 0;
}

} // namespace help
