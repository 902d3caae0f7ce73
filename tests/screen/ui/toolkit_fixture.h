// A headless machine with a toolkit bound to the program's thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "host/headless/harness.h"
#include "machine/bios.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace ui_test {

// Paints the whole screen so that no two neighbouring cells are alike: any cell a screen puts
// back wrong shows. Runs on the program's thread.
inline void PaintPattern() {
    for (int row = 1; row <= machine::kScreenRows; ++row) {
        for (int column = 1; column <= machine::kScreenColumns; ++column) {
            const int cell = (row - 1) * machine::kScreenColumns + column - 1;
            const auto attr = static_cast<uint8_t>((cell * 5 + row) % 127 + 1);
            ui::VideoPokeCell(ui::CellOffset(column, row),
                              static_cast<uint16_t>(attr << 8 | (33 + cell % 94)));
        }
    }
}

class ToolkitTest : public ::testing::Test {
protected:
    explicit ToolkitTest(host::headless::HarnessOptions options = {}) : harness(options) {}

    // Runs `body` as the program, after the toolkit's start-up step; the toolkit stays
    // readable from the test while the program waits.
    void Run(std::function<void()> body) {
        harness.Start([this, body = std::move(body)] {
            ui::ToolkitScope scope(machine::Pc());
            tk = &scope.Get();
            ui::ToolkitSetUp();
            body();
        });
    }

    host::headless::Harness harness;
    ui::Toolkit* tk = nullptr;
};

} // namespace ui_test
