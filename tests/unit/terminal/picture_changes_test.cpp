// What a present finds changed in the picture: every row the first time and after a palette
// change, else only the rows and columns drawn on, and for pixel pictures the runs of cells
// over them (far-apart changes in runs of their own, near ones joined).
#include <gtest/gtest.h>

#include <vector>

#include "host/terminal/picture_changes.h"

namespace host::terminal {
namespace {

using machine::kVgaWidth;
using Span = PictureChanges::Span;

struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(machine::kVgaPixels, 0);
    std::array<uint32_t, machine::kVgaColours> rgb = machine::kVgaRgb;

    machine::GraphicsFrame Frame() const {
        machine::GraphicsFrame frame;
        frame.pixels = pixels.data();
        frame.rgb = rgb;
        return frame;
    }
    void Set(int x, int y, uint8_t colour) {
        pixels[static_cast<size_t>(y * kVgaWidth + x)] = colour;
    }
};

std::vector<int> Columns(int width) {
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns[static_cast<size_t>(x)] = x * kVgaWidth / width;
    }
    return columns;
}

bool operator==(Span a, Span b) { return a.left == b.left && a.right == b.right; }

TEST(PictureChangesTest, EveryRowFirstAndAfterAPaletteChangeThenOnlyWhatWasDrawn) {
    Picture picture;
    PictureChanges changes;
    PictureChanges::Rows rows{};
    ASSERT_TRUE(changes.Take(picture.Frame(), rows));
    EXPECT_TRUE(rows[479] == (Span{0, kVgaWidth}));
    EXPECT_FALSE(changes.Take(picture.Frame(), rows));

    picture.Set(10, 5, 4);
    picture.Set(600, 5, 4);
    ASSERT_TRUE(changes.Take(picture.Frame(), rows));
    EXPECT_TRUE(rows[5] == (Span{10, 601}));
    EXPECT_FALSE(rows[4].Changed());

    picture.rgb[3] = 0xFFFFFF;
    ASSERT_TRUE(changes.Take(picture.Frame(), rows));
    EXPECT_TRUE(rows[200] == (Span{0, kVgaWidth}));
    changes.Forget();
    ASSERT_TRUE(changes.Take(picture.Frame(), rows));
    EXPECT_TRUE(rows[100] == (Span{0, kVgaWidth}));
}

TEST(PictureChangesTest, RunsOfCellsOverTheChangedPixels) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> drawn; // pixels x, y
        int width;                              // of the image, 480 rows high
        std::vector<Span> expected;             // in the image rows 0-15, cells of 8
    };
    const std::vector<Case> cases = {
        {"far apart", {{10, 5}, {600, 5}}, 640, {{8, 16}, {600, 608}}},
        {"near: joined", {{10, 5}, {30, 7}}, 640, {{8, 32}}},
        {"below the rows asked", {{10, 20}}, 640, {}},
        {"half size", {{11, 5}, {639, 9}}, 320, {{0, 8}, {312, 320}}},
        // Pixels are compared in blocks of eight: the cell before the last shows part of its block.
        {"last cell cut at the edge", {{639, 0}}, 636, {{624, 636}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture;
        PictureChanges changes;
        PictureChanges::Rows rows{};
        changes.Take(picture.Frame(), rows);
        for (const auto& [x, y] : c.drawn) {
            picture.Set(x, y, 9);
        }
        changes.Take(picture.Frame(), rows);
        const std::vector<Span> runs = changes.ChangedRuns(0, 16, 480, Columns(c.width), 8);
        ASSERT_EQ(runs.size(), c.expected.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_TRUE(runs[i] == c.expected[i]) << runs[i].left << "-" << runs[i].right;
        }
    }
}

} // namespace
} // namespace host::terminal
