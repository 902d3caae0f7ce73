// The whole state of the menu shell: the general block (GENERAL.DAT), the menu block (the file
// of the menu shown) and the run-time fields, with the default sets and the data files. Handing
// a loaded menu's settings to the toolkit is settings_handover's.
#pragma once

#include <array>
#include <cstdint>

#include "machine/dos/dos_errors.h"
#include "menu_model/menu_records.h"
#include "ui/regions.h"

namespace shell {

// Video modes of the menu block: they choose the default colour sets.
inline constexpr uint8_t kVideoColor = 1;
inline constexpr uint8_t kVideoMonochrome = 2;
inline constexpr uint8_t kVideoLcd = 3;

inline constexpr uint8_t kStyleButton = 0;
inline constexpr uint8_t kStyleLine = 1;

inline constexpr uint8_t kProtectionLow = 0;
inline constexpr uint8_t kProtectionMedium = 1;
inline constexpr uint8_t kProtectionHigh = 2;

// The four characters of the main menu's MenuId.
inline constexpr char kMainMenuId[] = "0000";

struct MenuState {
    GeneralBlock general;
    MenuBlock menu;

    // --- Run-time fields, never stored ---
    // Click regions of "~Configure", "~DOS shell", "~Help" and "~Quit".
    std::array<ui::ScreenRegion, 4> panelButtons{};
    uint8_t failureCount = 0; // refused start-password answers; nonzero locks the program
    // The password a screen saver's end and the lock ask: startPassword from a first start's
    // check on, none in a run restarted by the batch file.
    PasswordRecord* sessionPassword = nullptr;
    TextField<66> programDir; // DOS path of the program directory, with a trailing backslash
    TextField<5> menuId;      // four characters '0' or 'A'..'U'
    uint8_t menuModified = 0;
    uint8_t generalModified = 0;
    // Why the file of the menu shown could not be read (kDosOk when it was read or is missing):
    // such a file is never saved over.
    machine::DosError menuReadError = machine::kDosOk;
    int16_t selected = 0;        // 0..20, the command the keyboard selection is on
    uint16_t selectionShown = 0; // 1 while the selection marker is drawn
};

// --- Set-up and defaults ---
// The construction at start-up: every default, an empty main menu, nothing modified.
void InitMenuState(MenuState& state);
// The default sets for the state's videoMode, written into `record` (the state's own or a
// dialog's working copy). The screen and window sets also set the state's inputColour.
void DefaultScreenColours(MenuState& state, ScreenColours& record);
void DefaultCommandLook(MenuState& state, CommandLook& record);
void DefaultButtonLook(MenuState& state, ButtonLook& record);
void DefaultWindowColours(MenuState& state, WindowColours& record);
void DefaultGeneral(MenuState& state);
void DefaultMouseSettings(MenuState& state);
// Empties all 21 commands (their positions stay) and takes the selection back to A.
void ClearCommands(MenuState& state);
// Sets the command style and width and places the 21 commands in three columns of seven.
void LayoutCommands(MenuState& state, uint8_t style);
// `id` is four characters.
void SetMenuId(MenuState& state, const char* id);

// --- Files in programDir. A failure never leaves a damaged file. ---
// A missing file is a first start and leaves the defaults. A GENERAL.DAT that exists and cannot
// be read ends the program with status 1 and a message on standard error, before anything is
// shown: a menu never runs without its passwords.
void LoadGeneral(MenuState& state);
// A menu file that is missing gives a new menu; one that exists and cannot be read gives an
// empty menu and a menuReadError that keeps it from being saved. Nothing is shown: LoadMenu
// (settings_handover) hands the settings over and then says why a file could not be read.
void ReadMenu(MenuState& state);
// "Cannot read MENUxxxx.DAT: <reason>." in an Error box when the menu's file could not be read.
void ReportMenuReadError(const MenuState& state);
// Each answers kDosOk, or the error that kept the file from being written: the old file then
// stays as it was and the block stays modified. Nothing is shown.
machine::DosError SaveGeneral(MenuState& state);
machine::DosError SaveMenu(MenuState& state);
// Saves each changed block; a failure is reported in an Error box. True when all was saved.
bool SaveChanges(MenuState& state);
// Asks whether to save changed data and saves as answered: true to go on, false to cancel. A
// save that fails is reported and the question asked (again), also with autoSave.
bool ConfirmSave(MenuState& state);

// The colour that the dialog selection bar gives a cell drawn in text2Colour.
TextAttr EffectiveSelectionColour(const MenuState& state);

} // namespace shell
