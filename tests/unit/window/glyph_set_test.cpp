// Console fonts and the glyph for each character: damaged and truncated fonts are refused with a
// reason and never read past their end; the fallbacks go VGA font, then Unifont, with the block
// elements drawn as geometry and a box for a character neither font has.
#include "host/window/glyph_set.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/window/block_glyphs.h"
#include "host/window/psf_font.h"
#include "host/window/screen_painter.h"
#include "host/window/vga_palette.h"
#include "support/temp_dir.h"

namespace host::window {
namespace {

using Bytes = std::vector<uint8_t>;

void Append32(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// A PSF1 font of 256 8x4 glyphs; glyph g's rows are all g. With a table, glyph 'A' shows U+0041
// and U+0391 (and a combining sequence), glyph 1 shows U+263A, the rest nothing.
Bytes Psf1Font(bool with_table) {
    Bytes bytes{0x36, 0x04, static_cast<uint8_t>(with_table ? 0x02 : 0x00), 4};
    for (int glyph = 0; glyph < 256; ++glyph) {
        bytes.insert(bytes.end(), 4, static_cast<uint8_t>(glyph));
    }
    if (with_table) {
        for (int glyph = 0; glyph < 256; ++glyph) {
            auto put = [&](uint16_t value) {
                bytes.push_back(static_cast<uint8_t>(value));
                bytes.push_back(static_cast<uint8_t>(value >> 8));
            };
            if (glyph == 'A') {
                put(0x0041);
                put(0x0391);
                put(0xFFFE);
                put(0x0042); // a sequence: not a mapping of its own
                put(0x0301);
            } else if (glyph == 1) {
                put(0x263A);
            }
            put(0xFFFF);
        }
    }
    return bytes;
}

// A PSF2 font of `count` 12x3 glyphs (two bytes a row); glyph g's first row byte is g. Glyph 2
// shows U+00E9 and U+2603 (UTF-8), glyph 3 also claims U+00E9 (the first mapping stays).
Bytes Psf2Font(uint32_t count = 4, bool with_table = true) {
    Bytes bytes;
    Append32(bytes, 0x864AB572);
    Append32(bytes, 0);
    Append32(bytes, 32);
    Append32(bytes, with_table ? 1 : 0);
    Append32(bytes, count);
    Append32(bytes, 6);
    Append32(bytes, 3);
    Append32(bytes, 12);
    for (uint32_t glyph = 0; glyph < count; ++glyph) {
        for (int row = 0; row < 3; ++row) {
            bytes.push_back(static_cast<uint8_t>(glyph));
            bytes.push_back(0xF0);
        }
    }
    if (with_table) {
        for (uint32_t glyph = 0; glyph < count; ++glyph) {
            if (glyph == 2) {
                bytes.insert(bytes.end(), {0xC3, 0xA9, 0xE2, 0x98, 0x83, 0xFE, 0x65, 0xCC, 0x81});
            } else if (glyph == 3) {
                bytes.insert(bytes.end(), {0xC3, 0xA9});
            }
            bytes.push_back(0xFF);
        }
    }
    return bytes;
}

std::optional<PsfFont> Parse(const Bytes& bytes, std::string& error) {
    return ParsePsf(std::span<const uint8_t>(bytes.data(), bytes.size()), error);
}

TEST(PsfFontTest, ReadsBothVersionsWithTheirTables) {
    std::string error;
    const std::optional<PsfFont> v1 = Parse(Psf1Font(true), error);
    ASSERT_TRUE(v1) << error;
    EXPECT_EQ(v1->width, 8);
    EXPECT_EQ(v1->height, 4);
    EXPECT_EQ(v1->glyph_count, 256);
    EXPECT_EQ(v1->Find(U'A'), 'A');
    EXPECT_EQ(v1->Find(U'\u0391'), 'A');
    EXPECT_EQ(v1->Find(U'\u263A'), 1);
    EXPECT_EQ(v1->Find(U'B'), -1) << "a code point inside a sequence is no mapping";
    // Glyph 0x81 = 10000001: its first and last pixels.
    EXPECT_TRUE(v1->Pixel(0x81, 0, 2));
    EXPECT_FALSE(v1->Pixel(0x81, 1, 2));
    EXPECT_TRUE(v1->Pixel(0x81, 7, 2));

    const std::optional<PsfFont> v2 = Parse(Psf2Font(), error);
    ASSERT_TRUE(v2) << error;
    EXPECT_EQ(v2->width, 12);
    EXPECT_EQ(v2->height, 3);
    EXPECT_EQ(v2->Find(U'\u00E9'), 2);
    EXPECT_EQ(v2->Find(U'\u2603'), 2);
    EXPECT_EQ(v2->Find(U'e'), -1);
    // Glyph 2, row 0: 00000010 11110000 — pixel 6 and pixels 8..11.
    EXPECT_TRUE(v2->Pixel(2, 6, 0));
    EXPECT_FALSE(v2->Pixel(2, 7, 0));
    EXPECT_TRUE(v2->Pixel(2, 8, 0));
    EXPECT_TRUE(v2->Pixel(2, 11, 0));
}

TEST(PsfFontTest, AFontWithoutATableShowsAsciiAtItsOwnGlyphs) {
    std::string error;
    const std::optional<PsfFont> font = Parse(Psf1Font(false), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->Find(U'A'), 'A');
    EXPECT_EQ(font->Find(U'~'), '~');
    EXPECT_EQ(font->Find(U'\u263A'), -1);
    EXPECT_EQ(font->Find(U'\x01'), -1);
}

// Every prefix of a whole font is refused, with a reason: the table is part of the font.
TEST(PsfFontTest, EveryTruncationIsRefused) {
    for (const Bytes& whole : {Psf1Font(true), Psf1Font(false), Psf2Font()}) {
        for (size_t size = 0; size < whole.size(); ++size) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            std::string error;
            EXPECT_FALSE(Parse(cut, error)) << "prefix of " << size << " of " << whole.size();
            EXPECT_FALSE(error.empty()) << size;
        }
    }
}

TEST(PsfFontTest, DamagedHeadersAreRefusedWithTheirReason) {
    auto psf2_with = [](size_t at, uint32_t value) {
        Bytes bytes = Psf2Font();
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        }
        return bytes;
    };
    Bytes bad_utf8 = Psf2Font();
    bad_utf8[32 + 4 * 6] = 0xC3; // glyph 0's entry: a lead byte, then the separator
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"not a font", {'h', 'e', 'l', 'l', 'o'}, "not a PSF"},
        {"psf1 height 0", {0x36, 0x04, 0x00, 0x00}, "height"},
        {"psf2 glyphs 0", psf2_with(16, 0), "glyph count"},
        {"psf2 glyphs huge", psf2_with(16, 0x7FFFFFFF), "glyph count"},
        {"psf2 width 0", psf2_with(28, 0), "glyph size"},
        {"psf2 width huge", psf2_with(28, 0xFFFFFFFF), "glyph size"},
        {"psf2 height huge", psf2_with(24, 100000), "glyph size"},
        {"psf2 bytes per glyph wrong", psf2_with(20, 7), "does not match"},
        {"psf2 header too small", psf2_with(8, 8), "header is damaged"},
        {"psf2 header past the end", psf2_with(8, 0xFFFFFFF0), "header is damaged"},
        {"psf2 glyphs past the end", psf2_with(16, 4000), "cut short"},
        {"psf2 table damaged", bad_utf8, "damaged"},
    };
    for (const auto& test : cases) {
        std::string error;
        EXPECT_FALSE(Parse(test.bytes, error)) << test.name;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.name << ": " << error;
    }
}

