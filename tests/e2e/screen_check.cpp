/*
 * Checks a terminal's cells one by one against 80x25 words of text-mode video memory and puts the
 * differences into words. Each word is split into a character and an attribute, which are compared
 * with the cell under the chosen colour rule; a cell that fails is described as the terminal holds
 * it. An empty report means that all 2000 cells match.
 */
#include "screen_check.h"

#include <cstdio>

#include "machine/cp437.h"

namespace e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kShownDifferences = 5;
constexpr uint8_t kDosPromptAttr = 0x07;

// The VGA text palette, 0xRRGGBB in BIOS order.
constexpr std::array<uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// ANSI numbers red 1 and blue 4; the BIOS the other way round.
uint8_t Ansi(uint8_t bios) {
    // Bits 0 and 2 change places while green and brightness, the bits of 0x0A, stay. BIOS 12,
    // bright red, becomes 8 + 1 = 9.
    return static_cast<uint8_t>((bios & 0x0A) | (bios & 1) << 2 | (bios & 4) >> 2);
}

std::string Describe(const ScreenCell& cell) {
    char text[96];
    std::snprintf(text, sizeof text, "U+%04X fg %s%s%06X bg %s%s%06X%s",
                  static_cast<unsigned>(cell.character), cell.fg_default ? "default " : "",
                  cell.fg_indexed ? "#" : "", cell.fg_indexed ? cell.fg_index : cell.fg_rgb,
                  cell.bg_default ? "default " : "", cell.bg_indexed ? "#" : "",
                  cell.bg_indexed ? cell.bg_index : cell.bg_rgb, cell.blink ? " blink" : "");
    return text;
}

bool Matches(const ScreenCell& cell, uint16_t expected, ColourCheck colours) {
    const auto character = static_cast<uint8_t>(expected & 0xFF);
    const auto attr = static_cast<uint8_t>(expected >> 8);
    const char32_t want = machine::Cp437ToUnicode(character);
    // A cell never written holds 0 and counts as a blank, and so does an expected character that
    // maps to 0.
    const char32_t got = cell.character == 0 ? U' ' : cell.character;
    if (got != (want == 0 ? U' ' : want)) {
        return false;
    }
    const auto foreground = static_cast<uint8_t>(attr & 0x0F);
    // Bit 7 is blink, which leaves three bits for the background: 9Fh is blinking white (15) on
    // blue (1).
    const auto background = static_cast<uint8_t>(attr >> 4 & 0x07);
    const bool blink = (attr & 0x80) != 0;
    // Only exactly 07h is meant; 87h, the same colours with blink, is held to the palette below.
    if (colours != ColourCheck::Ignore && attr == kDosPromptAttr) {
        // The DOS prompt's grey on black is the terminal's own default pen.
        return cell.fg_default && cell.bg_default && !cell.blink;
    }
    switch (colours) {
    case ColourCheck::Rgb:
        return !cell.fg_indexed && !cell.bg_indexed && cell.fg_rgb == kVga[foreground] &&
               cell.bg_rgb == kVga[background] && cell.blink == blink;
    case ColourCheck::Ansi16:
        return cell.fg_indexed && cell.bg_indexed && cell.fg_index == Ansi(foreground) &&
               cell.bg_index == Ansi(background) && cell.blink == blink;
    case ColourCheck::Ignore:
        return true;
    }
    return false;
}

} // namespace

std::string CompareScreen(const PtyTerminal& terminal, const std::array<uint16_t, 2000>& expected,
                          ColourCheck colours) {
    std::string report;
    int differences = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Index 85 is row 1, column 5, reported as row 2 column 6 because the report counts from
        // 1.
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        const ScreenCell cell = terminal.Cell(row, column);
        if (Matches(cell, expected[i], colours)) {
            continue;
        }
        // Counting goes on past the limit so that the last line is right: 7 differences give five
        // descriptions and "2 more cells differ".
        if (++differences <= kShownDifferences) {
            char text[64];
            std::snprintf(text, sizeof text, "row %d column %d: want %04Xh, got ", row + 1,
                          column + 1, expected[i]);
            report += text + Describe(cell) + "\n";
        }
    }
    if (differences > kShownDifferences) {
        report += std::to_string(differences - kShownDifferences) + " more cells differ\n";
    }
    return report;
}

} // namespace e2e
