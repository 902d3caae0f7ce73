// Where each stored byte of the records goes in the text: one description that both the writer
// and the reader walk, so the two cannot drift apart. A visitor is handed each field with its key
// and the value a new file holds (the base), and decides what to do with it.
//
// Keys of a table come before its sub-tables, as TOML needs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "menu_model/menu_records.h"

namespace menus_text {

// Names of the values a choice field takes; an empty name is a value with no name.
using Names = std::span<const std::string_view>;

// In these tables a name's position is the stored value, counted from 0: "low" is 0 and "high" is
// 2. Inserting or reordering names would therefore change what existing files and texts mean.
inline constexpr std::array<std::string_view, 3> kProtectionNames = {"low", "medium", "high"};
inline constexpr std::array<std::string_view, 13> kSaverNames = {
    "none",   "blank",  "ascii",  "kaleidoscope", "demo 1", "demo 2",     "demo 3",
    "demo 4", "demo 5", "demo 6", "alternate",    "string", "dos command"};
inline constexpr std::array<std::string_view, 2> kStyleNames = {"button", "line"};
// The empty first entry keeps the positions right: value 0 has no name, so "color" is 1,
// "monochrome" 2 and "lcd" 3.
inline constexpr std::array<std::string_view, 4> kVideoNames = {"", "color", "monochrome", "lcd"};
inline constexpr std::array<std::string_view, 4> kMarkNames = {"blanks", "triangles", "guillemets",
                                                               "angles"};
inline constexpr std::array<std::string_view, 3> kPasswordKindNames = {"none", "specific",
                                                                       "general"};

// A new file's general block and menu block (with its commands laid out) for a video mode and a
// command style as stored.
shell::GeneralBlock BaseGeneral();
shell::MenuBlock BaseMenu(uint8_t video_mode, uint8_t style);

// Views a field's own storage as bytes, without a copy: writing through the span changes the
// block, and the span must not outlive it. The length is sizeof, so this fits arrays and plain
// structs held in place; given a pointer or a container, it would show the bytes of that handle
// and not the data behind it.
template <typename Bytes> std::span<uint8_t> Span(Bytes& bytes) {
    return std::span<uint8_t>(reinterpret_cast<uint8_t*>(&bytes), sizeof(bytes));
}
// Chosen for const objects, which is how the base's fields arrive, so a visitor can compare with
// the base but not write to it.
template <typename Bytes> std::span<const uint8_t> Span(const Bytes& bytes) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&bytes), sizeof(bytes));
}

// V is any type with the member functions called here; no base class is needed. The order of the
// calls is the order of the keys. The block is not const, since a reading visitor fills it, so a
// writing visitor must be given a mutable block too. Only Text, Password and Bytes are handed the
// base value; Choice and Number get the field alone, so a visitor cannot tell from those calls
// whether the value is the default.
template <typename V>
void VisitGeneral(V& v, shell::GeneralBlock& g, const shell::GeneralBlock& base) {
    v.Choice("protection", g.protectionLevel, kProtectionNames);
    v.Number("auto_save", g.autoSave);
    v.Choice("saver", g.saverType, kSaverNames);
    v.Number("saver_delay", g.saverDelay);
    v.Text("saver_text_1", g.saverText1, base.saverText1);
    v.Text("saver_text_2", g.saverText2, base.saverText2);
    // The last argument tells the visitor which kind of password the field holds: this one is of
    // the general kind, the two after it are specific.
    v.Password("general_password", g.generalPassword, base.generalPassword,
               shell::kPasswordGeneral);
    v.Password("start_password", g.startPassword, base.startPassword, shell::kPasswordSpecific);
    v.Password("saver_password", g.saverPassword, base.saverPassword, shell::kPasswordSpecific);
    v.Bytes("reserved_30", Span(g.reserved30), Span(base.reserved30));
    v.Bytes("reserved_80", Span(g.reserved80), Span(base.reserved80));
    v.Bytes("reserved_144", Span(g.reserved144), Span(base.reserved144));
}

template <typename V>
void VisitCommand(V& v, shell::CommandEntry& c, const shell::CommandEntry& base) {
    v.Text("name", c.name, base.name);
    v.Text("location", c.location, base.location);
    v.Text("command_line", c.commandLine, base.commandLine);
    v.Number("column", c.column);
    v.Number("row", c.row);
    // The four flags and the OtherBits call below all work on the one optionFlags byte, each on
    // its own bits, so a visitor that sets a field must change just the bits it was given and keep
    // the rest.
    v.Flag("quick_run", c.optionFlags, shell::kOptionQuickRun);
    v.Flag("pause", c.optionFlags, shell::kOptionPause);
    v.Flag("exit_to_dos", c.optionFlags, shell::kOptionExitToDos);
    v.Flag("ask_password_to_edit", c.optionFlags, shell::kOptionAskPasswordToEdit);
    // The mask is the union of the four flags above, and marks the bits that already have keys.
    // The remaining bits get a key of their own, so that unnamed ones are not lost. A flag that
    // gains its own key must be added to the mask as well, or its bit would be described twice.
    // The cast is there because | on small integers gives an int.
    v.OtherBits("other_option_bits", c.optionFlags,
                static_cast<uint8_t>(shell::kOptionQuickRun | shell::kOptionPause |
                                     shell::kOptionExitToDos | shell::kOptionAskPasswordToEdit));
    v.Password("password", c.password, base.password, shell::kPasswordSpecific);
    v.Bytes("reserved_138", Span(c.reserved138), Span(base.reserved138));
    v.Bytes("reserved_143", Span(c.reserved143), Span(base.reserved143));
}