class FontFileTest : public ::testing::Test {
protected:
    std::string WriteGzip(const std::string& name, const Bytes& bytes) const {
        const std::string path = dir_ / name;
        gzFile file = gzopen(path.c_str(), "wb");
        gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(file);
        return path;
    }
    std::string WritePlain(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string ReadAll(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    test_support::TempDir dir_{"ombrelin-window-font"};
};

TEST_F(FontFileTest, ReadsGzippedAndPlainFiles) {
    const Bytes font = Psf2Font();
    std::string error;
    const std::optional<PsfFont> gzipped = ReadPsfFile(WriteGzip("font.psf.gz", font), error);
    ASSERT_TRUE(gzipped) << error;
    EXPECT_EQ(gzipped->Find(U'\u2603'), 2);
    const std::optional<PsfFont> plain =
        ReadPsfFile(WritePlain("font.psf", std::string(font.begin(), font.end())), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->bitmaps, gzipped->bitmaps);
}

TEST_F(FontFileTest, BrokenFilesAreRefusedNamingTheFile) {
    const std::string whole = ReadAll(WriteGzip("whole.gz", Psf1Font(true)));
    const std::string paths[] = {
        dir_ / "missing.psf.gz",
        WritePlain("cut.gz", whole.substr(0, whole.size() / 2)),
        WritePlain("corrupt.gz", whole.substr(0, 12) + std::string(200, 'x')),
        WriteGzip("bomb.gz", Bytes(kMaxPsfBytes + 1, 0x36)),
    };
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_FALSE(ReadPsfFile(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// The fonts this machine installs (console-setup-linux and psf-unifont).
class InstalledFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        glyphs_ = GlyphSet::Load(FontFiles{}, error);
        ASSERT_TRUE(glyphs_) << error;
        ASSERT_EQ(glyphs_->FallbackProblem(), "");
    }
    std::optional<GlyphSet> glyphs_;
};

TEST_F(InstalledFontsTest, EachCharacterComesFromTheRightPlace) {
    const struct {
        char32_t ch;
        GlyphSource source;
    } cases[] = {
        {U'A', GlyphSource::Vga},
        {U'\u00E9', GlyphSource::Vga},        // é
        {U'\u2500', GlyphSource::VgaSymbols}, // box drawing: where the double lines are
        {U'\u2554', GlyphSource::VgaSymbols}, // ╔
        {U'\u263A', GlyphSource::VgaSymbols}, // the code page 437 symbols Uni2-VGA16 lacks
        {U'\u263B', GlyphSource::VgaSymbols},
        {U'\u2665', GlyphSource::VgaSymbols},
        {U'\u2663', GlyphSource::VgaSymbols},
        {U'\u2660', GlyphSource::VgaSymbols},
        {U'\u25D8', GlyphSource::VgaSymbols},
        {U'\u25CB', GlyphSource::VgaSymbols},
        {U'\u25D9', GlyphSource::VgaSymbols},
        {U'\u2642', GlyphSource::VgaSymbols},
        {U'\u2640', GlyphSource::VgaSymbols},
        {U'\u266A', GlyphSource::VgaSymbols},
        {U'\u266B', GlyphSource::VgaSymbols},
        {U'\u263C', GlyphSource::VgaSymbols},
        {U'\u25BA', GlyphSource::VgaSymbols},
        {U'\u25C4', GlyphSource::VgaSymbols},
        {U'\u2195', GlyphSource::VgaSymbols},
        {U'\u25AC', GlyphSource::VgaSymbols},
        {U'\u21A8', GlyphSource::VgaSymbols},
        {U'\u221F', GlyphSource::VgaSymbols},
        {U'\u2194', GlyphSource::VgaSymbols},
        {U'\u2302', GlyphSource::VgaSymbols},
        {U'\u235F', GlyphSource::Unifont}, // ⍟: APL, only in Unifont
        {U'\u2336', GlyphSource::Unifont},
        {U'\u2580', GlyphSource::Block}, // ▀ even where a font has it
        {U'\u2584', GlyphSource::Block},
        {U'\u2588', GlyphSource::Block},
        {U'\u2591', GlyphSource::Block},
        {U'\u2592', GlyphSource::Block},
        {U'\u2593', GlyphSource::Block},
        {U'\u259F', GlyphSource::Block},
        {U'\u4E2D', GlyphSource::UnifontHex},  // 中: only in the whole Unifont
        {U'\uAC00', GlyphSource::UnifontHex},  // 가
        {U'\u0E01', GlyphSource::UnifontHex},  // ก
        {U'\uFFFD', GlyphSource::Vga},         // the VGA font has its own
        {U'\uE000', GlyphSource::Replacement}, // private use: in no font
        {U'\U0001F600', GlyphSource::Replacement},
        {U'\0', GlyphSource::Blank},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(glyphs_->Find(test.ch).source, test.source)
            << "U+" << std::hex << static_cast<uint32_t>(test.ch);
    }
}

TEST_F(InstalledFontsTest, TheReplacementIsAVisibleBoxAsWideAsItsCells) {
    for (const bool wide : {false, true}) {
        const Glyph box = glyphs_->Find(U'\uE000', wide);
        EXPECT_EQ(box.width, wide ? 16 : 8);
        int lit = 0;
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                lit += glyphs_->Pixel(box, x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 20) << wide;
        EXPECT_TRUE(glyphs_->Pixel(box, box.width - 2, 8)) << "the box's right side, " << wide;
    }
}

TEST(GlyphSetTest, AMissingVgaFontIsAnErrorAndMissingFallbacksOnlyLoseTheirGlyphs) {
    test_support::TempDir dir("ombrelin-window-glyphs");
    const FontFiles installed;
    std::string error;
    EXPECT_FALSE(
        GlyphSet::Load({dir / "none.psf.gz", installed.unifont, installed.vga_symbols}, error));
    EXPECT_NE(error.find("none.psf.gz"), std::string::npos) << error;

    const struct {
        FontFiles files;
        GlyphSource smiley;       // ☺: in both fallbacks
        GlyphSource black_smiley; // ☻: in the symbols font only
        GlyphSource apl;          // ⍟: in Unifont's console font and the whole Unifont
    } cases[] = {
        {{installed.vga, dir / "none", installed.vga_symbols, dir / "none"},
         GlyphSource::VgaSymbols,
         GlyphSource::VgaSymbols,
         GlyphSource::Replacement},
        {{installed.vga, dir / "none", installed.vga_symbols, installed.unifont_hex},
         GlyphSource::VgaSymbols,
         GlyphSource::VgaSymbols,
         GlyphSource::UnifontHex},
        {{installed.vga, installed.unifont, dir / "none", dir / "none"},
         GlyphSource::Unifont,
         GlyphSource::Replacement,
         GlyphSource::Unifont},
        {{installed.vga, dir / "none", dir / "none", dir / "none"},
         GlyphSource::Replacement,
         GlyphSource::Replacement,
         GlyphSource::Replacement},
    };
    for (const auto& test : cases) {
        error.clear();
        const std::optional<GlyphSet> glyphs = GlyphSet::Load(test.files, error);
        ASSERT_TRUE(glyphs) << error;
        EXPECT_NE(glyphs->FallbackProblem().find("none"), std::string::npos);
        EXPECT_EQ(glyphs->Find(U'A').source, GlyphSource::Vga);
        EXPECT_EQ(glyphs->Find(U'\u263A').source, test.smiley);
        EXPECT_EQ(glyphs->Find(U'\u263B').source, test.black_smiley);
        EXPECT_EQ(glyphs->Find(U'\u235F').source, test.apl);
    }
}

// The menu's double frames keep their double lines: each of these differs from its single form.
TEST_F(InstalledFontsTest, DoubleLinesAreNotDrawnAsSingleOnes) {
    const struct {
        char32_t double_line;
        char32_t single_line;
    } pairs[] = {
        {U'\u2550', U'\u2500'}, {U'\u2551', U'\u2502'}, {U'\u2554', U'\u250C'},
        {U'\u255D', U'\u2518'}, {U'\u2564', U'\u252C'}, {U'\u256C', U'\u253C'},
    };
    for (const auto& pair : pairs) {
        const Glyph a = glyphs_->Find(pair.double_line);
        const Glyph b = glyphs_->Find(pair.single_line);
        int differing = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                differing += glyphs_->Pixel(a, x, y) != glyphs_->Pixel(b, x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(differing, 4) << std::hex << static_cast<uint32_t>(pair.double_line);
    }
}

// ► and ◄ are drawn with the symbols font's full-height triangles (code page 437's shapes).
TEST_F(InstalledFontsTest, ThePointersAreTheVgaTriangles) {
    const Glyph right = glyphs_->Find(U'\u25BA');
    const Glyph left = glyphs_->Find(U'\u25C4');
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 7; ++x) { // mirror images about column 3
            EXPECT_EQ(glyphs_->Pixel(right, x, y), glyphs_->Pixel(left, 6 - x, y)) << x << "," << y;
        }
    }
    EXPECT_TRUE(glyphs_->Pixel(right, 0, 1));
    EXPECT_TRUE(glyphs_->Pixel(right, 5, 6));
    EXPECT_FALSE(glyphs_->Pixel(right, 7, 6));
}

// A screen of one row for the painter.
class OneRow : public CellSource {
public:
    explicit OneRow(int cols) : cells_(static_cast<size_t>(cols)) {
        for (WindowCell& cell : cells_) {
            cell.fg = VgaColour(15);
            cell.bg = VgaColour(1);
        }
        cursor_.visible = false;
    }
    int Rows() const override { return 1; }
    int Cols() const override { return static_cast<int>(cells_.size()); }
    WindowCell Cell(int /*row*/, int col) const override {
        return cells_[static_cast<size_t>(col)];
    }
    WindowCursor Cursor() const override { return cursor_; }
    const std::vector<PlacedPicture>& Pictures() const override { return pictures_; }
    WindowCell& At(int col) { return cells_[static_cast<size_t>(col)]; }

private:
    std::vector<WindowCell> cells_;
    WindowCursor cursor_;
    std::vector<PlacedPicture> pictures_;
};

// Pixel x of row y of a glyph as the .hex file writes it (`digits` after the colon).
bool HexPixel(std::string_view digits, int x, int y) {
    const size_t row_digits = digits.size() / 16;
    const std::string row(digits.substr(static_cast<size_t>(y) * row_digits, row_digits));
    const unsigned long bits = std::stoul(row, nullptr, 16);
    return ((bits >> (row_digits * 4 - 1 - static_cast<size_t>(x))) & 1) != 0;
}

// 中 and क as /usr/share/unifont/unifont.hex has them.
constexpr std::string_view kZhongHex =
    "01000100010001003FF8210821082108210821083FF821080100010001000100";
constexpr std::string_view kKaHex =
    "000000000000FFFF008000800EB011C811880E88009000800080000000000000";

// The whole Unifont is read at the first character that no other font has, and only then: the
// menu's own characters never read it.
TEST_F(InstalledFontsTest, TheWholeUnifontIsReadOnceAtTheFirstMiss) {
    for (const char32_t ch : std::u32string_view(U"A \u00E9\u2550\u2591\u2580\u263A\u25BA\u235F")) {
        glyphs_->Find(ch);
        glyphs_->Find(ch, true);
    }
    EXPECT_EQ(glyphs_->HexReads(), 0);
    EXPECT_EQ(glyphs_->Find(U'\u4E2D', true).source, GlyphSource::UnifontHex);
    EXPECT_EQ(glyphs_->HexReads(), 1);
    for (const char32_t ch : {U'\uAC00', U'\uE000', U'\u0E01', U'\u4E2D'}) {
        glyphs_->Find(ch, true);
    }
    EXPECT_EQ(glyphs_->HexReads(), 1);
    EXPECT_EQ(glyphs_->FallbackProblem(), "");
}

TEST_F(InstalledFontsTest, WholeUnifontGlyphsKeepTheirWidthOnTwoCellsAndFitOne) {
    const struct {
        char32_t ch;
        int wide_width;
        int narrow_width;
    } cases[] = {
        {U'\u4E2D', 16, 8}, // 中
        {U'\uAC00', 16, 8}, // 가
        {U'\u0915', 16, 8}, // क: 16 pixels in Unifont, one cell to the emulator
        {U'\u0E01', 8, 8},  // ก: 8 pixels, centred on two cells by the painter
    };
    for (const auto& test : cases) {
        EXPECT_EQ(glyphs_->Find(test.ch, true).width, test.wide_width)
            << std::hex << static_cast<uint32_t>(test.ch);
        EXPECT_EQ(glyphs_->Find(test.ch, false).width, test.narrow_width)
            << std::hex << static_cast<uint32_t>(test.ch);
        EXPECT_EQ(glyphs_->Find(test.ch).height, 16);
    }
}

// A double-width character is painted across both of its cells, pixel for pixel the .hex rows
// (each font pixel scale x scale canvas pixels), and its neighbours keep their background.
TEST_F(InstalledFontsTest, AWideCharacterIsPaintedAcrossBothCellsFromItsHexRows) {
    OneRow screen(4);
    screen.At(1).ch = U'\u4E2D';
    screen.At(1).wide = true;
    screen.At(2).ch = 0;
    screen.At(2).right_half = true;
    for (const int scale : {1, 3}) {
        ScreenPainter painter(*glyphs_, {.scale = scale, .four_by_three = false}, 1, 4);
        Canvas canvas;
        painter.PaintAll(canvas, screen, {});
        int differing = 0;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const int font_x = x / scale - 8;
                const bool lit =
                    font_x >= 0 && font_x < 16 && HexPixel(kZhongHex, font_x, y / scale);
                const uint32_t pixel = canvas.pixels[static_cast<size_t>(y * canvas.width + x)];
                differing += pixel != (lit ? 0xFFFFFFFFu : 0xFF0000AAu) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "scale " << scale;
    }
}

// A 16-pixel glyph the emulator gives one cell is squeezed into it, each pixel set where either
// of its two font columns is, so that no stroke is lost and the next cell is left alone.
TEST_F(InstalledFontsTest, ASixteenPixelGlyphInOneCellKeepsEveryStroke) {
    OneRow screen(2);
    screen.At(0).ch = U'\u0915';
    ScreenPainter painter(*glyphs_, {.scale = 1, .four_by_three = false}, 1, 2);
    Canvas canvas;
    painter.PaintAll(canvas, screen, {});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool lit =
                x < 8 && (HexPixel(kKaHex, 2 * x, y) || HexPixel(kKaHex, 2 * x + 1, y));
            EXPECT_EQ(canvas.pixels[static_cast<size_t>(y * canvas.width + x)],
                      lit ? 0xFFFFFFFFu : 0xFF0000AAu)
                << x << "," << y;
        }
    }
}

