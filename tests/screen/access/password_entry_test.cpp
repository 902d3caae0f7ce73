// The masked entry box: its layout for each prompt, the mask and the cursor as characters are
// typed, which keys are taken and how the entry ends, the typing sounds, help, a click outside,
// and the screen put back after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "access/password.h"
#include "access_session.h"
#include "ui/screen_cells.h"

namespace {

using access_test::Session;
using access_test::Stored;
using shell::PasswordRecord;

// Pairs the answer of one EnterPassword call with the record as that call left it, so a test can
// check the two together.
struct Entry {
    bool accepted = false;
    PasswordRecord record;
};

// A record the box must leave alone unless it accepts an entry.
const PasswordRecord kUntouched = {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}, shell::kPasswordGeneral};

// The default colour set: frame, the entry box's inner area, the mask, the shadow.
const std::map<uint8_t, char> kEntryLegend = {
    {0x4F, 'F'}, {0x71, 'i'}, {0x74, 'm'}, {0x08, 's'}, {0x1E, 'p'}};

// Opens one box after another at column 20, row 10, keeping each result.
void RepeatEntries(Session& session, std::vector<Entry>& entries, uint8_t prompt = 1) {
    // The program run here never returns by itself: as soon as one box ends, the next opens at the
    // same place. A test therefore finds a box open after the last key, and the number of entries
    // tells how many boxes have ended.
    session.Run([&entries, prompt](shell::MenuState&) {
        for (;;) {
            Entry entry;
            // Filled afresh for each box, so a refused entry can be compared with kUntouched
            // whatever an earlier box stored.
            entry.record = kUntouched;
            entry.accepted = access_control::EnterPassword(entry.record, prompt, 20, 10);
            // Reached only once EnterPassword has returned, which is why an empty vector means the
            // first box is still open.
            entries.push_back(entry);
        }
    });
}

TEST(PasswordEntryTest, TheBoxShowsThePromptAndASquarePerCharacter) {
    Session session;
    std::vector<Entry> entries;
    RepeatEntries(session, entries);
    session.Type("ab");
    EXPECT_EQ(session.harness.Picture(10, 14, 20, 60), "╔═══════════════════════════════════════╗\n"
                                                       "║                                       ║\n"
                                                       "║   Enter the password > ■■             ║\n"
                                                       "║                                       ║\n"
                                                       "╚═══════════════════════════════════════╝");
    // The area read is one row and two columns larger than the box, to take in the shadow. The
    // mask's colour covers all ten cells, columns 45 to 54, however few squares are shown, and the
    // frame's colour is two columns wide at each side.
    EXPECT_EQ(session.harness.AttrPicture(10, 15, 20, 62, kEntryLegend),
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF??\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFFss\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiimmmmmmmmmmiiiiFFss\n"
              "FFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFFss\n"
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss\n"
              "??sssssssssssssssssssssssssssssssssssssssss");
    // Picture shows a zero cell and a space alike, so the character itself is read. The two
    // squares fill columns 45 and 46, which makes 47 the first cell after them.
    EXPECT_EQ(session.harness.Char(47, 12), 0) << "the cells after the squares are blank";
    const auto cursor = session.harness.Cursor();
    EXPECT_EQ(cursor.column, 47);
    EXPECT_EQ(cursor.row, 12);
    EXPECT_EQ(cursor.style, machine::CursorStyle::Underline);
    EXPECT_TRUE(entries.empty());
}

TEST(PasswordEntryTest, EachPromptIsFollowedByTheMaskAndTheCursor) {
    const struct {
        uint8_t prompt;
        const char* row; // columns 24..55 with three characters typed
        // The prompt starts at column 24 and the mask follows it directly. The first two prompts
        // are 21 characters long, so three squares take columns 45 to 47 and the cursor stands at
        // 48; the third has 25 characters, which gives 24 + 25 + 3 = 52.
        int cursor_column;
    } cases[] = {
        {0, "Enter new password > ■■■", 48},
        {1, "Enter the password > ■■■", 48},
        {2, "Enter general password > ■■■", 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prompt));
        Session session;
        std::vector<Entry> entries;
        RepeatEntries(session, entries, c.prompt);
        session.Type("xyz");
        EXPECT_EQ(session.harness.Picture(12, 12, 24, 58), c.row);
        EXPECT_EQ(session.harness.Cursor().column, c.cursor_column);
    }
}

