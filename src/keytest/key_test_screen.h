// The key and mouse test screen: shows, live, what the terminal delivers as the program sees
// it: each key's KeyCode, its ASCII and scan code, the shift flags, and the mouse state.
//
// Layout (1-based rows; values left-aligned after column 12):
//   row 1   title bar
//   row 3   "KeyCode    <code>  <name>"       ("KeyCode    none" before the first key)
//   row 4   "ASCII      <decimal> (<hex>h)"
//   row 5   "Scan code  <decimal> (<hex>h)"
//   row 6   "Shift      <hex>h  <names of the bits set>"
//   row 8   "Mouse      x=<x> y=<y> buttons=<b>"        (virtual pixels, 8 per cell)
//   row 9   "Press      x=<x> y=<y> buttons=<b> double=<d>"
//   row 11  "Recent keys", then rows 12-24 the latest keys, newest first:
//           "<code>  <ascii hex> <scan hex>  <shift hex>h  <name>"
// Esc three times in a row ends the program with status 0.
#pragma once

namespace keytest {

// Runs the screen on the calling thread's toolkit.
[[noreturn]] void RunKeyTestScreen();

// The key test program on the calling thread's machine: a toolkit of its own, after its
// start-up step, and the screen run on it.
[[noreturn]] void KeyTestMain();

} // namespace keytest
