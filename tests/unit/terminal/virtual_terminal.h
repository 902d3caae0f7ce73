// A terminal emulator in process (libvterm) for the output tests: it takes bytes as a terminal
// would and answers what each cell shows, where the cursor is and what it looks like, and whether
// anything ever scrolled off the top.
#pragma once

#include <vterm.h>

#include <string_view>

namespace host::terminal {

class VirtualTerminal {
public:
    VirtualTerminal(int rows, int columns) : vterm_(vterm_new(rows, columns)) {
        vterm_set_utf8(vterm_, 1);
        screen_ = vterm_obtain_screen(vterm_);
        callbacks_.settermprop = &VirtualTerminal::SetTermProp;
        callbacks_.sb_pushline = &VirtualTerminal::PushLine;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_reset(screen_, 1);
    }
    ~VirtualTerminal() { vterm_free(vterm_); }
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void Feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }
    VTermScreenCell Cell(int row, int column) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        return cell;
    }
    VTermPos Cursor() const {
        VTermPos position{};
        vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
        return position;
    }
    // An indexed colour as the RGB of libvterm's palette.
    void ToRgb(VTermColor& colour) const { vterm_screen_convert_color_to_rgb(screen_, &colour); }
    bool cursor_visible() const { return cursor_visible_; }
    int cursor_shape() const { return cursor_shape_; }
    bool scrolled() const { return scrolled_; }

private:
    static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<VirtualTerminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) {
            self->cursor_visible_ = value->boolean != 0;
        } else if (prop == VTERM_PROP_CURSORSHAPE) {
            self->cursor_shape_ = value->number;
        }
        return 1;
    }
    static int PushLine(int, const VTermScreenCell*, void* user) {
        static_cast<VirtualTerminal*>(user)->scrolled_ = true;
        return 1;
    }

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    bool cursor_visible_ = true;
    int cursor_shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool scrolled_ = false;
};

} // namespace host::terminal
