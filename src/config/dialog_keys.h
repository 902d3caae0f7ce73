// The next key of a settings dialog whose controls are a column of push buttons beside rows of
// labels: keys from the control list, Enter on a button as that button's key, a click on a
// label row as the row's letter and a click outside the window as Esc.
#pragma once

#include <span>

#include "ui/io_list.h"
#include "ui/regions.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {

// `button_keys` holds the key of each button of `list` in item order; `row_letters` the letter
// of each region of `rows`. Keys come upper-cased.
ui::KeyCode NextDialogKey(ui::IOList& list, ui::RegionList& rows, const ui::Window& window,
                          std::span<const ui::KeyCode> button_keys,
                          std::span<const ui::KeyCode> row_letters);

} // namespace config
