// The menu program from its start: the first screen, the MenuToken argument, the usage
// argument, the keyboard selection, the keys of the main loop that work so far, and Alt+X.
#include <gtest/gtest.h>

#include <map>

#include "menu_program.h"

namespace {

using shell_test::MenuProgramTest;

constexpr char kFirstScreen[] =
    "╔══════════════════════════════════════════════════════════════════════════════╗\n"
    "║                              Welcome to Ombrelin                             ║\n"
    "║  ╔════════════════════════════════════════════════════╗  ╔════════════════╗  ║\n"
    "║  ║ If you are not familiar with Ombrelin,             ║  ║ Configure      ║  ║\n"
    "║  ║ press «F1» key to get some help.                   ║  ║ DOS shell      ║  ║\n"
    "║  ║ Thanks for using Ombrelin.                         ║  ║ Help           ║  ║\n"
    "║  ║ Friday, October 4, 1991.                           ║  ║ Quit           ║  ║\n"
    "║  ╚════════════════════════════════════════════════════╝  ╚════════════════╝  ║\n"
    "║──────────────────────────────────────────────────────────────────────────────║\n"
    "║                                                                              ║\n"
    "║  A)                    ▄   H)                    ▄   O)                    ▄ ║\n"
    "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║\n"
    "║  B)                    ▄   I)                    ▄   P)                    ▄ ║\n"
    "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║\n"
    "║  C)                    ▄   J)                    ▄   Q)                    ▄ ║\n"
    "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║\n"
    "║  D)                    ▄   K)                    ▄   R)                    ▄ ║\n"
    "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║\n"
    "║  E)                    ▄   L)                    ▄   S)                    ▄ ║\n"
    "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║\n"
    "║  F)                    ▄   M)                    ▄   T)                    ▄ ║\n"
    "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║\n"
    "║  G)                    ▄   N)                    ▄   U)                    ▄ ║\n"
    "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║\n"
    "╚══════════════════════════════════════════════════════════════════════════════╝";

// The colours of the default Color set.
const std::map<uint8_t, char> kLegend = {
    {0x71, 'f'}, // frame and title bar
    {0x7F, 'b'}, // body, box frames, message lines
    {0x70, 't'}, // panel labels
    {0x74, 'h'}, // their hotkey letters
    {0x78, 's'}, // separator and command shadows
    {0x1F, 'c'}, // commands
    {0x4F, 'm'}, // the selected command
};

constexpr char kRow2Colours[] =
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff";
constexpr char kRow4Colours[] =
    "fbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbhttttttttbbbbbbbbbf";
constexpr char kRow6Colours[] =
    "fbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbhtttbbbbbbbbbbbbbbf";
constexpr char kRow9Colours[] =
    "fssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssf";
constexpr char kCommandRowColours[] =
    "fbcccccccccccccccccccccccsbbcccccccccccccccccccccccsbbcccccccccccccccccccccccsbf";
constexpr char kShadowRowColours[] =
    "fbbsssssssssssssssssssssssbbbsssssssssssssssssssssssbbbsssssssssssssssssssssssbf";

TEST_F(MenuProgramTest, AFirstStartInAnEmptyDirectoryShowsTheWelcomeMenuAndWritesNothing) {
    StartAtMenu();
    EXPECT_EQ(harness.Picture(1, 25), kFirstScreen);
    EXPECT_EQ(harness.AttrPicture(2, 2, 1, 80, kLegend), kRow2Colours);
    EXPECT_EQ(harness.AttrPicture(4, 4, 1, 80, kLegend), kRow4Colours);
    EXPECT_EQ(harness.AttrPicture(6, 6, 1, 80, kLegend), kRow6Colours);
    EXPECT_EQ(harness.AttrPicture(9, 9, 1, 80, kLegend), kRow9Colours);
    EXPECT_EQ(harness.AttrPicture(11, 11, 1, 80, kLegend), kCommandRowColours);
    EXPECT_EQ(harness.AttrPicture(24, 24, 1, 80, kLegend), kShadowRowColours);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Hidden);
    EXPECT_FALSE(harness.ReadProgramFile("GENERAL.DAT"));
    EXPECT_FALSE(harness.ReadProgramFile("MENU0000.DAT"));
    EXPECT_FALSE(harness.ReadProgramFile("KESTRUN.BAT"));
    EXPECT_FALSE(harness.Ended());
}

