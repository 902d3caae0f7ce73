// Passwords: the masked entry box, the stored form, the checks, setting and clearing a record,
// the " Password " and " General Password " dialogs, and the lock that a refused start password
// puts on the running program.
//
// The stored form is one-way: the first 10 bytes of a slow, salted hash of the upper-cased
// text, each mapped to a non-zero byte and ended by a zero byte. Two entries of the same
// password give the same stored text, so every comparison is made between stored forms and the
// clear text is never kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menu_model/menu_records.h"
#include "menu_model/menu_state.h"

namespace access_control {

using shell::MenuState;
using shell::PasswordRecord;

// Prompts of the entry box.
inline constexpr uint8_t kPromptNewPassword = 0;     // "Enter new password > "
inline constexpr uint8_t kPromptPassword = 1;        // "Enter the password > "
inline constexpr uint8_t kPromptGeneralPassword = 2; // "Enter general password > "

inline constexpr int kPasswordLength = 10;

// The cost of the password hash. Tests lower it so that the suite stays fast; the program
// keeps the default.
struct PasswordHashCost {
    unsigned long long operations;
    size_t memoryBytes;
};
PasswordHashCost DefaultPasswordHashCost();
// The lowest cost the hash accepts, for tests.
PasswordHashCost MinimumPasswordHashCost();
void SetPasswordHashCost(PasswordHashCost cost);

// The stored form of `text` (characters 33..126, already upper-cased, at most 10) in `stored`:
// 10 non-zero bytes and a zero byte. An empty text stores as an empty text. False when the hash
// could not be made (no memory for it): `stored` is then an empty text and must not be taken
// for a password.
bool StorePassword(std::string_view text, std::array<uint8_t, 11>& stored);

// The masked entry box at column x, row y (rows y..y+4, columns x..x+40). True only when
// the user ended with Enter after typing at least one character; the record's text then holds
// the stored form. A refused entry (Esc, a click outside, an empty Enter, a hash that could not
// be made) leaves the text as it was. The kind is not touched.
bool EnterPassword(PasswordRecord& record, uint8_t prompt, int x, int y);
// Equal up to and including the ending zero.
bool ComparePasswords(const uint8_t* a, const uint8_t* b);
// Access granted? Asks the password that `record` requires (none, its own or the general one).
// A counting check that fails raises failureCount; any check that compares and succeeds
// clears it.
bool CheckPassword(MenuState& state, const PasswordRecord* record, bool countFailure);
// The "( ) ~None" choice: the kind becomes None once the record's password is given.
void ClearPassword(MenuState& state, PasswordRecord& record);
// The "( ) ~Specific" and "( ) ~General" choices, from kind None only.
void SetPassword(MenuState& state, PasswordRecord& record, uint8_t kind);
// The " Password " dialog at column x, row y on a working copy.
void PasswordDialog(MenuState& state, int x, int y, PasswordRecord& record);
// Defines or removes the general password on Configure General's working copy.
void GeneralPasswordDialog(MenuState& state, PasswordRecord& general);
// How a settings dialog shows a password's kind, eight cells wide: "None    ", "Specific" or
// "General ". Any other kind (a damaged file among them) is asked as a password of its own, so
// it shows as Specific.
const char* PasswordKindText(uint8_t kind);

// --- The access policy of the main menu ---
// Locked while failureCount is not 0.
bool Locked(const MenuState& state);
// While locked, the start password (sessionPassword, counting) must be given.
bool StartCheck(MenuState& state);
// At protection Medium and High the general password (not counting) must be given.
bool GeneralCheck(MenuState& state);
// Keys that edit, shell out or leave at once work only unlocked and below protection High.
bool NotLockedNotHigh(const MenuState& state);
// The first start's check: sessionPassword now refers to startPassword and is asked once,
// counting; the menu is shown either way.
void FirstStartCheck(MenuState& state);

} // namespace access_control
