// The help viewer set up on the calling program's machine, as the tests, the fuzz target and
// the benchmark use it: the toolkit, a viewer given M:\OMBRELIN.HLP and the file opened.
#pragma once

#include <cstdint>
#include <functional>

#include "help/format/help_format.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "machine/bios.h"
#include "machine/keyboard_ring.h"
#include "machine/machine.h"
#include "ui/toolkit.h"

namespace help_test {

inline constexpr const char* kSessionHelpPath = "M:\\OMBRELIN.HLP";

// Puts an Esc into the BIOS keyboard buffer when it is empty.
inline void StuffEscWhenEmpty() {
    machine::Machine& pc = machine::Pc();
    const auto word = [&](uint16_t offset) {
        return static_cast<uint16_t>(pc.InspectByte(machine::kBiosDataSegment, offset) |
                                     pc.InspectByte(machine::kBiosDataSegment, offset + 1) << 8);
    };
    const uint16_t tail = word(machine::kBdaKeyboardTail);
    if (word(machine::kBdaKeyboardHead) != tail) {
        return;
    }
    pc.PokeWord(machine::kBiosDataSegment, tail, 0x011B);
    pc.PokeWord(machine::kBiosDataSegment, machine::kBdaKeyboardTail,
                machine::KeyboardRing::Next(tail));
}

// Runs `body` with the toolkit set up and a viewer whose help file has been opened (whatever
// its header check said: see fileValid). With `answer_boxes`, every box or window that waits
// for a key gets an Esc from the poll its loop runs, so nothing is left waiting.
inline void WithHelpFile(bool answer_boxes, const std::function<void(help::HelpViewer&)>& body) {
    ui::ToolkitScope toolkit(machine::Pc());
    ui::ToolkitSetUp();
    if (answer_boxes) {
        ui::Tk().IdleCheck = [] {
            StuffEscWhenEmpty();
            return false;
        };
    }
    help::HelpViewerScope scope;
    help::SetHelpFile(kSessionHelpPath, help::kHelpHeaderSize, help::kHelpFileIdentifier);
    help::OpenHelpFile();
    body(scope.Get());
}

} // namespace help_test