// The whole Unifont's file missing or damaged loses only its own glyphs, and says why once it
// has been needed; a damaged line loses only its character.
TEST(GlyphSetTest, AMissingOrDamagedHexFontOnlyLosesItsGlyphs) {
    test_support::TempDir dir("ombrelin-window-hex-glyphs");
    auto write = [&](const std::string& name, const std::string& text) {
        std::string path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    const std::string damaged = write("damaged.hex", "4E2D:" + std::string(kZhongHex) +
                                                         "\nAC00:00000000001000101F90009000Z0\n"
                                                         "0E01:0000000000003C426222222222220000\n");
    const struct {
        std::string path;
        GlyphSource zhong;
        GlyphSource hangul;
        const char* problem;
    } cases[] = {
        {dir / "missing.hex", GlyphSource::Replacement, GlyphSource::Replacement, "missing.hex"},
        {write("empty.hex", ""), GlyphSource::Replacement, GlyphSource::Replacement, "no Unifont"},
        {damaged, GlyphSource::UnifontHex, GlyphSource::Replacement, "1 damaged line"},
    };
    const FontFiles installed;
    for (const auto& test : cases) {
        std::string error;
        const std::optional<GlyphSet> glyphs = GlyphSet::Load(
            {installed.vga, installed.unifont, installed.vga_symbols, test.path}, error);
        ASSERT_TRUE(glyphs) << error;
        EXPECT_EQ(glyphs->FallbackProblem(), "") << test.path << ": nothing said before it is read";
        EXPECT_EQ(glyphs->Find(U'\u4E2D', true).source, test.zhong) << test.path;
        EXPECT_EQ(glyphs->Find(U'\uAC00', true).source, test.hangul) << test.path;
        EXPECT_EQ(glyphs->Find(U'A').source, GlyphSource::Vga) << test.path;
        EXPECT_EQ(glyphs->Find(U'\u235F').source, GlyphSource::Unifont) << test.path;
        EXPECT_EQ(glyphs->HexReads(), 1) << test.path << ": no second try";
        EXPECT_NE(glyphs->FallbackProblem().find(test.problem), std::string::npos)
            << test.path << ": " << glyphs->FallbackProblem();
    }
}

// Complementary block elements tile the cell exactly at every size, odd row heights included.
TEST(BlockGlyphsTest, ComplementaryPiecesTileTheCell) {
    const struct {
        char32_t a;
        char32_t b;
    } pairs[] = {
        {U'\u2580', U'\u2584'}, // ▀ ▄
        {U'\u258C', U'\u2590'}, // ▌ ▐
        {U'\u2594', U'\u2587'}, // ▔ ▇
        {U'\u2589', U'\u2595'}, // ▉ ▕
        {U'\u2598', U'\u259F'}, // ▘ ▟
        {U'\u259A', U'\u259E'}, // ▚ ▞
        {U'\u2591', U'\u2593'}, // ░ ▓
    };
    for (const auto& pair : pairs) {
        for (const int scale : {1, 2, 3}) {
            for (const int height : {16 * scale, 19 * scale, 20 * scale, 57}) {
                const int width = 8 * scale;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        ASSERT_NE(BlockPixel(pair.a, x, y, width, height, scale),
                                  BlockPixel(pair.b, x, y, width, height, scale))
                            << std::hex << static_cast<uint32_t>(pair.a) << std::dec << " at " << x
                            << "," << y << " of " << width << "x" << height;
                    }
                }
            }
        }
    }
}

