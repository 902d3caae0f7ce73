// Drives: which are present, making one current, and the critical-error handler for a drive
// whose host directory is missing and for character devices.
#include <gtest/gtest.h>

#include "dos_fixture.h"

namespace {

using namespace machine;
using dos_test::DosTest;

constexpr int kDriveG = 6;

// Records every call of the critical-error handler and answers with the next scripted answer
// (the last one again when the script runs out).
struct HandlerLog {
    std::vector<CriticalAnswer> answers;
    std::vector<std::pair<uint16_t, uint16_t>> calls;

    CriticalErrorHandler Handler() {
        return [this](uint16_t device_error, uint16_t code) {
            calls.emplace_back(device_error, code);
            return answers[std::min(calls.size(), answers.size()) - 1];
        };
    }
};

// The browser's probe: a drive exists when making it current makes it current.
std::vector<int> ProbeDrives(machine::Dos& dos) {
    const uint8_t start = dos.GetCurrentDrive();
    std::vector<int> present;
    for (uint8_t drive = 0; drive < kDriveCount; ++drive) {
        EXPECT_EQ(dos.SetCurrentDrive(drive), kDriveCount);
        if (dos.GetCurrentDrive() == drive) {
            present.push_back(drive);
        }
    }
    dos.SetCurrentDrive(start);
    return present;
}

TEST_F(DosTest, ProbingFindsTheDrivesWhoseDirectoriesExist) {
    config.drives[kDriveG] = temp / "not-there";
    EXPECT_EQ(ProbeDrives(Dos()), (std::vector<int>{kDriveC, dos_test::kDriveE, kDriveM}));
    EXPECT_EQ(Dos().GetCurrentDrive(), kDriveC);

    dos_test::fs::create_directory(temp / "not-there"); // a disk put in the drive
    EXPECT_EQ(ProbeDrives(Dos()), (std::vector<int>{kDriveC, dos_test::kDriveE, kDriveG, kDriveM}));
}

TEST_F(DosTest, AnEmptyConfigurationHasNoDrivesAndFailsCalmly) {
    config = DosConfig{};
    // As on DOS, the current drive (C:) always answers the probe.
    EXPECT_EQ(ProbeDrives(Dos()), std::vector<int>{kDriveC});
    uint16_t handle = 0;
    EXPECT_EQ(Dos().Create("GENERAL.DAT", 0, handle), kDosPathNotFound);
    std::string directory;
    EXPECT_EQ(Dos().GetCurrentDirectory(0, directory), kDosInvalidDrive);
    EXPECT_EQ(Dos().ProgramPath(), "C:\\OMBRELIN.EXE");
}

TEST_F(DosTest, AMissingDriveDirectoryIsADiskErrorForTheHandler) {
    config.drives[kDriveG] = temp / "unplugged";
    struct Case {
        std::string what;
        CriticalAnswer answer;
        DosError expected; // of opening G:\DATA.TXT
    };
    const Case cases[] = {
        {"fail with the handler's code",
         {CriticalAction::Fail, kDosAccessDenied},
         kDosAccessDenied},
        {"fail without a code", {CriticalAction::Fail, kDosOk}, kDosFailOnCriticalError},
        {"abort fails too", {CriticalAction::Abort, kDosAccessDenied}, kDosAccessDenied},
        {"ignore goes on", {CriticalAction::Ignore, kDosOk}, kDosFileNotFound},
        {"retry while it lasts", {CriticalAction::Retry, kDosOk}, kDosFailOnCriticalError},
    };
    for (const Case& c : cases) {
        HandlerLog log{{c.answer}, {}};
        Dos().SetCriticalErrorHandler(log.Handler());
        uint16_t handle = 0;
        EXPECT_EQ(Dos().Open("G:\\DATA.TXT", kOpenRead, handle), c.expected) << c.what;
        ASSERT_FALSE(log.calls.empty()) << c.what;
        const auto [device_error, code] = log.calls.front();
        EXPECT_EQ(device_error & 0xFF, kDriveG) << c.what;
        EXPECT_EQ(device_error & kDeviceErrorNotDisk, 0) << c.what;
        EXPECT_EQ(code, kCriticalDriveNotReady) << c.what;
    }
}

TEST_F(DosTest, RetryGoesOnOnceTheDriveIsBack) {
    config.drives[kDriveG] = temp / "unplugged";
    HandlerLog log{{{CriticalAction::Retry, kDosOk}}, {}};
    Dos().SetCriticalErrorHandler([&](uint16_t device_error, uint16_t code) {
        dos_test::fs::create_directory(temp / "unplugged"); // the user plugs it in
        return log.Handler()(device_error, code);
    });
    EXPECT_EQ(DosWrite("G:\\SAVED.TXT", "safe"), kDosOk);
    EXPECT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first & kDeviceErrorWrite, kDeviceErrorWrite);
    EXPECT_EQ(dos_test::ReadHostFile(temp / "unplugged/SAVED.TXT"), "safe");
}

TEST_F(DosTest, PrinterAndSerialNamesAreCharacterDeviceErrors) {
    HandlerLog log{{{CriticalAction::Fail, kDosAccessDenied}}, {}};
    Dos().SetCriticalErrorHandler(log.Handler());
    uint16_t handle = 0;
    for (const std::string name : {"PRN", "lpt1", "C:\\SOMEWHERE\\AUX", "COM2"}) {
        log.calls.clear();
        EXPECT_EQ(Dos().Open(name, kOpenWrite, handle), kDosAccessDenied) << name;
        ASSERT_EQ(log.calls.size(), 1u) << name;
        EXPECT_EQ(log.calls[0].first & kDeviceErrorNotDisk, kDeviceErrorNotDisk) << name;
        EXPECT_EQ(log.calls[0].second, kCriticalDriveNotReady) << name;
    }
    // "ignore" lets the open go on: the device then takes what is written.
    log.answers = {{CriticalAction::Ignore, kDosOk}};
    ASSERT_EQ(Dos().Create("PRN", 0, handle), kDosOk);
    size_t done = 0;
    const uint8_t text[] = {'x'};
    EXPECT_EQ(Dos().Write(handle, text, done), kDosOk);
    EXPECT_EQ(done, 1u);
    EXPECT_EQ(Dos().Close(handle), kDosOk);
    EXPECT_EQ(dos_test::HostNames(temp / "c"), std::vector<std::string>{}); // no file named PRN
}

TEST_F(DosTest, WithoutAHandlerCriticalErrorsFail) {
    uint16_t handle = 0;
    EXPECT_EQ(Dos().Open("PRN", kOpenWrite, handle), kDosFailOnCriticalError);
}

} // namespace