TEST(MonochromeMenuTest, AMonochromeAdapterShowsTheMenuInTheLcdLook) {
    host::headless::HarnessOptions options = shell_test::MenuHarnessOptions();
    options.machine.monochrome = true;
    host::headless::Harness harness(options);
    harness.Start([] { shell::OmbrelinMain({"M:\\OMBRELIN.EXE"}); });
    harness.Advance(shell_test::kAboutBoxMs);
    // The same screen, with the LCD look's brackets around the commands.
    const std::string first_screen = kFirstScreen;
    EXPECT_EQ(harness.Picture(1, 10), first_screen.substr(0, first_screen.find("\n║  A)")));
    EXPECT_EQ(harness.Row(11),
              "║ [A)                   ]▄  [H)                   ]▄  [O)                   ]▄ ║");
    EXPECT_EQ(harness.Attr(1, 1), 0x7F);  // frame
    EXPECT_EQ(harness.Attr(40, 2), 0x70); // title bar
    EXPECT_EQ(harness.Attr(62, 4), 0x7F); // panel hotkey letter
    EXPECT_EQ(harness.Attr(4, 11), 0x70); // command
}

// A menu file holding only its header and a title: the rest of the block keeps the defaults.
std::string MenuFileTitled(const std::string& title) {
    std::string bytes("\x81\x84\x1E\x00", 4);
    bytes += title;
    bytes += '\0';
    return bytes;
}

TEST_F(MenuProgramTest, TheTokenArgumentNamesTheMenuToShow) {
    struct Case {
        std::vector<std::string> arguments;
        const char* title;
    };
    const Case cases[] = {
        {{"h39c2cb"}, "Main menu"},
        {{"H39C2CB"}, "Main menu"},
        {{"0"}, "Main menu"},                   // no valid MenuId: a first start at the main menu
        {{"nonsense"}, "Main menu"},            //
        {{"h39c2d9"}, "Sub-menu A"},            // A000
        {{"h39c2d9", "h39c2cb"}, "Sub-menu A"}, // a second argument changes nothing
        {{"h39cedc"}, "Zero A"},                // the bytes of 0A00: read from MENU0A00.DAT
    };
    for (const Case& c : cases) {
        host::headless::Harness run(shell_test::MenuHarnessOptions());
        run.WriteProgramFile("MENU0000.DAT", MenuFileTitled("Main menu"));
        run.WriteProgramFile("MENUA000.DAT", MenuFileTitled("Sub-menu A"));
        run.WriteProgramFile("MENU0A00.DAT", MenuFileTitled("Zero A"));
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "M:\\OMBRELIN.EXE");
        run.Start([arguments] { shell::OmbrelinMain(arguments); });
        EXPECT_NE(run.Row(2).find(c.title), std::string::npos)
            << c.arguments[0] << ": " << run.Row(2);
    }
}

TEST_F(MenuProgramTest, AUsageArgumentPrintsTheUsageAndTouchesNoFile) {
    harness.WriteProgramFile("MENU0000.DAT", "damaged");
    StartMenu({"/?"});
    EXPECT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 0);
    // Printed at the cursor in white, as text: the screen is neither taken nor cleared.
    const std::vector<host::headless::TextRun> printed = {
        {"\n\rTo run Ombrelin, type \"Menu\".\n\n\r", 0x0F}};
    EXPECT_EQ(harness.TeletypeRuns(), printed);
    EXPECT_EQ(harness.Presents(), 0);
    EXPECT_EQ(harness.ReadProgramFile("MENU0000.DAT"), "damaged");
    EXPECT_FALSE(harness.ReadProgramFile("GENERAL.DAT"));
    EXPECT_FALSE(harness.ReadProgramFile("KESTRUN.BAT"));
}

// The selection marker of command i: ► and ◄ at its two ends in the highlight colour.
bool Marked(const host::headless::Harness& harness, int i) {
    const int column = 3 + 26 * (i / 7);
    const int row = 11 + 2 * (i % 7);
    return harness.Char(column, row) == 0x10 && harness.Char(column + 22, row) == 0x11 &&
           harness.Attr(column + 1, row) == 0x4F;
}

