// The access policy of the main menu: the lock that a refused start password leaves, the general
// password that guards the settings and leaving at protection Medium and High, and the keys that
// protection High switches off.
#include "access/password.h"

namespace access_control {

bool Locked(const MenuState& state) { return state.failureCount != 0; }

bool StartCheck(MenuState& state) {
    return !Locked(state) || CheckPassword(state, state.sessionPassword, true);
}

bool GeneralCheck(MenuState& state) {
    return state.general.protectionLevel == shell::kProtectionLow ||
           CheckPassword(state, &state.general.generalPassword, false);
}

bool NotLockedNotHigh(const MenuState& state) {
    // A level past High (a damaged file) is taken as High.
    return !Locked(state) && state.general.protectionLevel < shell::kProtectionHigh;
}

void FirstStartCheck(MenuState& state) {
    state.sessionPassword = &state.general.startPassword;
    CheckPassword(state, state.sessionPassword, true);
}

} // namespace access_control
