// The idle timer and the screen savers in the menu program: when the idle start comes, F10, the
// keys and clicks that end a saver and never reach the menu, the Ascii and String savers on the
// screen, the program savers through the command interpreter and their fallback, the start
// password after a saver, a saver from inside a dialog, and no saver without memory for the
// screen's copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "access/password.h"
#include "machine/bios.h"
#include "menu_model/menu_token.h"
#include "menu_model/saver_settings.h"
#include "menu_program.h"
#include "screen_saver/screen_saver.h"
#include "shell_fixture.h"
#include "support/clock_ticks.h"
#include "support/menu_files.h"
#include "support/passwords.h"
#include "ui/screen_cells.h"

namespace {

using host::headless::Harness;
using shell_test::MenuProgramTest;
using shell_test::ScopedComspec;

// Everything the user sees: the characters, each cell's colour in hex, and the cursor.
std::string Shot(const Harness& harness) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The text, the colours and the cursor go into one string, so a single comparison shows
    // whether a saver put back everything it covered.
    std::string shot = harness.Picture(1, 25) + "\n";
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const uint8_t attr = harness.Attr(column, row);
            // The high half of the attribute is the background and the low half the foreground:
            // 0x1F is added as "1F".
            shot += kHex[attr >> 4];
            shot += kHex[attr & 0x0F];
        }
        shot += "\n";
    }
    const host::headless::CursorView cursor = harness.Cursor();
    return shot + "cursor " + std::to_string(cursor.column) + "," + std::to_string(cursor.row) +
           " style " + std::to_string(static_cast<int>(cursor.style));
}

bool BlankCell(const Harness& harness, int column, int row) {
    const uint8_t ch = harness.Char(column, row);
    // A space on a coloured background is not blank, since its colour would show.
    return (ch == 0 || ch == ' ') && harness.Attr(column, row) == 0;
}

// A black screen with nothing on it.
bool Black(const Harness& harness) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (!BlankCell(harness, column, row)) {
                return false;
            }
        }
    }
    return true;
}

// The Ascii saver's screen: characters in any foreground colour, all on black, and a good many
// of them.
bool AsciiScreen(const Harness& harness) {
    int drawn = 0;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // An attribute of 0x10 or more has a background other than black.
            if (harness.Attr(column, row) >= 0x10) {
                return false;
            }
            drawn += BlankCell(harness, column, row) ? 0 : 1;
        }
    }
    // The minimum keeps a plain black screen from passing as the Ascii saver.
    return drawn >= 20;
}

// The 1-based cell where `text` starts on the screen.
std::optional<std::pair<int, int>> Find(const Harness& harness, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        // The last start column still has room for the whole text: "List", four characters long,
        // can start no further right than column 77.
        for (int column = 1; column + static_cast<int>(text.size()) - 1 <= 80; ++column) {
            size_t i = 0;
            // The cast lets characters above 0x7F match where char is signed.
            while (i < text.size() && harness.Char(column + static_cast<int>(i), row) ==
                                          static_cast<uint8_t>(text[i])) {
                ++i;
            }
            if (i == text.size()) {
                return std::make_pair(column, row);
            }
        }
    }
    return std::nullopt;
}

// The delay is in idle minutes, and 0 leaves the saver to F10. The String saver takes the two
// texts as its titles, and the Custom DOS saver takes them as its location and its command. The
// texts are plain pointers, so they must stay valid until WriteFiles has copied them.
struct SaverSettings {
    uint8_t type = shell::kSaverBlank;
    uint8_t delay = 0;
    const char* text1 = "";
    const char* text2 = "";
};

class SaverMenuTest : public MenuProgramTest {
protected:
    test_support::FastPasswordHash fast_hash_;

