// The critical-error handler: a failing character device shows a blinking "H" in the top-left
// corner and fails the call quietly; a disk error is ignored and the call goes on.
#include <gtest/gtest.h>

#include "machine/dos/dos.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "ui/keyboard.h"

namespace {

using shell_test::ShellTest;

TEST_F(ShellTest, APrinterErrorShowsTheBlinkingHAndFailsWithAccessDenied) {
    machine::DosError error = machine::kDosOk;
    Run([&](shell::MenuState&) {
        machine::Dos& dos = machine::Pc().DosServices();
        dos.SetCriticalErrorHandler(shell::OnCriticalError);
        uint16_t handle = 0;
        error = dos.Open("PRN", machine::kOpenWrite, handle);
        for (;;) {
            ui::PollKey();
        }
    });
    EXPECT_EQ(error, machine::kDosAccessDenied);
    EXPECT_EQ(harness.Char(1, 1), 'H');
    EXPECT_EQ(harness.Attr(1, 1), 0x8F);
}

TEST(CriticalErrorTest, ADiskErrorIsIgnoredSoTheCallGoesOn) {
    // Drive C: not ready while reading.
    const machine::CriticalAnswer answer = shell::OnCriticalError(
        machine::kDeviceErrorAllowIgnore | 2, machine::kCriticalDriveNotReady);
    EXPECT_EQ(answer.action, machine::CriticalAction::Ignore);
}

} // namespace