TEST(PasswordEntryTest, KeysAreTakenUpperCasedAndTheEntryEndsWithEnterOrEsc) {
    const struct {
        const char* keys;
        bool accepted;
        const char* stored; // what the record then holds, when accepted
    } cases[] = {
        {"secret<Enter>", true, "SECRET"},
        {"SeCrEt<Enter>", true, "SECRET"},
        {"se cret<Enter>", true, "SECRET"},          // a space is never taken
        {"se<200><127>cret<Enter>", true, "SECRET"}, // nor a code above 126
        {"se<Tab><Left><F10>cret<Enter>", true, "SECRET"},
        {"12345678901<Enter>", true, "1234567890"}, // an 11th character is not taken
        {"secrex<Backspace>t<Enter>", true, "SECRET"},
        {"<Backspace>!~<Enter>", true, "!~"},
        {"<Enter>", false, ""}, // an empty entry is refused like Esc
        {"secret<Esc>", false, ""},
        {"ab<Backspace><Backspace><Enter>", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Session session;
        std::vector<Entry> entries;
        RepeatEntries(session, entries);
        session.Type(c.keys);
        // Exactly one box has ended, and the one opened after it got no keys. The assertion also
        // keeps entries[0] from being read out of an empty vector.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].accepted, c.accepted);
        EXPECT_EQ(entries[0].record.text, c.accepted ? Stored(c.stored) : kUntouched.text);
        EXPECT_EQ(entries[0].record.kind, shell::kPasswordGeneral) << "the kind is not touched";
    }
}

TEST(PasswordEntryTest, TheMaskFollowsBackspaceAndStopsAtTen) {
    Session session;
    std::vector<Entry> entries;
    RepeatEntries(session, entries);
    // The steps build on each other in one box. After "abc" and a Backspace, "ab" is left; of the
    // twelve letters typed next, c to j fill the ten places and k to n are dropped. Two more
    // Backspaces leave "abcdefgh", which Enter then stores in upper case.
    const struct {
        const char* keys;
        const char* mask; // columns 45..54
    } steps[] = {
        {"", ""},
        {"abc", "■■■"},
        {"<Backspace>", "■■"},
        {"cdefghijklmn", "■■■■■■■■■■"},
        {"<Backspace><Backspace>", "■■■■■■■■"},
    };
    for (const auto& step : steps) {
        session.Type(step.keys);
        EXPECT_EQ(session.harness.Picture(12, 12, 45, 54), step.mask) << step.keys;
    }
    session.Type("<Enter>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].record.text, Stored("ABCDEFGH"));
}

TEST(PasswordEntryTest, F1OpensHelpTopic49AndTheTypingGoesOn) {
    Session session;
    std::vector<Entry> entries;
    RepeatEntries(session, entries);
    session.Type("ab<F1>c");
    // The session notes the topic asked for, and the box keeps "ab", so the "c" typed after the
    // help key joins the same entry.
    EXPECT_EQ(session.help_topics, std::vector<uint8_t>{49});
    EXPECT_TRUE(entries.empty());
    session.Type("<Enter>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].record.text, Stored("ABC"));
}

TEST(PasswordEntryTest, AClickOutsideTheBoxIsEscAndAClickInsideIsNothing) {
    Session session;
    std::vector<Entry> entries;
    RepeatEntries(session, entries);
    session.Type("abc");
    session.harness.Click(30, 12);
    session.harness.Click(21, 10); // the frame is inside
    EXPECT_TRUE(entries.empty());
    // The box ends at column 60, so column 62 lies in the shadow's second column.
    session.harness.Click(62, 12); // the shadow is outside
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].accepted);
    EXPECT_EQ(entries[0].record.text, kUntouched.text);
}

TEST(PasswordEntryTest, TheScreenUnderTheBoxComesBackAndTheCursorIsHidden) {
    Session session;
    std::vector<bool> results;
    session.Run([&results](shell::MenuState&) {
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // Neighbouring cells get different letters, so a screen put back one row or column
                // off would not match. Column 20 of row 10 gives 30 % 26 = 4, an "e".
                const auto ch = static_cast<uint8_t>('a' + (column + row) % 26);
                // The high byte is the attribute, 0x1E, which the legend shows as "p"; the low
                // byte is the character.
                ui::VideoPokeCell(ui::CellOffset(column, row), static_cast<uint16_t>(0x1E00 | ch));
            }
        }
        PasswordRecord record;
        results.push_back(access_control::EnterPassword(record, 0, 20, 10));
        // No further box follows this one, so the screen below is read with nothing covering it.
        results.push_back(access_control::EnterPassword(record, 0, 20, 10));
    });
    session.Type("secret<Enter>abc<Esc>");
    ASSERT_EQ(results, (std::vector<bool>{true, false}));
    std::string expected;
    // These rows and columns span the box together with its shadow, since both must be undone.
    for (int row = 10; row <= 15; ++row) {
        for (int column = 20; column <= 62; ++column) {
            expected += static_cast<char>('a' + (column + row) % 26);
        }
        expected += row < 15 ? "\n" : "";
    }
    EXPECT_EQ(session.harness.Picture(10, 15, 20, 62), expected);
    EXPECT_EQ(session.harness.AttrPicture(10, 15, 20, 62, kEntryLegend),
              std::string(43, 'p') + "\n" + std::string(43, 'p') + "\n" + std::string(43, 'p') +
                  "\n" + std::string(43, 'p') + "\n" + std::string(43, 'p') + "\n" +
                  std::string(43, 'p'));
    EXPECT_EQ(session.harness.Cursor().style, machine::CursorStyle::Hidden);
}

