// Each saver drawn offscreen from a fixed seed, compared pixel by pixel with its reference
// picture in tests/data/saver. The savers, seeds and step counts are the table
// tests/data/saver/pictures.txt, which scripts/update-saver-pictures reads too to make the
// references; run it after a deliberate change of a saver's drawing, and look at the new
// pictures before keeping them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/offscreen/offscreen_host.h"
#include "host/png/png_file.h"
#include "machine/dos/drive_table.h"
#include "machine/machine.h"
#include "saver/snapshot.h"

namespace {

using host::png::RgbImage;

struct PictureCase {
    std::string name; // the reference is <name>.png
    std::string option;
    uint32_t seed = 0;
    uint32_t steps = 0;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name << " (" << c.option << ", seed " << c.seed << ", " << c.steps << " steps)";
}

constexpr char kTablePath[] = OMBRELIN_TEST_DATA "/saver/pictures.txt";

// The table's rows ("name option seed steps"; # starts a comment). A table that cannot be read,
// or a row that does not read whole, gives one case of that name, which fails.
std::vector<PictureCase> PictureTable() {
    std::vector<PictureCase> cases;
    std::ifstream table(kTablePath);
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        PictureCase c;
        if (!(fields >> c.name >> c.option >> c.seed >> c.steps)) {
            return {{"unreadable_table", "", 0, 0}};
        }
        cases.push_back(c);
    }
    return cases.empty() ? std::vector<PictureCase>{{"unreadable_table", "", 0, 0}} : cases;
}

std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

// What differs between two pictures, or nothing when they are the same.
std::optional<std::string> Difference(const RgbImage& reference, const RgbImage& drawn) {
    if (reference.width != drawn.width || reference.height != drawn.height) {
        return "the picture is " + std::to_string(drawn.width) + "x" +
               std::to_string(drawn.height) + ", the reference " + std::to_string(reference.width) +
               "x" + std::to_string(reference.height);
    }
    size_t count = 0;
    size_t first = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        if (drawn.pixels[i] != reference.pixels[i]) {
            first = count == 0 ? i : first;
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    const size_t width = static_cast<size_t>(drawn.width);
    return std::to_string(count) + " pixels differ, the first at (" +
           std::to_string(first % width) + ", " + std::to_string(first / width) +
           "): " + Hex(drawn.pixels[first]) + " where the reference has " +
           Hex(reference.pixels[first]);
}

machine::MachineOptions SnapshotMachine() {
    machine::MachineOptions options;
    options.mouse_present = false;
    options.program_name = "VELSOR.EXE";
    return options;
}

class SaverPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SaverPictureTest, DrawsItsReferencePicture) {
    const PictureCase& c = GetParam();
    ASSERT_NE(c.name, "unreadable_table") << "cannot read the table " << kTablePath;
    host::offscreen::OffscreenHost host;
    machine::Machine pc(host, SnapshotMachine(), machine::DosConfig{});
    machine::MachineScope machine_scope(pc);
    try {
        saver::DrawSnapshot({.args = {"VELSOR.EXE", c.option}, .seed = c.seed, .steps = c.steps});
    } catch (const host::offscreen::OffscreenExit& end) {
        FAIL() << "velsor ended with status " << end.status << " before the picture was taken";
    }

    const std::string reference_path =
        std::string(OMBRELIN_TEST_DATA) + "/saver/" + c.name + ".png";
    std::string error;
    const std::optional<RgbImage> reference = host::png::ReadPng(reference_path, &error);
    ASSERT_TRUE(reference) << "cannot read " << reference_path << " (" << error
                           << "); make it with scripts/update-saver-pictures";
    const std::optional<std::string> difference =
        Difference(*reference, host::png::CaptureScreen(pc.Graphics()));
    if (difference) {
        const std::string drawn_path = ::testing::TempDir() + "saver_" + c.name + ".png";
        const bool written = host::png::WritePng(drawn_path, pc.Graphics());
        ADD_FAILURE() << *difference << ". "
                      << (written ? "The new picture is in " + drawn_path
                                  : "The new picture could not be written to " + drawn_path)
                      << "; if the change is meant, run scripts/update-saver-pictures.";
    }
}

INSTANTIATE_TEST_SUITE_P(Savers, SaverPictureTest, ::testing::ValuesIn(PictureTable()),
                         [](const ::testing::TestParamInfo<PictureCase>& param_info) {
                             return param_info.param.name;
                         });

} // namespace
