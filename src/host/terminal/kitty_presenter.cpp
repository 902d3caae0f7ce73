/*
 * Turns a palette-indexed frame into kitty graphics commands, appended as text to the caller's
 * string. Render first settles the size, where a change rebuilds the layout and column map and
 * forces a repaint, then has changes_ compare the frame with the last one. A repaint sends the
 * picture whole; otherwise only the changed runs of each band go out. Both ways end in AppendRows,
 * which scales, deflates, encodes and splits the pixels.
 */
#include "host/terminal/kitty_presenter.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "host/terminal/sixel_presenter.h"

namespace host::terminal {
namespace {

using machine::kVgaHeight;
using machine::kVgaWidth;

// The image's number, the same every time, so that a picture left by an earlier run is
// replaced and deleted too.
constexpr const char* kImage = "i=4012";
constexpr size_t kChunk = 4096; // the most base64 bytes one command may carry
// Fast deflate: the pictures are mostly long runs.
constexpr int kDeflateLevel = 1;

// Three bytes become four digits; a rest of one or two bytes is padded with = to four. The two
// bytes 4Dh 61h give v = 4D6100h, so the digits 19, 22 and 4 and one pad: TWE=.
void AppendBase64(const uint8_t* data, size_t size, std::string& out) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += kDigits[v >> 6 & 63];
        out += kDigits[v & 63];
    }
    if (i < size) {
        const bool two = i + 1 < size;
        const uint32_t v = uint32_t{data[i]} << 16 | (two ? uint32_t{data[i + 1]} << 8 : 0);
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += two ? kDigits[v >> 6 & 63] : '=';
        out += '=';
    }
}

} // namespace

// At least 1, since the band and cell loops step by these sizes and would never end on 0.
KittyPresenter::KittyPresenter(const PixelGeometry& geometry)
    : cell_width_(std::max(geometry.cell_width, 1)),
      cell_height_(std::max(geometry.cell_height, 1)) {}

// q=2 silences the terminal's answer, so that none arrives among the keys.
void KittyPresenter::AppendRemove(std::string& out) {
    out += "\x1b_Ga=d,d=I,";
    out += kImage;
    out += ",q=2\x1b\\";
}

void KittyPresenter::Resize(TerminalSize size) {
    size_ = size;
    layout_ =
        FitPicture(size.columns * cell_width_, size.rows * cell_height_, cell_width_, cell_height_);
    source_x_ = SourceColumns(layout_.width);
    Invalidate();
}

void KittyPresenter::AppendRows(const machine::GraphicsFrame& frame, PictureChanges::Span columns,
                                int first, int end, const std::string& control, std::string& out) {
    const auto width = static_cast<size_t>(columns.right - columns.left);
    rgb_.resize(width * 3 * static_cast<size_t>(end - first));
    uint8_t* at = rgb_.data();
    for (int y = first; y < end; ++y) {
        // The source row is rounded down: in a picture twice as tall as the frame, rows 4 and 5
        // both read row 2.
        const uint8_t* source =
            frame.pixels + static_cast<size_t>(y * kVgaHeight / layout_.height) * kVgaWidth;
        for (size_t x = 0; x < width; ++x) {
            const uint32_t rgb =
                frame.rgb[source[source_x_[static_cast<size_t>(columns.left) + x]] & 0x0Fu];
            *at++ = static_cast<uint8_t>(rgb >> 16);
            *at++ = static_cast<uint8_t>(rgb >> 8);
            *at++ = static_cast<uint8_t>(rgb);
        }
    }
    // compressBound gives room for the worst case; compress2 then overwrites deflated_size with
    // the real length, which is all that gets encoded.
    uLongf deflated_size = compressBound(static_cast<uLong>(rgb_.size()));
    std::vector<uint8_t> deflated(deflated_size);
    if (compress2(deflated.data(), &deflated_size, rgb_.data(), static_cast<uLong>(rgb_.size()),
                  kDeflateLevel) != Z_OK) {
        return;
    }
    std::string payload;
    AppendBase64(deflated.data(), deflated_size, payload);
    // 10,000 digits go out as 4096, 4096 and 1808: the first two commands say m=1, the last m=0.
    // Only the first carries the control keys. kChunk is a multiple of 4, so no group of four
    // digits is split.
    for (size_t start = 0; start < payload.size() || start == 0; start += kChunk) {
        const bool last = start + kChunk >= payload.size();
        out += "\x1b_G";
        if (start == 0) {
            out += control;
            out += ",s=";
            out += std::to_string(columns.right - columns.left);
            out += ",v=";
            out += std::to_string(end - first);
            out += ",f=24,o=z,q=2,";
        }
        out += last ? "m=0;" : "m=1;";
        out.append(payload, start, kChunk);
        out += "\x1b\\";
        if (last) {
            break;
        }
    }
}

void KittyPresenter::Render(const machine::GraphicsFrame& frame, TerminalSize size,
                            std::string& out) {
    size.columns = std::max(size.columns, 1);
    size.rows = std::max(size.rows, 1);
    if (size.columns != size_.columns || size.rows != size_.rows) {
        Resize(size);
    }
    // Taken before a repaint too, because it stores the frame that the next Render compares with.
    PictureChanges::Rows changed{};
    const bool any = changes_.Take(frame, changed);
    if (layout_.height <= 0) {
        return;
    }
    if (repaint_) {
        repaint_ = false;
        AppendRemove(out);
        AppendBlackScreen(size_, out);
        AppendPictureMove(layout_.row, layout_.column, out);
        // Sent and shown at the cursor, which stays where it is.
        AppendRows(frame, {0, layout_.width}, 0, layout_.height, std::string("a=T,C=1,") + kImage,
                   out);
        return;
    }
    if (!any) {
        return;
    }
    // Bands of a cell's height, each in runs of cells where pixels changed: each run replaces
    // its rectangle in the image's first frame, which is the one shown.
    for (int top = 0; top < layout_.height; top += cell_height_) {
        // The last band may be shorter: at a height of 100 and cells of 16, it covers rows 96 to
        // 99.
        const int bottom = std::min(top + cell_height_, layout_.height);
        for (const PictureChanges::Span run :
             changes_.ChangedRuns(top, bottom, layout_.height, source_x_, cell_width_)) {
            AppendRows(frame, run, top, bottom,
                       std::string("a=f,r=1,x=") + std::to_string(run.left) +
                           ",y=" + std::to_string(top) + "," + kImage,
                       out);
        }
    }
}

} // namespace host::terminal