    // GENERAL.DAT with these saver settings (and a start password "OPEN" when asked); the main
    // menu's command A, "List", runs `ls`.
    void WriteFiles(const SaverSettings& saver, bool startPassword = false) {
        harness.WriteProgramFile(
            "GENERAL.DAT", test_support::MakeGeneralFile([&](shell::MenuState& s) {
                s.general.saverType = saver.type;
                s.general.saverDelay = saver.delay;
                s.general.saverText1.Set(saver.text1);
                s.general.saverText2.Set(saver.text2);
                if (startPassword) {
                    // The password is stored in capitals and the tests type it in small letters,
                    // so they also rely on the case making no difference.
                    access_control::StorePassword("OPEN", s.general.startPassword.text);
                    s.general.startPassword.kind = shell::kPasswordSpecific;
                }
            }));
        harness.WriteProgramFile("MENU0000.DAT", test_support::MakeMenuFile([](auto& s) {
                                     test_support::SetCommand(s, 0, "List", "", "ls");
                                 }));
    }
    // The BIOS keeps the tick count low byte first, so the bytes are read from the highest down.
    // Bytes 88 08 00 00 (hex) give 0x0888, which is 2184.
    uint32_t Ticks() const {
        uint32_t ticks = 0;
        for (int i = 3; i >= 0; --i) {
            ticks =
                ticks << 8 | harness.BiosByte(static_cast<uint16_t>(machine::kBdaTickCount + i));
        }
        return ticks;
    }
    // Whether `prompt` is on the screen once the entry box has typed its prompt out.
    bool Asks(const char* prompt) {
        harness.Advance(2000);
        return harness.Picture(1, 25).find(prompt) != std::string::npos;
    }
    // Command A has no options, so running it leaves a batch file and ends the program. Either
    // sign counts as a run.
    bool Ran() const { return harness.Ended() || harness.ReadProgramFile("KESTRUN.BAT"); }
};

// Two minutes at about 18.2 ticks a second make 2 x 60 x 18.2 = 2184 ticks. The saver must still
// be absent at exactly 2184 and be there at 2185.
TEST_F(SaverMenuTest, TwoIdleMinutesStartTheSaverAfterMoreThan2184Ticks) {
    WriteFiles({shell::kSaverBlank, 2});
    StartAtMenu();
    harness.TypeKey("F12"); // a key read: the idle time starts now
    const uint32_t start = Ticks();
    const std::string menu = Shot(harness);
    // A tick lasts about 54.925 ms, so this jumps to 119756 ms, some 200 ms before the limit. From
    // there the loops go one millisecond at a time, so that each check falls right at the start of
    // its tick.
    harness.Advance(2184 * 54925 / 1000 - 200);
    while (Ticks() - start < 2184) {
        harness.Advance(1);
    }
    EXPECT_EQ(Shot(harness), menu);
    while (Ticks() - start < 2185) {
        harness.Advance(1);
    }
    EXPECT_TRUE(Black(harness));
    harness.TypeKey("Space");
    EXPECT_EQ(Shot(harness), menu);
}

// An idle screen of the menu: the key that opens it and text it shows.
struct IdleScreen {
    const char* name;
    const char* key;
    const char* shows;
};

class IdleScreenTest : public SaverMenuTest, public ::testing::WithParamInterface<IdleScreen> {
protected:
    void Open() {
        StartAtMenu();
        harness.TypeKey(GetParam().key);
        ASSERT_NE(harness.Picture(1, 25).find(GetParam().shows), std::string::npos)
            << harness.Picture(1, 25);
        harness.MoveMouse(2, 2); // activity: the idle time starts now
    }
};

// The screen sleeps between passes until the saver's start (a wait lasts ten seconds at most),
// and the saver comes on the tick after its minute all the same, not a tick later: one advance
// goes past it, and the saver's screen was shown in that tick.
TEST_P(IdleScreenTest, SleepsUntilTheSaversStartWhichComesOnItsTick) {
    WriteFiles({shell::kSaverBlank, 1});
    Open();
    const uint32_t start = Ticks();
    const std::string screen = Shot(harness);
    const int waits = harness.Waits();
    harness.Advance(1092 * 54925 / 1000 - 100);
    EXPECT_LE(harness.Waits() - waits, 8);
    EXPECT_EQ(Shot(harness), screen);
    harness.Advance(300); // past tick 1095
    EXPECT_TRUE(Black(harness));
    EXPECT_EQ(test_support::LastFrameTick(harness) - start, 1093u);
}

