// The frame that Button setup and Command setup share: a window at columns 16..66 from row 4,
// labels from row 7 down with a click region over each row that acts as its letter, the values
// beside them at column 38, and the Ok, Reset, Cancel and Help buttons at column 53. The dialog
// that fills it in draws its values, acts on its letters, resets and stores its working copy.
#pragma once

#include <cstdint>
#include <span>

#include "menu_model/menu_state.h"
#include "ui/io_list.h"
#include "ui/regions.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {

struct LookRow {
    const char* label;
    ui::KeyCode letter; // what a click on the row gives
};

struct LookDialogLayout {
    const char* title;
    int bottom;                    // the window's last row
    std::span<const LookRow> rows; // from row 7 down
    uint8_t help_topic;
};

// The first row of labels and values, and where the colour pickers of the rows open.
inline constexpr int kLookFirstRow = 7;
inline constexpr int kLookPickerLeft = 21;

class LookDialog {
public:
    LookDialog(shell::MenuState& state, const LookDialogLayout& layout);
    virtual ~LookDialog();
    LookDialog(const LookDialog&) = delete;
    LookDialog& operator=(const LookDialog&) = delete;

    // Until Ok (Store, then menuModified set), Cancel, Esc or a click outside.
    void Run();

protected:
    // Writes every value of the working copy; the pointer is hidden around it.
    virtual void DrawValues() = 0;
    // A key that is not Ok, Reset, Cancel or Help; true when the values changed.
    virtual bool Act(ui::KeyCode key) = 0;
    // The defaults of the current video mode into the working copy.
    virtual void Reset() = 0;
    // The working copy into the MenuState.
    virtual void Store() = 0;

    // The colour picker at (21, top) on `colour`; true when a colour was chosen.
    static bool PickColour(ui::TextAttr& colour, int top);
    // Values at column 38 of `row`, in text2Colour where they are text.
    void WriteText(int row, const char* text) const;
    void WriteSwitch(int row, bool on) const;
    void WriteMarks(int row, uint8_t selection_chars) const;
    static void WriteSample(int row, ui::TextAttr colour);
    // A colour that 0 switches off: its sample over blanks, or "Disable".
    void WriteOptionalSample(int row, ui::TextAttr colour) const;

    shell::MenuState& state_;
    ui::IOList buttons_;

private:
    void Redraw();

    const LookDialogLayout& layout_;
    ui::HotkeyColourScope hotkey_colour_;
    ui::Window window_;
    ui::RegionList regions_;
};

} // namespace config