TEST(VgaPaletteTest, TheSixteenColoursInTerminalOrderAndTheXtermCube) {
    const struct {
        int index;
        Rgb rgb;
    } cases[] = {
        {0, {0, 0, 0}},      {1, {170, 0, 0}},       {2, {0, 170, 0}},     {3, {170, 85, 0}},
        {4, {0, 0, 170}},    {5, {170, 0, 170}},     {6, {0, 170, 170}},   {7, {170, 170, 170}},
        {8, {85, 85, 85}},   {9, {255, 85, 85}},     {10, {85, 255, 85}},  {11, {255, 255, 85}},
        {12, {85, 85, 255}}, {13, {255, 85, 255}},   {14, {85, 255, 255}}, {15, {255, 255, 255}},
        {16, {0, 0, 0}},     {17, {0, 0, 95}},       {21, {0, 0, 255}},    {52, {95, 0, 0}},
        {196, {255, 0, 0}},  {231, {255, 255, 255}}, {232, {8, 8, 8}},     {255, {238, 238, 238}},
        {-3, {0, 0, 0}},     {300, {238, 238, 238}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(IndexedColour(test.index), test.rgb) << test.index;
    }
    EXPECT_EQ(VgaColour(6), (Rgb{170, 85, 0}));
}

} // namespace
} // namespace host::window
