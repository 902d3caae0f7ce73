// A headless machine with a toolkit bound to the program's thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "host/headless/harness.h"
#include "machine/bios.h"
#include "support/paint_pattern.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace ui_test {

using test_support::PaintPattern;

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
