// The window's terminal: libvterm keeps the child's screen; this adds what the window needs
// on top: cells resolved to colours, one box of damage, the cursor, the answers libvterm does
// not give (XTVERSION, the kitty keyboard flags, the window's size in pixels, sixel in the
// device attributes), the speaker's tone sequence, and sixel pictures placed on the cells.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/window/mode_tracker.h"
#include "host/window/window_cell.h"

struct VTerm;
struct VTermScreen;
struct VTermState;

namespace host::window {

class Emulator : public CellSource {
public:
    Emulator(int rows, int cols);
    ~Emulator() override;
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void Feed(std::string_view child_output);
    std::string TakeReply();             // bytes owed to the child: answers, mouse, pastes, keys
    std::optional<CellBox> TakeDamage(); // cells changed since the last call (one bounding box)
    KeyModes Modes() const;
    std::vector<uint32_t> TakeTones(); // speaker changes (Hz, 0 = silent) in the order sent
    void SendKeyBytes(std::string_view bytes);
    void MouseMove(int row, int col, uint16_t key_mods);
    void MouseButton(int button, bool pressed, uint16_t key_mods); // 1 left .. 4/5 wheel
    void Paste(std::string_view utf8);   // with the brackets when the child asked for them
    std::string Text(CellBox box) const; // the box's characters, rows joined by "\n"
    void Resize(int rows, int cols);
    // The grid the program may ask for (XTWINOPS `CSI 8 ; rows ; cols t`): 80x25 and more, up
    // to what keeps the window's canvas below 4096 pixels each way at scale 1 (400 columns of 8
    // pixels, 200 rows of 19.2), the smallest texture limit common among graphics drivers.
    static constexpr int kMaxRequestedRows = 200;
    static constexpr int kMaxRequestedCols = 400;
    // The text area's size in the window's own pixels (640x480 for 80x25 at the start): what
    // the size queries answer and where pictures land.
    void SetPixelSize(int width, int height);
    // The cell a program is told it has (CSI 16 t, and the pty's pixel size): a whole number of
    // pixels, the rows' height rounded up (8x20 for 80x25 on 640x480, whose painted rows are 19 or
    // 20 pixels high). Pictures are placed in these cells, so that a program that stacks them a
    // cell row at a time lands them pixel for pixel on the window's own pixels.
    int ReportedCellWidth() const;
    int ReportedCellHeight() const;

    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    WindowCell Cell(int row, int col) const override;
    WindowCursor Cursor() const override { return cursor_; }
    const std::vector<PlacedPicture>& Pictures() const override { return pictures_; }

    // libvterm's callbacks land here.
    void OnDamage(CellBox box);
    void OnMoveRect(CellBox dest, CellBox src);
    void OnMoveCursor(int row, int col);
    void OnCursorProperty(int prop, int value);
    void OnOutput(std::string_view bytes);
    bool OnCsi(std::string_view leader, const long* args, int argcount, std::string_view intermed,
               char command);
    void OnOsc(std::string_view command);
    void OnDcs(std::string_view command);

private:
    struct Pending {
        int row = 0;
        int col = 0;
        bool scrolls = true;
        Picture picture;
    };

    void AddDamage(CellBox box);
    void AddCursorDamage();
    int RowTop(int row) const;
    int ColLeft(int col) const;
    CellBox PictureCells(const PlacedPicture& placed) const;
    void ClearPictureCells(CellBox box);
    void PlacePicture(Pending pending);
    void DropPicture(size_t index); // a picture with nothing left to show
    bool CropTop(PlacedPicture& placed, size_t& shown) const;
    void Write(std::string_view bytes);
    void ResizeGrid(int rows, int cols);
    void ResizeOnRequest(long rows, long cols);

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermState* state_ = nullptr;
    int rows_;
    int cols_;
    int pixel_width_ = 640;
    int pixel_height_ = 480;
    // The pixel size as last set and the grid it was set for: a grid the program asks for gets
    // pixels in proportion to it, so that going back to it gives the same pixels again.
    int base_pixel_width_ = 640;
    int base_pixel_height_ = 480;
    int base_rows_;
    int base_cols_;
    ModeTracker modes_;
    WindowCursor cursor_;
    bool reverse_screen_ = false;
    std::string held_; // the start of a string still being received: libvterm needs it whole
    std::optional<CellBox> damage_;
    std::string reply_;
    std::vector<uint32_t> tones_;
    std::vector<PlacedPicture> pictures_;
    std::vector<size_t> shown_pixels_; // per picture, its pixels not yet transparent
    std::optional<Pending> pending_;
    int scrolled_ = 0; // rows the whole screen scrolled up while a picture was placed
};

} // namespace host::window