// The one command marked, or -1.
int MarkedCommand(const host::headless::Harness& harness) {
    int marked = -1;
    for (int i = 0; i < 21; ++i) {
        if (Marked(harness, i)) {
            EXPECT_EQ(marked, -1) << "two commands marked";
            marked = i;
        }
    }
    return marked;
}

TEST_F(MenuProgramTest, CursorKeysMoveTheMarkerAndWrap) {
    struct Step {
        const char* key;
        int marked; // -1: no marker
    };
    const Step steps[] = {
        {"Down", 0},   // the first cursor key only shows the marker
        {"Down", 1},   // B
        {"Home", 0},   // A
        {"Up", 20},    // A wraps to U
        {"Down", 0},   // U wraps to A
        {"Left", 14},  // A - 7 wraps to O
        {"Up", 13},    // N
        {"Right", 20}, // U
        {"Up", 19},    // T
        {"Right", 5},  // T + 7 wraps to F
        {"PgUp", -1},  // any other key takes the marker away
        {"Right", 5},  // and the next cursor key shows it where it was
        {"F12", -1},   // a redraw starts again at A with no marker
        {"Left", 0},   //
    };
    StartAtMenu();
    for (const Step& step : steps) {
        harness.TypeKey(step.key);
        EXPECT_EQ(MarkedCommand(harness), step.marked) << "after " << step.key;
    }
}

TEST_F(MenuProgramTest, EnterOnAMarkedButtonPlaysThePressAndTakesTheMarkerAway) {
    StartAtMenu();
    harness.TypeKey("Enter"); // no marker: nothing
    EXPECT_TRUE(harness.Tones().empty());
    harness.TypeKey("Down");
    harness.TypeKey("Down");
    harness.TypeKey("Enter");
    EXPECT_EQ(MarkedCommand(harness), -1);
    EXPECT_EQ(harness.Tones().size(), 4u);           // sound effect 1: four tones
    EXPECT_EQ(harness.Picture(1, 25), kFirstScreen); // B stands up again
}

TEST_F(MenuProgramTest, AMousePressTakesTheMarkerAway) {
    StartAtMenu();
    harness.TypeKey("Down");
    ASSERT_EQ(MarkedCommand(harness), 0);
    harness.MoveMouse(40, 10);
    harness.PressMouse();
    EXPECT_EQ(MarkedCommand(harness), -1);
    harness.ReleaseMouse();
}

TEST_F(MenuProgramTest, ShiftF10BlanksTheScreenUntilAKeyIsPressed) {
    StartAtMenu();
    harness.TypeKey("Shift+F10");
    EXPECT_EQ(harness.Picture(1, 25), std::string(24, '\n'));
    harness.MoveMouse(10, 10);
    harness.Click(10, 10);
    harness.Advance(5000);
    EXPECT_EQ(harness.Picture(1, 25), std::string(24, '\n'));
    harness.TypeKey("x");
    EXPECT_EQ(harness.Picture(1, 25), kFirstScreen);
}

TEST_F(MenuProgramTest, AltXLeavesWithTheFarewellBatchFileAndTheBanner) {
    StartAtMenu();
    harness.TypeKey("Alt+X");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 0);
    EXPECT_EQ(harness.ReadProgramFile("KESTRUN.BAT"), "@Echo Thanks for using Ombrelin.");
    EXPECT_NE(harness.Row(1).find("Ombrelin"), std::string::npos);
    EXPECT_EQ(harness.Attr(80, 1), 0x1F);
    EXPECT_EQ(harness.Picture(2, 25), std::string(23, '\n'));
    EXPECT_EQ(harness.Cursor().column, 1);
    EXPECT_EQ(harness.Cursor().row, 3);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Underline);
}

TEST_F(MenuProgramTest, AltXDoesNothingAtProtectionHigh) {
    std::string general("\x41\x42\x0F\x00", 4);
    general.resize(146, '\0');
    general[4 + 139] = 2; // protectionLevel
    harness.WriteProgramFile("GENERAL.DAT", general);
    StartAtMenu();
    harness.TypeKey("Alt+X");
    EXPECT_FALSE(harness.Ended());
    EXPECT_FALSE(harness.ReadProgramFile("KESTRUN.BAT"));
}

} // namespace