struct Tone {
    uint32_t hz;
    uint64_t ms;
    // EXPECT_EQ on vectors of tones needs this comparison.
    bool operator==(const Tone&) const = default;
};

// GoogleTest finds this function by its name and argument type, and uses it to print tones when a
// comparison fails.
void PrintTo(const Tone& tone, std::ostream* out) { *out << tone.hz << " Hz " << tone.ms << " ms"; }

// Leaves out the first `from` tones, so a caller that counted them beforehand gets just the new
// ones. Durations are cut to whole milliseconds.
std::vector<Tone> TonesOf(const host::headless::Harness& harness, size_t from = 0) {
    std::vector<Tone> tones;
    const auto records = harness.Tones();
    for (size_t i = from; i < records.size(); ++i) {
        tones.push_back({records[i].hz, records[i].duration_ns / 1'000'000});
    }
    return tones;
}

TEST(PasswordEntryTest, WithSoundThePromptTicksPerLetterAndEveryKeyClicks) {
    Session session(true);
    std::vector<Entry> entries;
    RepeatEntries(session, entries, 0);
    // The first prompt has already been written out before any key is typed, one tick for each of
    // its 21 characters, spaces included.
    const auto prompt = session.harness.Tones();
    ASSERT_EQ(prompt.size(), std::string_view("Enter new password > ").size());
    for (size_t i = 0; i < prompt.size(); ++i) {
        EXPECT_EQ(prompt[i].hz, 7500u);
        EXPECT_EQ(prompt[i].duration_ns, 5'000'000u);
        if (i > 0) {
            // Measured from start to start: 5 ms of tone and 40 ms of silence.
            EXPECT_EQ(prompt[i].start_ns - prompt[i - 1].start_ns, 45'000'000u) << "a 40 ms pause";
        }
    }
    const std::vector<Tone> click = {{200, 20}, {600, 20}};
    // The space and Down change nothing in the entry but click all the same. Esc has to come last
    // because it ends the box.
    for (const char* key : {"a", " ", "<Backspace>", "<F1>", "<Down>", "<Esc>"}) {
        const size_t before = session.harness.Tones().size();
        session.Type(key);
        auto tones = TonesOf(session.harness, before);
        if (std::string_view(key) == "<Esc>") {
            // Typing Esc also lets the loop open another box, whose ticks are recorded in the same
            // stretch; only the two tones of the click are kept.
            tones.resize(2); // the next box's prompt follows
        }
        EXPECT_EQ(tones, click) << key;
    }
    EXPECT_EQ(entries.size(), 1u);
}

TEST(PasswordEntryTest, WithoutSoundThePromptShowsAtOnceAndKeysAreSilent) {
    Session session;
    std::vector<Entry> entries;
    RepeatEntries(session, entries, 0);
    session.Type("abc<Enter>");
    EXPECT_TRUE(session.harness.Tones().empty());
    // The harness clock has not moved, although Enter has by now opened a second box and its
    // prompt has been written too.
    EXPECT_EQ(session.harness.NowMs(), 0u) << "no pause between the prompt's letters";
}

} // namespace