// The menu's own keys and its look tables; the commands are walked one by one by the caller.
template <typename V> void VisitMenu(V& v, shell::MenuBlock& m, const shell::MenuBlock& base) {
    v.Text("title", m.title, base.title);
    // Used twice: here for the message texts and in the "screen" table for their colours. The same
    // key can serve both because they lie in different tables. Key i belongs to element i, so
    // "message_1" is messageLines[0] and messageColours[0].
    static constexpr std::array<std::string_view, 4> kMessageKeys = {"message_1", "message_2",
                                                                     "message_3", "message_4"};
    for (size_t i = 0; i < kMessageKeys.size(); ++i) {
        v.Text(kMessageKeys[i], m.messageLines[i], base.messageLines[i]);
    }
    v.Choice("style", m.commandStyle, kStyleNames);
    v.Number("width", m.commandWidth);
    v.Choice("video", m.videoMode, kVideoNames);
    v.Number("sound", m.soundEffect);
    v.Colour("input_colour", m.inputColour);
    v.Bytes("reserved_305", Span(m.reserved305), Span(base.reserved305));

    // The body makes its calls on the same visitor, so Table has to open the named table before
    // running it and return to the menu's level afterwards. The body captures by reference and
    // must be run before VisitMenu returns, not stored. A new key of the menu itself belongs above
    // this line, or in TOML it would fall into the table opened last.
    v.Table("screen", [&] {
        shell::ScreenColours& s = m.screenColours;
        v.Colour("frame", s.frameColour);
        v.Colour("background", s.backgroundColour);
        v.Colour("message_frame", s.messageFrameColour);
        v.Colour("panel_frame", s.panelFrameColour);
        v.Colour("panel_text", s.panelTextColour);
        v.Colour("panel_letter", s.panelLetterColour);
        v.Colour("title_bar", s.titleBarColour);
        v.Colour("separator", s.separatorColour);
        for (size_t i = 0; i < kMessageKeys.size(); ++i) {
            v.Colour(kMessageKeys[i], s.messageColours[i]);
        }
        v.Word("panel_selection_bar", s.panelSelectionBar);
        // The short name s refers to the visited block, so the base's field has to be reached by
        // its full path.
        v.Bytes("reserved_12", Span(s.reserved12), Span(base.screenColours.reserved12));
    });
    v.Table("command_look", [&] {
        shell::CommandLook& c = m.commandLook;
        v.Colour("command", c.commandColour);
        v.Colour("sub_menu", c.subMenuColour);
        v.Colour("shadow", c.shadowColour);
        v.Colour("highlight", c.highlightColour);
        v.Number("brackets", c.brackets);
        v.Choice("selection_marks", c.selectionChars, kMarkNames);
    });
    v.Table("buttons", [&] {
        shell::ButtonLook& b = m.buttonLook;
        v.Colour("text", b.textColour);
        v.Colour("letter", b.letterColour);
        v.Colour("shadow", b.shadowColour);
        v.Word("look_word", b.lookWord);
        v.Bytes("reserved_3", Span(b.reserved3), Span(base.buttonLook.reserved3));
    });
    v.Table("mouse", [&] {
        shell::MouseSettings& s = m.mouseSettings;
        v.Number("cursor_char", s.cursorChar);
        // Passed as a Number, unlike the fields handed to Colour, so it takes the form the visitor
        // gives to plain numbers.
        v.Number("cursor_colour", s.cursorColour);
        v.Number("speed", s.speed);
        v.Number("swap_buttons", s.swapButtons);
        v.Count("double_click_delay", s.doubleClickDelay);
    });
    v.Table("windows", [&] {
        shell::WindowColours& w = m.windowColours;
        v.Colour("border", w.borderColour);
        v.Colour("text_1", w.text1Colour);
        v.Colour("text_2", w.text2Colour);
        v.Colour("letter", w.letterColour);
        v.Colour("password_letter", w.passwordLetterColour);
        v.Colour("picker", w.pickerColour);
        v.Word("selection_bar", w.selectionBar);
        v.Colour("help_border", w.helpBorderColour);
        v.Colour("help_text", w.helpTextColour);
        v.Colour("help_keyword", w.helpKeywordColour);
        v.Colour("help_current", w.helpCurrentColour);
        v.Bytes("reserved_1", Span(w.reserved1), Span(base.windowColours.reserved1));
        v.Bytes("reserved_4", Span(w.reserved4), Span(base.windowColours.reserved4));
    });
}

} // namespace menus_text
