// Unifont's .hex glyphs: both widths read with their leftmost pixel first, every malformed line
// skipped on its own (the good ones around it kept), and files that cannot be a font refused
// with a reason that names them.
#include "host/window/unifont_hex.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace host::window {
namespace {

// 8 wide: row 0 is 0x81 (the first and last pixels), the others empty.
constexpr std::string_view kNarrow = "81000000000000000000000000000000";
// 16 wide: row 0 is 0x8001, row 15 is 0x4002 (the second and the fifteenth pixels).
constexpr std::string_view kWide =
    "8001000000000000000000000000000000000000000000000000000000004002";

// The code point is passed as text, not as a number, so that the tests can also build lines with a
// malformed one.
std::string Line(std::string_view code, std::string_view bitmap) {
    return std::string(code) + ":" + std::string(bitmap) + "\n";
}

TEST(UnifontHexTest, ReadsBothWidthsLeftmostPixelFirst) {
    // A glyph has 16 rows: 32 hex digits make it 8 pixels wide, 64 make it 16. The code point's
    // digits may be in lower case.
    const std::string text = Line("0041", kNarrow) + Line("4e2d", kWide);
    std::string error;
    const std::optional<HexFont> font = ParseUnifontHex(text, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->GlyphCount(), 2);
    EXPECT_EQ(font->SkippedLines(), 0);
    const int a = font->Find(U'A');
    const int zhong = font->Find(U'\u4E2D');
    // Find gives -1 for a missing glyph, which must not go on to Width or RowBits as an index.
    ASSERT_GE(a, 0);
    ASSERT_GE(zhong, 0);
    EXPECT_EQ(font->Width(a), 8);
    EXPECT_EQ(font->Width(zhong), 16);
    // A narrow row sits in the low eight bits: its leftmost pixel is bit 7, where a wide row's is
    // bit 15.
    EXPECT_EQ(font->RowBits(a, 0), 0b1000'0001);
    EXPECT_EQ(font->RowBits(a, 1), 0);
    EXPECT_EQ(font->RowBits(zhong, 0), 0x8001);
    EXPECT_EQ(font->RowBits(zhong, 15), 0b0100'0000'0000'0010);
    EXPECT_EQ(font->Find(U'B'), -1);
    EXPECT_EQ(font->Find(U'\U0001F600'), -1);
}

// Each bad line is skipped and counted; the good line after it is still read.
TEST(UnifontHexTest, EachMalformedLineIsSkippedAndTheRestKept) {
    // The glyph for A is all zeros, so if the all-F duplicate below replaced it, row 0 would show
    // it.
    const std::string narrow(32, '0');
    // The colon and sign cases drop one digit to keep the bitmap at 32 characters, so its length
    // alone cannot give them away. The NUL case passes its length of 4, since a plain C string
    // would end at the NUL, and its literal is split so that the 2 is not read as part of the
    // octal escape.
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"one digit too many", Line("0042", narrow + "0")},
        {"one digit too few", Line("0042", narrow.substr(1))},
        {"24 pixels wide", Line("0042", narrow + std::string(kWide))},
        {"a bad digit", Line("0042", "0000000000000000000000000000G000")},
        {"a bad digit in a code point", Line("00X2", narrow)},
        {"a short code point", Line("042", narrow)},
        {"a long code point", Line("0000042", narrow)},
        {"beyond the plane", Line("1F600", narrow)},
        {"the largest code point", Line("10FFFF", narrow)},
        {"no colon", "0042" + narrow + "\n"},
        {"two colons", Line("0042", ":" + narrow.substr(1))},
        {"a second glyph for A", Line("0041", std::string(32, 'F'))},
        {"a sign", Line("0042", "-" + narrow.substr(1))},
        {"spaces", Line(" 042", narrow)},
        {"NUL bytes", Line(std::string("00\0"
                                       "2",
                                       4),
                           narrow)},
    };
    for (const auto& test : cases) {
        // The bad line stands between two good ones: a parser that gave up would lose C, and one
        // that ran past the line's end would swallow it.
        const std::string text =
            Line("0041", narrow) + test.line + Line("0043", std::string(kWide));
        std::string error;
        const std::optional<HexFont> font = ParseUnifontHex(text, error);
        ASSERT_TRUE(font) << test.name << ": " << error;
        // Exactly one: a bad line must neither go uncounted nor be counted as several.
        EXPECT_EQ(font->SkippedLines(), 1) << test.name;
        EXPECT_EQ(font->GlyphCount(), 2) << test.name;
        EXPECT_EQ(font->Find(U'B'), -1) << test.name;
        EXPECT_EQ(font->RowBits(font->Find(U'A'), 0), 0) << test.name << ": the first glyph kept";
        EXPECT_EQ(font->Width(font->Find(U'C')), 16) << test.name;
    }
}

TEST(UnifontHexTest, LineEndingsAndBlankLinesAreNoDamage) {
    // Covers an empty line at the start, one holding only a carriage return, and CRLF after a
    // glyph. None of them may count as skipped.
    const std::string text = "\n0041:" + std::string(kNarrow) + "\r\n\r\n\n0043:" +
                             std::string(kWide); // the last line without its newline
    std::string error;
    const std::optional<HexFont> font = ParseUnifontHex(text, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->GlyphCount(), 2);
    EXPECT_EQ(font->SkippedLines(), 0);
}

// The oversized text is all newlines and so holds no glyph either; expecting "too large" for it
// requires that the size be reported ahead of the missing glyphs.
TEST(UnifontHexTest, TextThatIsNoFontIsRefused) {
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "no Unifont"},
        {"only bad lines", "hello\nworld\n", "no Unifont"},
        {"too large", std::string(kMaxHexBytes + 1, '\n'), "too large"},
    };
    for (const auto& test : cases) {
        std::string error;
        EXPECT_FALSE(ParseUnifontHex(test.text, error)) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
    }
}