TEST_P(IdleScreenTest, WithNoSaverSleepsUntilAKey) {
    WriteFiles({shell::kSaverBlank, 0});
    Open();
    const int waits = harness.Waits();
    harness.Advance(60'000);
    EXPECT_LE(harness.Waits() - waits, 7);
}

INSTANTIATE_TEST_SUITE_P(Screens, IdleScreenTest,
                         ::testing::Values(IdleScreen{"MainMenu", "F12", "List"},
                                           IdleScreen{"Dialog", "Alt+I", "Host path"},
                                           IdleScreen{"Help", "F1", " Help "}),
                         [](const auto& test) { return std::string(test.param.name); });

// The two flags say whether the screen should be black after the idle time and after F10.
struct StartCase {
    const char* name;
    SaverSettings saver;
    bool idle_starts;
    bool f10_starts;
};

class SaverStartTest : public SaverMenuTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SaverStartTest, TheIdleTimerAndF10StartTheChosenSaver) {
    WriteFiles(GetParam().saver);
    StartAtMenu();
    const std::string menu = Shot(harness);
    // Two and a half minutes, well past the two-minute delay of the cases that have one.
    harness.Advance(150'000);
    EXPECT_EQ(Black(harness), GetParam().idle_starts);
    // Where no saver is running, this key goes to the menu itself and must leave the screen as it
    // was. Where one is running, it ends the saver, so F10 is tried from the menu in each case.
    harness.TypeKey("Space");
    EXPECT_EQ(Shot(harness), menu);
    harness.TypeKey("F10");
    EXPECT_EQ(Black(harness), GetParam().f10_starts);
    harness.TypeKey("Space");
    EXPECT_EQ(Shot(harness), menu);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SaverStartTest,
    ::testing::Values(StartCase{"BlankAfterTwoMinutes", {shell::kSaverBlank, 2}, true, true},
                      StartCase{"DelayZeroOnlyByF10", {shell::kSaverBlank, 0}, false, true},
                      StartCase{"NoneNeverStarts", {shell::kSaverNone, 2}, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Command A is real and would run on this key, so a key passed on by mistake would show in Ran.
TEST_F(SaverMenuTest, TheKeyThatEndsTheSaverNeverReachesTheMenu) {
    WriteFiles({shell::kSaverAscii, 0});
    StartAtMenu();
    const std::string menu = Shot(harness);
    harness.TypeKey("F10");
    EXPECT_TRUE(AsciiScreen(harness)) << harness.Picture(1, 25);
    harness.TypeKey("a"); // would run command A
    EXPECT_EQ(Shot(harness), menu);
    EXPECT_TRUE(harness.Pointer().visible);
    // The extra second gives the menu time to act on a key that was still waiting in the queue.
    harness.Advance(1000);
    EXPECT_FALSE(Ran());
}

TEST_F(SaverMenuTest, AClickThatEndsTheSaverWaitsForItsReleaseAndNeverReachesTheMenu) {
    WriteFiles({shell::kSaverBlank, 0});
    StartAtMenu();
    const std::optional<std::pair<int, int>> list = Find(harness, "List");
    ASSERT_TRUE(list);
    // The pointer is put on the command before the saver starts, so the click that ends the saver
    // lands where it would run "List".
    harness.MoveMouse(list->first, list->second);
    const std::string menu = Shot(harness);
    harness.TypeKey("F10");
    ASSERT_TRUE(Black(harness));
    harness.PressMouse();
    // The menu's screen is back as soon as the button goes down, although the saver has yet to see
    // the release.
    EXPECT_EQ(Shot(harness), menu);
    harness.Advance(1000); // held: the saver waits
    harness.ReleaseMouse();
    harness.Advance(1000);
    EXPECT_FALSE(Ran());
    EXPECT_EQ(Shot(harness), menu);

    // The same click without a saver runs the command.
    harness.Click(list->first, list->second);
    harness.ReleaseMouse();
    EXPECT_TRUE(Ran());
}

// The String saver's titles: both, one under the other from the same column (1 or later), in
// one colour (foreground 1..15 on a different background) and nothing else on a black screen.
void ExpectTitles(const Harness& harness, const std::string& first, const std::string& second,
                  std::set<std::pair<int, int>>& places) {
    std::optional<std::pair<int, int>> corner;
    int coloured = 0;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (harness.Attr(column, row) != 0) {
                // The scan goes row by row from the left, and value_or keeps the first hit, so the
                // corner is the first cell of the upper title.
                corner = corner.value_or(std::make_pair(column, row));
                ++coloured;
            }
        }
    }
    // A failed ASSERT leaves only this helper. The calling test goes on with its next pass.
    ASSERT_TRUE(corner) << harness.Picture(1, 25);
    const auto [column, row] = *corner;
    places.insert(*corner);
    EXPECT_GE(column, 1);
    // The longer title must end by column 80: with 11 characters it can start at column 70 at the
    // latest.
    EXPECT_LE(column + static_cast<int>(std::max(first.size(), second.size())) - 1, 80);
    // Row 24 is the lowest for the first title, since the second one needs the row below.
    EXPECT_LE(row, 24);
    // The picture runs to column 80 but the expected text has no padding, because Picture leaves
    // out blanks at the end of a row.
    EXPECT_EQ(harness.Picture(row, row + 1, column, 80), first + "\n" + second);
    // Spaces inside a title are coloured too, so "Ombrelin" and "idle screen" make 8 + 11 = 19
    // cells. A higher count would mean that something else, such as the previous pass's titles, is
    // still on the screen.
    EXPECT_EQ(coloured, static_cast<int>(first.size() + second.size())) << harness.Picture(1, 25);
    const uint8_t colour = harness.Attr(column, row);
    EXPECT_GE(colour & 0x0F, 1);
    // Below 0x80 the background is one of the colours 0 to 7.
    EXPECT_LT(colour, 0x80);
    EXPECT_NE(colour >> 4, colour & 0x0F);
    EXPECT_EQ(harness.Attr(column, row + 1), colour);
}

TEST_F(SaverMenuTest, TheStringSaverShowsBothTitlesForAWhileEachAtANewPlace) {
    const std::string first = "Ombrelin";
    const std::string second = "idle screen";
    WriteFiles({shell::kSaverString, 0, first.c_str(), second.c_str()});
    StartAtMenu();
    const std::string menu = Shot(harness);
    harness.TypeKey("F10");
    std::set<std::pair<int, int>> places;
    for (int pass = 0; pass < 12; ++pass) {
        ExpectTitles(harness, first, second, places);
        harness.Advance(700);
    }
    // The places are random enough to repeat, so the test asks for more than six different ones in
    // twelve looks, not for twelve.
    EXPECT_GT(places.size(), 6U);
    harness.TypeKey("Space");
    harness.Advance(700); // the titles stay up until their time is over
    EXPECT_EQ(Shot(harness), menu);
}

struct BlackCase {
    const char* name;
    SaverSettings saver;
};

class BlackSaverTest : public SaverMenuTest, public ::testing::WithParamInterface<BlackCase> {};

// These settings give a black screen without starting the interpreter and without the change to
// the Ascii saver that a failed program saver brings.
TEST_P(BlackSaverTest, DrawsNothingUntilAKey) {
    WriteFiles(GetParam().saver);
    StartAtMenu();
    const std::string menu = Shot(harness);
    harness.TypeKey("F10");
    harness.Advance(3000);
    EXPECT_TRUE(Black(harness)) << harness.Picture(1, 25);
    EXPECT_TRUE(harness.Children().empty());
    harness.TypeKey("Space");
    // The String saver ends only when its current pass is over, even with no titles to show, so
    // the menu gets time to come back.
    harness.Advance(700);
    EXPECT_EQ(Shot(harness), menu);
}

INSTANTIATE_TEST_SUITE_P(
    Savers, BlackSaverTest,
    ::testing::Values(BlackCase{"BlankScreen", {shell::kSaverBlank, 0}},
                      BlackCase{"StringWithoutTitles", {shell::kSaverString, 0}},
                      BlackCase{"CustomDosWithoutCommand", {shell::kSaverCustomDos, 0, "D:\\"}},
                      // A damaged GENERAL.DAT: a kind past Custom DOS runs no command.
                      BlackCase{"KindThatNamesNoSaver", {13, 0, "D:\\", "my-saver --fast"}}),
    [](const auto& test) { return std::string(test.param.name); });

// "true" succeeds at once, so the menu is already back after F10 and no key is needed. A
// successful run must not be followed by the Ascii saver.
TEST_F(SaverMenuTest, AGraphicSaverRunsVelsorInTheProgramDirectoryAndNothingFollows) {
    ScopedComspec comspec("true");
    WriteFiles({shell::kSaverGraphicDemo1 + 2, 0}); // GraphicDemo3
    StartAtMenu();
    const std::string menu = Shot(harness);
    harness.TypeKey("F10");
    ASSERT_EQ(harness.Children().size(), 1U);
    const machine::ChildProcess child = harness.Children()[0];
    EXPECT_EQ(child.program, "true");
    EXPECT_EQ(child.args, (std::vector<std::string>{"/C", "velsor /3"}));
    // Slashes at the end are cut from both paths, so "/tmp/x/" and "/tmp/x" count as the same
    // directory.
    EXPECT_EQ(
        child.directory.substr(0, child.directory.find_last_not_of('/') + 1),
        harness.ProgramDirectory().substr(0, harness.ProgramDirectory().find_last_not_of('/') + 1));
    EXPECT_EQ(Shot(harness), menu);
}

struct InterpreterCase {
    const char* name;
    const char* comspec; // nothing: COMSPEC is not set
};

class FailingInterpreterTest : public SaverMenuTest,
                               public ::testing::WithParamInterface<InterpreterCase> {};

// A program saver needs the interpreter to start and to return success. The three cases break this
// in turn: a failing status, a program that cannot be started, and no COMSPEC at all.
TEST_P(FailingInterpreterTest, TheAsciiSaverTakesOver) {
    ScopedComspec comspec(GetParam().comspec);
    WriteFiles({shell::kSaverKaleidoscope, 0});
    StartAtMenu();
    const std::string menu = Shot(harness);
    harness.TypeKey("F10");
    EXPECT_TRUE(AsciiScreen(harness)) << harness.Picture(1, 25);
    harness.TypeKey("Space");
    EXPECT_EQ(Shot(harness), menu);
}

INSTANTIATE_TEST_SUITE_P(Interpreters, FailingInterpreterTest,
                         ::testing::Values(InterpreterCase{"FailingStatus", "false"},
                                           InterpreterCase{"MissingProgram", "no-such-program"},
                                           InterpreterCase{"NoComspec", nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

// A Shift+Enter shell before the saver and another after it record the menu's directory. The
// saver's own directory must differ from it, and the two shells must agree.
TEST_F(SaverMenuTest, ACustomSaverRunsInItsLocationAndTheMenuKeepsItsOwnDirectory) {
    ScopedComspec comspec("true");
    WriteFiles({shell::kSaverCustomDos, 0, "D:\\", "my-saver --fast"});
    StartAtMenu();
    const machine::KeyEvent shift_enter{13, 0x1C, 0x01}; // a shell where the menu stands
    harness.TypeKey(shift_enter);
    harness.TypeKey("F10");
    harness.TypeKey(shift_enter);
    const std::vector<machine::ChildProcess> children = harness.Children();
    ASSERT_EQ(children.size(), 3U);
    EXPECT_EQ(children[1].args, (std::vector<std::string>{"/C", "my-saver --fast"}));
    EXPECT_NE(children[1].directory, children[0].directory);
    EXPECT_EQ(children[2].directory, children[0].directory);
}

TEST_F(SaverMenuTest, ALocationWithoutADriveLetterIsADirectoryOfTheCurrentDrive) {
    ScopedComspec comspec("true");
    // D: is a drive too: the location's first letter does not name one.
    std::filesystem::create_directory(harness.ProgramDirectory() + "/DATA");
    WriteFiles({shell::kSaverCustomDos, 0, "DATA", "my-saver"});
    StartAtMenu();
    harness.TypeKey("F10");
    ASSERT_EQ(harness.Children().size(), 1U);
    // Both paths are normalized, so that a different spelling of the same path, such as a doubled
    // slash, does not matter.
    EXPECT_EQ(std::filesystem::path(harness.Children()[0].directory).lexically_normal(),
              std::filesystem::path(harness.ProgramDirectory() + "/DATA").lexically_normal());
}

// A command like this one deletes files in whatever directory it runs in, so it must not start
// when its location cannot be entered. The Ascii saver takes over, as it does after a failing
// interpreter.
TEST_F(SaverMenuTest, ACustomSaverWhoseLocationIsMissingIsNotRunAnywhereElse) {
    ScopedComspec comspec("true");
    WriteFiles({shell::kSaverCustomDos, 0, "D:\\NO SUCH DIR", "rm -f *.tmp"});
    StartAtMenu();
    harness.TypeKey("F10");
    EXPECT_TRUE(harness.Children().empty());
    EXPECT_TRUE(AsciiScreen(harness));
}

// The password is first asked for at the start and then again each time a key interrupts the
// saver. Esc at that second box does not open the menu but returns to the black screen.
TEST_F(SaverMenuTest, AfterAFirstStartTheSaverComesBackUntilTheStartPasswordIsGiven) {
    WriteFiles({shell::kSaverBlank, 1}, true);
    StartAtMenu();
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeText("open");
    harness.TypeKey("Enter");
    const std::string menu = Shot(harness);

    harness.TypeKey("F10");
    ASSERT_TRUE(Black(harness));
    // This key only interrupts the saver. It does not become the first character of the password.
    harness.TypeKey("x");
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeKey("Esc");
    EXPECT_TRUE(Black(harness)) << harness.Picture(1, 25);
    harness.TypeKey("x");
    ASSERT_TRUE(Asks("Enter the password >"));
    // Idle at the password box past the idle limit: no saver starts inside the saver.
    harness.Advance(70'000);
    EXPECT_TRUE(Asks("Enter the password >"));
    harness.TypeText("open");
    harness.TypeKey("Enter");
    EXPECT_EQ(Shot(harness), menu);
}

// The file holds a start password here too, but a run started with a menu token does not ask for
// it, either at the start or after the saver.
TEST_F(SaverMenuTest, ARestartedRunEndsTheSaverWithoutAQuestion) {
    WriteFiles({shell::kSaverBlank, 0}, true);
    StartMenu({shell::EncodeMenuToken("0000")});
    const std::string menu = Shot(harness);
    harness.TypeKey("F10");
    ASSERT_TRUE(Black(harness));
    harness.TypeKey("x");
    // As long as Asks waits for a prompt, so a password box would have been typed out by now and
    // would change the picture.
    harness.Advance(2000);
    EXPECT_EQ(Shot(harness), menu);
}

TEST_F(SaverMenuTest, TheSaverStartsInsideADialogAndTheDialogGoesOn) {
    WriteFiles({shell::kSaverBlank, 1});
    StartAtMenu();
    harness.TypeKey("Esc");
    ASSERT_NE(harness.Picture(1, 25).find("Do you really want to quit?"), std::string::npos);
    const std::string question = Shot(harness);
    // Just over the one-minute delay, while the question waits for its answer.
    harness.Advance(62'000);
    ASSERT_TRUE(Black(harness));
    harness.TypeKey("y"); // thrown away with the saver
    EXPECT_EQ(Shot(harness), question);
    harness.TypeKey("y");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ReadProgramFile("KESTRUN.BAT"), "@Echo Thanks for using Ombrelin.");
}

// A program whose far heap has a budget, so that it can be made to run short.
class SaverMemoryTest : public shell_test::ShellTest {
protected:
    // Options is static because it is called before the base class, and with it the harness, has
    // been built.
    SaverMemoryTest() : ShellTest(Options()) {}
    static host::headless::HarnessOptions Options() {
        host::headless::HarnessOptions options;
        // The budget must be set for this test, which works out from it how much memory to take
        // away.
        options.machine.far_heap_bytes = 1 << 20;
        return options;
    }
};

TEST_F(SaverMemoryTest, WithoutRoomForTheScreensCopyNoSaverRunsAndALaterOneRestoresAll) {
    bool refused_quietly = false;
    bool ran = false;
    Run([&](shell::MenuState& s) {
        s.general.saverType = shell::kSaverAscii;
        // The saver type was changed in the state after set-up, so it has to be applied before
        // RunSaver can use it.
        shell::ApplySaverSettings(s, s.general);
        machine::Console& con = machine::Pc().Con();
        con.GotoXY(1, 1);
        ui::PutHotText("A dialog", 0x1F);
        con.GotoXY(5, 3);
        con.SetCursorMode(machine::CursorMode::Solid);
        machine::FarHeap& heap = machine::Pc().Far();
        // A copy of the screen takes 80 x 25 x 2 = 4000 bytes, a character and an attribute for
        // each cell. This leaves 3999 free, one byte too few.
        const size_t taken = *heap.Budget() - heap.Used() - 3999;
        const bool short_of_room = heap.Reserve(taken);
        shell::RunSaver(s);
        // Read right after the refused call: the saver is not marked as busy, and the first cell
        // still holds the "A" of "A dialog".
        refused_quietly =
            short_of_room && shell::Sh().saver.SaverBusy == 0 && ui::VideoPeekByte(0) == 'A';
        heap.Release(taken);
        // With the memory given back, this call stays in the saver until a key comes. Run
        // therefore returns with the saver on the screen, and `ran` turns true only after the
        // Space below.
        shell::RunSaver(s);
        ran = true;
    });
    EXPECT_TRUE(refused_quietly);
    EXPECT_TRUE(AsciiScreen(harness));
    harness.TypeKey("Space");
    ASSERT_TRUE(ran);
    EXPECT_EQ(harness.Row(1), "A dialog");
    EXPECT_EQ(harness.Attr(1, 1), 0x1F);
    // The saver must also put back the cursor's position and its solid shape, which were set apart
    // from the text.
    EXPECT_EQ(harness.Cursor().column, 5);
    EXPECT_EQ(harness.Cursor().row, 3);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Block);
}

} // namespace
