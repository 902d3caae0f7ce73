// Named constants of the PC that the programs are written against: BIOS data-area offsets,
// segments, interrupt function numbers and the timer rate. Each value is named once, here.
#pragma once

#include <cstdint>

namespace machine {

// Segments.
inline constexpr uint16_t kBiosDataSegment = 0x0040;
inline constexpr uint16_t kColourTextSegment = 0xB800;
inline constexpr uint16_t kMonoTextSegment = 0xB000;

// The text segment: 32 KB, of which the visible 80x25 page takes the first 4000 bytes. Offsets
// past the page read and write memory as on the hardware.
inline constexpr uint32_t kTextSegmentBytes = 0x8000;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenColumns * kScreenRows;
inline constexpr uint32_t kRowBytes = kScreenColumns * 2;

// BIOS data area offsets (segment 0040h).
inline constexpr uint16_t kBdaShiftFlags = 0x17;
inline constexpr uint16_t kBdaKeyboardHead = 0x1A;
inline constexpr uint16_t kBdaKeyboardTail = 0x1C;
inline constexpr uint16_t kBdaKeyboardBuffer = 0x1E; // 16 words, up to 3Dh
inline constexpr uint16_t kBdaKeyboardBufferEnd = 0x3E;
inline constexpr uint16_t kBdaVideoMode = 0x49;
inline constexpr uint16_t kBdaScreenColumns = 0x4A;
inline constexpr uint16_t kBdaCursorPosition = 0x50; // page 0: column byte, then row byte
inline constexpr uint16_t kBdaCursorShape = 0x60;    // end scan line, then start scan line
inline constexpr uint16_t kBdaFineTick = 0x6B;       // the byte below the tick count
inline constexpr uint16_t kBdaTickCount = 0x6C;      // 32 bits
inline constexpr uint16_t kBdaSize = 0x100;

// Shift-flag bits of 0040:0017.
inline constexpr uint8_t kShiftRight = 0x01;
inline constexpr uint8_t kShiftLeft = 0x02;
inline constexpr uint8_t kShiftCtrl = 0x04;
inline constexpr uint8_t kShiftAlt = 0x08;
inline constexpr uint8_t kShiftScrollLock = 0x10;
inline constexpr uint8_t kShiftNumLock = 0x20;
inline constexpr uint8_t kShiftCapsLock = 0x40;
inline constexpr uint8_t kShiftInsert = 0x80;

// Video modes of 0040:0049.
inline constexpr uint8_t kVideoModeColourText = 3;
inline constexpr uint8_t kVideoModeMonoText = 7;

// Cursor shapes (start scan line << 8 | end scan line). Bit 5 of the start line hides it.
inline constexpr uint16_t kCursorHiddenBit = 0x2000;
inline constexpr uint16_t kCursorShapeColourUnderline = 0x0607;
inline constexpr uint16_t kCursorShapeMonoUnderline = 0x0B0C;
inline constexpr uint16_t kCursorShapeColourBlock = 0x0007;
inline constexpr uint16_t kCursorShapeMonoBlock = 0x000C;
inline constexpr uint16_t kCursorShapeHidden = 0x2000;

// Timer: the PIT's 1193182 Hz divided by 65536.
inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0; // 18.2065

// INT 10h video services used.
inline constexpr uint8_t kVideoSetCursorShape = 0x01;
inline constexpr uint8_t kVideoScrollUp = 0x06;

// INT 33h mouse driver functions.
inline constexpr uint16_t kMouseReset = 0x00;
inline constexpr uint16_t kMouseShowPointer = 0x01;
inline constexpr uint16_t kMouseHidePointer = 0x02;
inline constexpr uint16_t kMouseGetState = 0x03;
inline constexpr uint16_t kMouseSetPosition = 0x04;
inline constexpr uint16_t kMouseSetTextPointer = 0x0A;
inline constexpr uint16_t kMouseSetSpeed = 0x0F;
inline constexpr uint16_t kMouseDriverInstalled = 0xFFFF;
inline constexpr int kMousePixelsPerCell = 8;
// The driver's default text pointer: keep the character, invert the colours.
inline constexpr uint16_t kMouseDefaultScreenMask = 0x77FF;
inline constexpr uint16_t kMouseDefaultCursorMask = 0x7700;

// Mouse button bits as INT 33h reports them.
inline constexpr uint16_t kMouseLeft = 0x01;
inline constexpr uint16_t kMouseRight = 0x02;
inline constexpr uint16_t kMouseMiddle = 0x04;

} // namespace machine