// Googletest builds a new fixture object for each test, so each has its own directory object and
// no test relies on another's files.
class HexFileTest : public ::testing::Test {
protected:
    std::string WritePlain(const std::string& name, const std::string& text) const {
        std::string path = dir_ / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string WriteGzip(const std::string& name, const std::string& text) const {
        std::string path = dir_ / name;
        gzFile file = gzopen(path.c_str(), "wb");
        gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
        // Closing writes the remaining compressed data and the gzip trailer; until then the file
        // is incomplete.
        gzclose(file);
        return path;
    }
    test_support::TempDir dir_{"ombrelin-window-hex"};
};

TEST_F(HexFileTest, ReadsPlainAndGzippedFiles) {
    const std::string text = Line("4E2D", kWide);
    // The same text goes into both files, so the caller need not say which kind it has.
    for (const std::string& path : {WritePlain("font.hex", text), WriteGzip("font.hex.gz", text)}) {
        std::string error;
        const std::optional<HexFont> font = ReadUnifontHexFile(path, error);
        ASSERT_TRUE(font) << path << ": " << error;
        EXPECT_EQ(font->RowBits(font->Find(U'\u4E2D'), 0), 0x8001) << path;
    }
}

TEST_F(HexFileTest, BrokenFilesAreRefusedNamingTheFile) {
    std::string gzipped;
    {
        // Read back in binary as compressed bytes, so that the file can be cut below. Half of it
        // lacks the end of the stream and the trailer with its checksum.
        std::ifstream in(WriteGzip("whole.gz", Line("4E2D", kWide)), std::ios::binary);
        gzipped.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A long run of newlines compresses to a small fraction of its length, so the last file's size
    // on disk does not show that it exceeds the limit.
    const std::string paths[] = {
        dir_ / "missing.hex",
        WritePlain("cut.gz", gzipped.substr(0, gzipped.size() / 2)),
        WritePlain("nothing.hex", "not a font\n"),
        // A stream that inflates past the limit is stopped while it is read.
        WriteGzip("bomb.gz", std::string(kMaxHexBytes + 1, '\n')),
    };
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_FALSE(ReadUnifontHexFile(path, error)) << path;
        // The parser is given only text and cannot know the path, so the file reader has to put it
        // into the message, whichever step failed.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

} // namespace
} // namespace host::window
