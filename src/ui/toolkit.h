// The toolkit's process-wide settings and records (colours, the mouse record and settings, the
// time of the last activity), kept in one context per running program and reached with Tk().
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "machine/bios.h"
#include "machine/machine.h"

namespace ui {

// A 16-bit key value: the ASCII code of an ordinary key, or 256 + the scan code.
using KeyCode = int16_t;
// An 8-bit text colour: foreground bits 0-3, background bits 4-6, blink bit 7.
using TextAttr = uint8_t;

// What the mouse poll step has seen (coordinates in virtual pixels).
struct MouseStateRecord {
    uint16_t buttons = 0;
    uint16_t pressButtons = 0;
    int16_t x = -1;
    int16_t y = -1;
    int16_t pressX = -1;
    int16_t pressY = -1;
    uint16_t doubleClick = 0;
    uint32_t lastPressTime = 0;
    // Buttons whose press a key ended: they read as up until the driver reports them up.
    uint16_t releasedByKey = 0;
};

struct Toolkit {
    explicit Toolkit(machine::Machine& pc) : machine(pc) {}

    machine::Machine& machine;

    // Screen cells and colours.
    uint16_t VideoSegment = machine::kColourTextSegment;
    TextAttr HotkeyColour = 0x7F;
    TextAttr ShadowColour = 0x08;
    TextAttr DialogFrameColour = 0x4F;
    TextAttr DialogTextColour = 0x70;
    // The colour picker's window.
    TextAttr PickerFrameColour = 0x4F;
    TextAttr PickerTextColour = 0x30;
    // The password entry box: frame, inner area, and the mask characters.
    TextAttr EntryFrameColour = 0x4F;
    TextAttr EntryTextColour = 0x71;
    TextAttr EntryMaskColour = 0x74;
    // The entry box's typing clicks.
    uint8_t SoundFlag = 1;

    // Push-button defaults, taken by every button created.
    uint16_t ButtonStyleDefault = 0x0900;
    TextAttr ButtonTextColour = 0x20;
    TextAttr ButtonHotColour = 0x2F;
    uint8_t ButtonShadowColour = 0x08;
    uint8_t ButtonLabelMode = 1;

    // Help topics of toolkit screens that have no caller to ask.
    uint8_t ColourPickerHelpTopic = 0;
    uint8_t CharPickerHelpTopic = 0;
    uint8_t EntryBoxHelpTopic = 0;

    // Input.
    uint8_t MousePresent = 0;
    uint8_t SwapButtons = 0;
    uint16_t DoubleClickDelay = 1500; // 1/256 tick
    uint32_t LastActivity = 0;        // ticks
    MouseStateRecord MouseState;

    // The idle check that starts the screen saver from inside any poll; answers whether it
    // ran one. Empty until the menu shell installs its own.
    std::function<bool()> IdleCheck;
    // Opens a page of the help viewer; empty until the program installs its viewer, and then
    // F1 in a box does nothing.
    std::function<void(uint8_t)> ShowHelp;

    // The string FillString hands out, valid until its next call.
    std::string fill_string;
};

// The toolkit of the calling thread's program.
Toolkit& Tk();

// Creates a toolkit for a program and binds it to the calling thread for the scope's life.
class ToolkitScope {
public:
    explicit ToolkitScope(machine::Machine& pc);
    ~ToolkitScope();
    ToolkitScope(const ToolkitScope&) = delete;
    ToolkitScope& operator=(const ToolkitScope&) = delete;

    Toolkit& Get() { return toolkit_; }

private:
    Toolkit toolkit_;
    Toolkit* previous_ = nullptr;
};

// The colour of hotkey letters for as long as a dialog is open, put back when it closes.
class HotkeyColourScope {
public:
    explicit HotkeyColourScope(TextAttr colour) : saved_(Tk().HotkeyColour) {
        Tk().HotkeyColour = colour;
    }
    ~HotkeyColourScope() { Tk().HotkeyColour = saved_; }
    HotkeyColourScope(const HotkeyColourScope&) = delete;
    HotkeyColourScope& operator=(const HotkeyColourScope&) = delete;

private:
    TextAttr saved_;
};

// Opens help page `topic` (its low byte) through the installed viewer; -1 does nothing.
void OpenHelpPage(int16_t topic);

// The toolkit's start-up step: chooses the video segment from the BIOS video mode byte and
// probes the mouse driver.
void ToolkitSetUp();

} // namespace ui
