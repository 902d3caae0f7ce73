// The DOS error codes that the services answer with (AX after a call with the carry set), and
// the codes and bits of the critical-error interrupt. Each value is named once, here.
#pragma once

#include <cstdint>

namespace machine {

using DosError = uint16_t;

inline constexpr DosError kDosOk = 0x00;
inline constexpr DosError kDosInvalidFunction = 0x01;
inline constexpr DosError kDosFileNotFound = 0x02;
inline constexpr DosError kDosPathNotFound = 0x03;
inline constexpr DosError kDosTooManyOpenFiles = 0x04;
inline constexpr DosError kDosAccessDenied = 0x05;
inline constexpr DosError kDosInvalidHandle = 0x06;
inline constexpr DosError kDosInsufficientMemory = 0x08;
inline constexpr DosError kDosInvalidAccessCode = 0x0C;
inline constexpr DosError kDosInvalidDrive = 0x0F;
inline constexpr DosError kDosNoMoreFiles = 0x12;
inline constexpr DosError kDosDriveNotReady = 0x15;
inline constexpr DosError kDosSeekError = 0x19;
inline constexpr DosError kDosWriteFault = 0x1D;
inline constexpr DosError kDosReadFault = 0x1E;
inline constexpr DosError kDosGeneralFailure = 0x1F;
inline constexpr DosError kDosDiskFull = 0x27;
// What a call answers when the critical-error handler chose "fail" without a code of its own.
inline constexpr DosError kDosFailOnCriticalError = 0x53;

// Error codes passed to the critical-error handler (DI).
inline constexpr uint16_t kCriticalWriteProtected = 0x00;
inline constexpr uint16_t kCriticalDriveNotReady = 0x02;
inline constexpr uint16_t kCriticalGeneralFailure = 0x0C;

// The device-error word passed to the handler (AX): AL is the drive of a disk error, AH holds
// these bits.
inline constexpr uint16_t kDeviceErrorWrite = 0x0100;       // the failing operation wrote
inline constexpr uint16_t kDeviceErrorDirectory = 0x0400;   // in the directory area of a disk
inline constexpr uint16_t kDeviceErrorAllowFail = 0x0800;   // the handler may answer "fail"
inline constexpr uint16_t kDeviceErrorAllowRetry = 0x1000;  // ... "retry"
inline constexpr uint16_t kDeviceErrorAllowIgnore = 0x2000; // ... "ignore"
inline constexpr uint16_t kDeviceErrorNotDisk = 0x8000;     // a character device, not a disk

} // namespace machine
