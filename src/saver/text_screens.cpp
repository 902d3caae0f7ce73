/*
 * Builds the saver's text screens and writes them to the console and straight into text memory.
 * ShowUsage and FailGraphics both call ShowBanner first, since it sets the text mode and places
 * the cursor where their own output starts, and then end the program. The usage table is put
 * together from Border and Row, which share the three column widths.
 */
#include "saver/text_screens.h"

#include <cstdint>
#include <string_view>

#include "gfx/graphics.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/scrambled_text.h"
#include "saver/saver_state.h"

namespace saver {
namespace {

using machine::Pc;

constexpr uint8_t kPlainAttr = 0x07;
// The high digit is the background and the low digit the foreground: 1Fh is bright white on blue,
// 70h black on light grey.
constexpr uint8_t kColourBarAttr = 0x1F;
constexpr uint8_t kMonoBarAttr = 0x70;
constexpr int kTextMode3 = 3;

// One key byte, 72 scrambled characters and the end byte.
constexpr auto kBanner = machine::Scramble(
    "Velsor 1.0 - the graphic screen saver of the Ombrelin menu shell.       ", 0xC5);
static_assert(kBanner.size() == 1 + 72 + 1, "the banner fills columns 1 to 72");

// Box characters of code page 437.
constexpr char kV = '\xBA';  // double vertical
constexpr char kTL = '\xC9'; // corners
constexpr char kTR = '\xBB';
constexpr char kBL = '\xC8';
constexpr char kBR = '\xBC';
constexpr char kTDown = '\xCB'; // T-pieces
constexpr char kTUp = '\xCA';
constexpr char kTRight = '\xCC';
constexpr char kTLeft = '\xB9';
constexpr char kCross = '\xCE';

// Widths between the vertical lines; with the four verticals a table line is 11 + 25 + 7 + 4 = 47
// characters.
constexpr int kOptionColumn = 11;
constexpr int kTaskColumn = 25;
constexpr int kDelayColumn = 7;

std::string Border(char left, char first, char second, char right) {
    std::string line(1, left);
    line.append(kOptionColumn, '\xCD');
    line.push_back(first);
    line.append(kTaskColumn, '\xCD');
    line.push_back(second);
    line.append(kDelayColumn, '\xCD');
    line.push_back(right);
    return line;
}

// Cells are neither padded nor cut, so each must already have its column's exact width or the
// right-hand lines no longer meet the borders.
std::string Row(std::string_view option, std::string_view task, std::string_view delay) {
    std::string line(1, kV);
    line.append(option);
    line.push_back(kV);
    line.append(task);
    line.push_back(kV);
    line.append(delay);
    line.push_back(kV);
    return line;
}

// The whole usage table; every line is introduced by LF CR.
std::string UsageText() {
    std::string text;
    const auto add = [&text](const std::string& line) { text += "\n\r" + line; };
    add(Border(kTL, kTDown, kTDown, kTR));
    add(Row(" Parameter ", " Task                    ", " Delay "));
    add(Border(kTRight, kCross, kCross, kTLeft));
    // The 20 is written out here, so a change to the Kaleidoscope's entry in DefaultDelay must be
    // repeated in this row.
    add(Row(" /K        ", " Kaleidoscope (default)  ", "   20  "));
    for (int d = 1; d <= 6; ++d) {
        const char digit = static_cast<char>('0' + d);
        const int delay = DefaultDelay[static_cast<size_t>(d)];
        // Two digits at most, with a space for a leading zero: 15 gives "15", 3 gives " 3" and 0
        // gives " 0". A default of 100 or more would not fit.
        const char tens = delay >= 10 ? static_cast<char>('0' + delay / 10) : ' ';
        const char units = static_cast<char>('0' + delay % 10);
        add(Row(std::string(" /") + digit + "        ",
                std::string(" GraphicDemo") + digit + "            ",
                std::string("   ") + tens + units + "  "));
    }
    add(Row(" /A        ", " Alternate from /K to /6 ", "       "));
    add(Row(" /NoMouse  ", " Turn off mouse checking ", "       "));
    add(Row(" /Delay=nn ", " Set the speed (0 to 99) ", "   nn  "));
    add(Border(kBL, kTUp, kTUp, kBR));
    // The bottom border is followed by an empty line: two line feeds and one carriage return.
    text += "\n";
    add(" Space Bar      Go to next screen saver.");
    add(" +              Increase the speed.");
    add(" -              Decrease the speed.");
    text += "\n\r";
    return text;
}

} // namespace

std::string BannerText() { return machine::UnscrambleText(kBanner.data()); }

void EmptyKeyboardBuffer() {
    // Moving the head up to the tail makes the buffer count as empty; the stored keys are not
    // erased.
    Pc().PokeWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead,
                  Pc().PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardTail));
}

void ShowBanner() {
    machine::Console& console = Pc().Con();
    console.TextMode(kTextMode3);
    console.SetTextAttr(kPlainAttr);
    console.ClrScr();
    // Read after TextMode, so the mode tested is the one now in force; it decides both the bar's
    // colour and the segment written to below.
    const bool mono = Pc().PeekByte(machine::kBiosDataSegment, machine::kBdaVideoMode) ==
                      machine::kVideoModeMonoText;
    const uint8_t bar = mono ? kMonoBarAttr : kColourBarAttr;
    const uint16_t segment = mono ? machine::kMonoTextSegment : machine::kColourTextSegment;
    console.SetTextAttr(bar);
    // Colours the rest of the top line, which is the whole line because ClrScr left the cursor at
    // its start.
    console.ClrEol();
    // Straight into the character bytes of the top line; the attribute bytes keep the bar's.
    const std::string text = BannerText();
    for (size_t i = 0; i < text.size(); ++i) {
        // A text cell is two bytes, character first, so character i goes to offset 2 * i: the last
        // of the 72, i = 71, lands at 142.
        Pc().PokeByte(segment, static_cast<uint16_t>(2 * i), static_cast<uint8_t>(text[i]));
    }
    console.Write("\r\n\n");
    EmptyKeyboardBuffer();
}

void ShowUsage() {
    ShowBanner();
    // ShowBanner leaves the bar's attribute set, which would otherwise colour the table too.
    Pc().Con().SetTextAttr(kPlainAttr);
    Pc().Con().Write(UsageText());
    Pc().Exit(0);
}

void FailGraphics(int code) {
    ShowBanner();
    Pc().Con().Printf("Graphics error: %s\n", gfx::grapherrormsg(code));
    Pc().Exit(1);
}

} // namespace saver
