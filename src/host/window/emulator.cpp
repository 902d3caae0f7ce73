/*
 * Runs a terminal on a child program's output with libvterm, and keeps beside it what libvterm
 * doesn't: sixel pictures, tones, the replies to send back and the area to repaint. Feed cuts the
 * output with the modes_ scanner, holds unfinished strings back and writes the rest to libvterm,
 * whose callbacks land in the On... methods while that write is still running. A decoded picture
 * is therefore parked in pending_ and placed by Feed once the write has returned. Replies, damage
 * and tones pile up until the Take... methods hand them over and empty them. pictures_ and
 * shown_pixels_ run in parallel and must change together.
 */
#include "host/window/emulator.h"

#include <vterm.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/window/sixel_decoder.h"
#include "host/window/tone_osc.h"
#include "host/window/vga_palette.h"
#include "machine/cp437.h"
#include "version/version.h"

namespace host::window {
namespace {

// Given to libvterm in the constructor and used again by Cell, through Resolve, for cells whose
// colour is marked as the default.
constexpr Rgb kDefaultForeground{170, 170, 170};
constexpr Rgb kDefaultBackground{0, 0, 0};
// libvterm's own answer to the primary device attributes, and the window's: a VT220-class
// terminal (62) with sixel graphics (4) and ANSI colour (22).
constexpr std::string_view kVtermDeviceAttributes = "\x1b[?1;2c";
constexpr std::string_view kWindowDeviceAttributes = "\x1b[?62;4;22c";
// Alpha sits in the top byte of a pixel. A pixel with zero there is transparent, whatever its
// other 24 bits hold, and clearing a pixel means storing 0.
constexpr uint32_t kAlphaMask = 0xFF000000U;

// The pixels of a picture that show (alpha not 0).
size_t ShownPixels(const Picture& picture) {
    return static_cast<size_t>(
        std::count_if(picture.pixels.begin(), picture.pixels.end(),
                      [](uint32_t pixel) { return (pixel & kAlphaMask) != 0; }));
}

// libvterm marks the right half of a double-width character with this code.
constexpr uint32_t kRightHalf = 0xFFFFFFFFU;
// XTSMGRAPHICS: the sixel colour registers the decoder keeps.
constexpr int kSixelRegisters = 256;
// Key modifier bits: shift, alt and ctrl have the same values in libvterm as in the window.
constexpr uint16_t kVtermModifiers = 1 | 2 | 4;
// A string longer than this is dropped (a sixel picture of the largest size in 16 colours
// takes far less).
constexpr size_t kLongestString = size_t{64} << 20;

// `user` is the `this` the constructor registered with each set of callbacks, so the cast holds as
// long as nothing else is passed there.
Emulator& Of(void* user) { return *static_cast<Emulator*>(user); }

// Both forms are half-open: the end row and column are one past the last cell, so the numbers
// carry over unchanged.
CellBox BoxOf(VTermRect rect) {
    return CellBox{rect.start_row, rect.start_col, rect.end_row, rect.end_col};
}

// The smallest box around both, which may take in cells that belong to neither: {0,0,1,1} and
// {5,5,6,6} give {0,0,6,6}. An empty box is set aside first, since its coordinates would otherwise
// stretch the result.
CellBox Union(CellBox a, CellBox b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    return CellBox{std::min(a.row0, b.row0), std::min(a.col0, b.col0), std::max(a.row1, b.row1),
                   std::max(a.col1, b.col1)};
}

// Boxes that don't meet come out inverted: {0,0,2,2} and {5,5,6,6} give {5,5,2,2}. Callers test
// Empty() or run loops that do nothing on such a box.
CellBox Intersect(CellBox a, CellBox b) {
    return CellBox{std::max(a.row0, b.row0), std::max(a.col0, b.col0), std::min(a.row1, b.row1),
                   std::min(a.col1, b.col1)};
}

// The default mark is tested first because a default colour still carries an index or RGB value of
// its own. The caller passes the answer in, as foreground and background have separate marks.
Rgb Resolve(const VTermColor& colour, Rgb default_colour, bool is_default) {
    if (is_default) {
        return default_colour;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        return IndexedColour(colour.indexed.idx);
    }
    return Rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

int Damage(VTermRect rect, void* user) {
    Of(user).OnDamage(BoxOf(rect));
    return 1;
}

// The 1 tells libvterm that the move has been dealt with. On 0 it would report the destination as
// damaged instead, and OnDamage would wipe the pictures there.
int MoveRect(VTermRect dest, VTermRect src, void* user) {
    Of(user).OnMoveRect(BoxOf(dest), BoxOf(src));
    return 1;
}

int MoveCursor(VTermPos pos, VTermPos /*oldpos*/, int /*visible*/, void* user) {
    Of(user).OnMoveCursor(pos.row, pos.col);
    return 1;
}

// VTermValue is a union, so the member read must fit the property: `boolean` for the three
// switches, `number` for the shape. Other properties are accepted and ignored.
int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
    case VTERM_PROP_CURSORBLINK:
    case VTERM_PROP_REVERSE:
        Of(user).OnCursorProperty(prop, value->boolean);
        return 1;
    case VTERM_PROP_CURSORSHAPE:
        Of(user).OnCursorProperty(prop, value->number);
        return 1;
    default:
        return 1;
    }
}

void Output(const char* bytes, size_t len, void* user) {
    Of(user).OnOutput(std::string_view(bytes, len));
}

// libvterm passes null for a missing leader or intermediate, and a string_view can't be built from
// null, so both become empty strings. The result tells libvterm whether the sequence was
// understood.
int Csi(const char* leader, const long args[], int argcount, const char* intermed, char command,
        void* user) {
    return Of(user).OnCsi(leader != nullptr ? leader : "", args, argcount,
                          intermed != nullptr ? intermed : "", command)
               ? 1
               : 0;
}

int Osc(const char* command, size_t cmdlen, void* user) {
    Of(user).OnOsc(std::string_view(command, cmdlen));
    return 1;
}

int Dcs(const char* command, size_t cmdlen, void* user) {
    Of(user).OnDcs(std::string_view(command, cmdlen));
    return 1;
}

// libvterm keeps the pointer to this table and the next rather than a copy, so both must outlive
// every Emulator. With no sb_pushline, lines that scroll off the top are gone.
const VTermScreenCallbacks kScreenCallbacks = {
    .damage = Damage,
    .moverect = MoveRect,
    .movecursor = MoveCursor,
    .settermprop = SetTermProp,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

// Reached for sequences that libvterm doesn't handle itself, which is how the sixel strings, the
// tone command and the window reports arrive.
const VTermParserCallbacks kFallbacks = {
    .text = nullptr,
    .control = nullptr,
    .escape = nullptr,
    .csi = Csi,
    .osc = Osc,
    .dcs = Dcs,
    .resize = nullptr,
};

// Covers both an argument past the end of the list and one left empty: in `ESC [ 8 ; ; 100 t`
// index 1 is there but blank, and gives `fallback`.
long Arg(const long* args, int argcount, int index, long fallback) {
    return index < argcount ? CSI_ARG_OR(args[index], fallback) : fallback;
}

} // namespace

// Both sides are at least 1, because RowTop, ColLeft and the reported cell sizes divide by them.
Emulator::Emulator(int rows, int cols)
    : rows_(std::max(rows, 1)), cols_(std::max(cols, 1)), base_rows_(rows_), base_cols_(cols_) {
    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, Output, this);
    state_ = vterm_obtain_state(vt_);
    screen_ = vterm_obtain_screen(vt_);
    VTermColor fg;
    VTermColor bg;
    vterm_color_rgb(&fg, kDefaultForeground.r, kDefaultForeground.g, kDefaultForeground.b);
    vterm_color_rgb(&bg, kDefaultBackground.r, kDefaultBackground.g, kDefaultBackground.b);
    vterm_state_set_default_colors(state_, &fg, &bg);
    // Bold text in colours 0 to 7 is shown in the bright colours 8 to 15.
    vterm_state_set_bold_highbright(state_, 1);
    vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen_, &kFallbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm wants a reset before the screen is used. It comes after the callbacks are set, so
    // the starting cursor properties reach OnCursorProperty, and before the shape is overridden
    // below, which it would otherwise undo.
    vterm_screen_reset(screen_, 1);
    // libvterm starts with a block; the VGA's cursor at start is the underline.
    cursor_.shape = CursorShape::Underline;
    damage_.reset();
    AddDamage(CellBox{0, 0, rows_, cols_});
}

// This frees the state and screen objects too; they belong to vt_.
Emulator::~Emulator() { vterm_free(vt_); }

// The callbacks run inside this call, so by its return the bytes' effects are already in damage_,
// reply_, tones_ and pending_.
void Emulator::Write(std::string_view bytes) {
    if (!bytes.empty()) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
    }
}

// Takes the output in pieces as the scanner cuts them; the loop ends because each round is
// expected to take at least one byte. A string left open at the end of a call stays in held_ for
// the next one.
void Emulator::Feed(std::string_view child_output) {
    while (!child_output.empty()) {
        const size_t taken = modes_.Feed(child_output);
        const std::string_view chunk = child_output.substr(0, taken);
        child_output.remove_prefix(taken);
        if (modes_.InString()) {
            // libvterm drops a string that comes in parts: it is held until its end arrives.
            const size_t start = modes_.StringStart();
            // The open string began in this chunk. What was held before goes out first, to keep
            // the bytes in order, then the text ahead of the string, and the rest is held: with a
            // start of 2, two bytes are written and the string is kept from its first byte.
            if (start != std::string_view::npos) {
                Write(held_);
                held_.clear();
                Write(chunk.substr(0, start));
                held_.assign(chunk.substr(start));
            } else if (held_.size() < kLongestString) {
                // Growth stops once the limit is reached, so held_ can pass it by part of one
                // chunk. Its size then stays at or over the limit, which is how the end of the
                // string is known to belong to one that must be dropped.
                held_.append(chunk);
            }
            continue;
        }
        // The held string has ended within this chunk, so it goes to libvterm in one write
        // together with whatever follows it.
        if (!held_.empty()) {
            if (held_.size() < kLongestString) {
                held_.append(chunk);
                Write(held_);
            } else {
                // Too long to be anything the window shows: dropped, all of it.
                const size_t end = modes_.StringEnd();
                // The text after the dropped string is still the program's output and must be
                // shown.
                Write(end == std::string_view::npos ? std::string_view{} : chunk.substr(end));
            }
            held_.clear();
        } else {
            Write(chunk);
        }
        // Placing a picture writes to libvterm, which must not be entered again from its own
        // callback, so it waits until the write is over. It is done before the next chunk so that
        // later output finds the cursor already moved.
        if (pending_) {
            Pending pending = std::move(*pending_);
            pending_.reset();
            PlacePicture(std::move(pending));
        }
    }
}

std::string Emulator::TakeReply() { return std::exchange(reply_, {}); }

// Empty when nothing has changed since the last call; otherwise one box around all the changes.
std::optional<CellBox> Emulator::TakeDamage() { return std::exchange(damage_, std::nullopt); }

KeyModes Emulator::Modes() const {
    KeyModes modes;
    modes.kitty_flags = modes_.KittyFlags();
    modes.cursor_keys_application = modes_.CursorKeysApplication();
    modes.keypad_application = modes_.KeypadApplication();
    modes.bracketed_paste = modes_.BracketedPaste();
    return modes;
}

std::vector<uint32_t> Emulator::TakeTones() { return std::exchange(tones_, {}); }

// Keys share reply_ with the terminal's own answers, so both leave in the order they were made.
void Emulator::SendKeyBytes(std::string_view bytes) { reply_.append(bytes); }

// The position is clamped, so a pointer dragged outside the grid counts as being on the nearest
// edge cell. Whether any bytes result depends on the mouse mode the program chose; they come back
// through OnOutput.
void Emulator::MouseMove(int row, int col, uint16_t key_mods) {
    vterm_mouse_move(vt_, std::clamp(row, 0, rows_ - 1), std::clamp(col, 0, cols_ - 1),
                     static_cast<VTermModifier>(key_mods & kVtermModifiers));
}

// libvterm reports the button at the last position MouseMove gave it, so the move has to be passed
// on first.
void Emulator::MouseButton(int button, bool pressed, uint16_t key_mods) {
    vterm_mouse_button(vt_, button, pressed,
                       static_cast<VTermModifier>(key_mods & kVtermModifiers));
}

void Emulator::Paste(std::string_view utf8) {
    // Line ends are sent as Return, as typed; in a bracketed paste no escape gets through, so
    // the text cannot end the paste early and be taken for keys.
    std::string text;
    text.reserve(utf8.size());
    const bool bracketed = modes_.BracketedPaste();
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // The CR of a CR LF pair is skipped and the LF becomes the Return: "a\r\nb" turns into
        // "a\rb", with one Return instead of two. A lone CR is copied as it is.
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            continue;
        }
        if (c == '\n') {
            text += '\r';
        } else if (!(bracketed && c == '\x1b')) {
            text += c;
        }
    }
    // In a bracketed paste libvterm sends the opening and closing marks through OnOutput straight
    // into reply_, so the text has to be appended between these two calls.
    vterm_keyboard_start_paste(vt_);
    reply_ += text;
    vterm_keyboard_end_paste(vt_);
}

// The box is clipped to the grid. Rows are joined by line feeds, with none after the last, and
// lose their trailing spaces.
std::string Emulator::Text(CellBox box) const {
    box = Intersect(box, CellBox{0, 0, rows_, cols_});
    std::string text;
    for (int row = box.row0; row < box.row1; ++row) {
        if (row > box.row0) {
            text += '\n';
        }
        std::string line;
        for (int col = box.col0; col < box.col1; ++col) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
            // The character was already added from its left half; a space here would split wide
            // text.
            if (cell.chars[0] == kRightHalf) {
                continue;
            }
            // A cell with no character becomes a space, so that what follows keeps its column.
            if (cell.chars[0] == 0) {
                line += ' ';
                continue;
            }
            // A cell holds a base character and its combining marks, ended by 0 unless the array
            // is full.
            for (const uint32_t c : cell.chars) {
                if (c == 0) {
                    break;
                }
                machine::AppendUtf8(line, c);
            }
        }
        // On a line of spaces the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased. "ab  " gives 1 + 1, keeping two characters.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
    }
    return text;
}

// Besides changing the grid, this makes it the new base from which ResizeOnRequest scales the
// pixel size.
void Emulator::Resize(int rows, int cols) {
    ResizeGrid(rows, cols);
    base_rows_ = rows_;
    base_cols_ = cols_;
    base_pixel_width_ = pixel_width_;
    base_pixel_height_ = pixel_height_;
}

void Emulator::ResizeGrid(int rows, int cols) {
    rows_ = std::max(rows, 1);
    cols_ = std::max(cols, 1);
    vterm_set_size(vt_, rows_, cols_);
    // The pictures' places are counted in rows and columns of the old grid and mean nothing in the
    // new one. Both vectors are emptied together.
    pictures_.clear();
    shown_pixels_.clear();
    // libvterm may move the cursor when the size changes, so its position is read back.
    VTermPos pos;
    vterm_state_get_cursorpos(state_, &pos);
    cursor_.row = pos.row;
    cursor_.col = pos.col;
    // Older damage was clipped to the old grid and could reach past the new one: after shrinking
    // from 50 rows to 25, a box ending at row 50 would remain.
    damage_.reset();
    AddDamage(CellBox{0, 0, rows_, cols_});
}

// The pixel size and the present grid are recorded as a pair, since together they give the cell
// size that a later ResizeOnRequest keeps.
void Emulator::SetPixelSize(int width, int height) {
    pixel_width_ = std::max(width, 1);
    pixel_height_ = std::max(height, 1);
    base_pixel_width_ = pixel_width_;
    base_pixel_height_ = pixel_height_;
    base_rows_ = rows_;
    base_cols_ = cols_;
}

void Emulator::ResizeOnRequest(long rows, long cols) {
    // 0 (or nothing) keeps that side; a size beyond the bounds gets the nearest one, as xterm
    // gives the largest that fits its screen.
    const int new_rows =
        rows <= 0 ? rows_ : static_cast<int>(std::min<long>(rows, kMaxRequestedRows));
    const int new_cols =
        cols <= 0 ? cols_ : static_cast<int>(std::min<long>(cols, kMaxRequestedCols));
    // Stopping here matters because ResizeGrid would drop the pictures even for an unchanged size.
    if (new_rows == rows_ && new_cols == cols_) {
        return;
    }
    ResizeGrid(new_rows, new_cols);
    // Keeps the cell size: with a base of 640 pixels for 80 columns, 100 columns get 800. Scaling
    // from the base instead of the current size stops rounding from building up over repeated
    // requests, and the 64-bit product can't overflow.
    pixel_width_ = std::max(static_cast<int>(int64_t{base_pixel_width_} * cols_ / base_cols_), 1);
    pixel_height_ = std::max(static_cast<int>(int64_t{base_pixel_height_} * rows_ / base_rows_), 1);
}

// A position outside the grid gives a default WindowCell, so callers needn't check first.
WindowCell Emulator::Cell(int row, int col) const {
    WindowCell out;
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
        return out;
    }
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    if (cell.chars[0] == kRightHalf) {
        out.right_half = true;
        out.ch = U' ';
        // The colours and attributes are the left half's.
        if (col > 0) {
            vterm_screen_get_cell(screen_, VTermPos{row, col - 1}, &cell);
        }
    } else {
        out.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
        out.wide = cell.width == 2;
    }
    out.fg = Resolve(cell.fg, kDefaultForeground, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
    out.bg = Resolve(cell.bg, kDefaultBackground, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
    // Two reversals cancel out: a reversed cell on a reversed screen shows its plain colours. The
    // swap follows Resolve, so default colours trade places as well.
    if ((cell.attrs.reverse != 0) != reverse_screen_) {
        std::swap(out.fg, out.bg);
    }
    out.blink = cell.attrs.blink != 0;
    out.underline = cell.attrs.underline != 0;
    return out;
}

// Clipping here keeps damage_ inside the grid, so callers may pass boxes that reach beyond it,
// such as a picture's.
void Emulator::AddDamage(CellBox box) {
    box = Intersect(box, CellBox{0, 0, rows_, cols_});
    if (box.Empty()) {
        return;
    }
    damage_ = damage_ ? Union(*damage_, box) : box;
}

// Goes through AddDamage and not OnDamage, so a cursor passing over a picture has its cell
// repainted without erasing the picture's pixels there.
void Emulator::AddCursorDamage() {
    AddDamage(CellBox{cursor_.row, cursor_.col, cursor_.row + 1, cursor_.col + 1});
}

// A change libvterm reports in a cell replaces the picture there as well as the text, so the
// picture's pixels in the box are erased for good.
void Emulator::OnDamage(CellBox box) {
    AddDamage(box);
    ClearPictureCells(box);
}

// Expects a negative row, and gives false when nothing visible is left, in which case the caller
// must discard the picture. In a 400-pixel canvas of 25 rows, row -2 loses its first 32 pixel
// lines. The min keeps a picture that is wholly above the screen from being cut past its end.
bool Emulator::CropTop(PlacedPicture& placed, size_t& shown) const {
    // Above the screen in part: the rows gone are cut away.
    Picture& picture = placed.picture;
    const int cut = std::min(RowTop(-placed.row), picture.height);
    picture.pixels.erase(picture.pixels.begin(),
                         picture.pixels.begin() + static_cast<ptrdiff_t>(cut) * picture.width);
    picture.height -= cut;
    placed.row = 0;
    shown = ShownPixels(picture);
    return shown > 0;
}

void Emulator::OnMoveRect(CellBox dest, CellBox src) {
    AddDamage(dest);
    const int shift = dest.row0 - src.row0;
    // A sideways move within the rows, as when characters are inserted, leaves the pictures where
    // they are.
    if (shift == 0) {
        return;
    }
    // Counts the rows by which the screen went up, for PlacePicture, which sets the count to 0
    // before its line feeds. Moving row 1 to row 0 is a shift of -1 and adds 1. A move that stops
    // above the bottom row isn't counted.
    if (shift < 0 && src.row1 == rows_) {
        scrolled_ -= shift;
    }
    for (size_t i = 0; i < pictures_.size();) {
        PlacedPicture& placed = pictures_[i];
        if (placed.row < src.row0 || placed.row >= src.row1) {
            ++i;
            continue;
        }
        placed.row += shift;
        if (placed.row < 0 && !CropTop(placed, shown_pixels_[i])) {
            DropPicture(i);
            continue;
        }
        ++i;
    }
}

// Both the cell left and the cell entered need repainting, hence a call on each side of the
// change.
void Emulator::OnMoveCursor(int row, int col) {
    AddCursorDamage();
    cursor_.row = row;
    cursor_.col = col;
    AddCursorDamage();
}

// A shape that is neither block nor bar becomes the underline. Reversing the screen changes the
// colours Cell gives everywhere, so it repaints the whole grid and skips the cursor's damage at
// the end.
void Emulator::OnCursorProperty(int prop, int value) {
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
        cursor_.visible = value != 0;
        break;
    case VTERM_PROP_CURSORBLINK:
        cursor_.blink = value != 0;
        break;
    case VTERM_PROP_CURSORSHAPE:
        cursor_.shape = value == VTERM_PROP_CURSORSHAPE_BLOCK      ? CursorShape::Block
                        : value == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? CursorShape::Bar
                                                                   : CursorShape::Underline;
        break;
    case VTERM_PROP_REVERSE:
        reverse_screen_ = value != 0;
        AddDamage(CellBox{0, 0, rows_, cols_});
        return;
    default:
        return;
    }
    AddCursorDamage();
}

void Emulator::OnOutput(std::string_view bytes) {
    // libvterm's answer is swapped for the window's, so that a program asking for device
    // attributes learns of the sixel support. The match is on the whole of `bytes`, so it relies
    // on the answer coming in one call.
    if (bytes == kVtermDeviceAttributes) {
        reply_ += kWindowDeviceAttributes;
        return;
    }
    reply_.append(bytes);
}

// Answers queries by appending to reply_. True means the sequence was dealt with; false hands it
// back to libvterm as unknown.
bool Emulator::OnCsi(std::string_view leader, const long* args, int argcount,
                     std::string_view intermed, char command) {
    if (!intermed.empty()) {
        return false;
    }
    const long first = Arg(args, argcount, 0, 0);
    if (leader == ">" && command == 'q') { // XTVERSION
        reply_ += "\x1bP>|ombrelin-window ";
        reply_ += version::kVersion;
        reply_ += "\x1b\\";
        return true;
    }
    if (leader == "?" && command == 'u') { // the kitty keyboard flags in force
        reply_ += "\x1b[?" + std::to_string(modes_.KittyFlags()) + "u";
        return true;
    }
    if (leader.empty() && command == 't') { // XTWINOPS reports
        const int cell_width = ReportedCellWidth();
        const int cell_height = ReportedCellHeight();
        // These reports give height before width, and rows before columns, unlike the XTSMGRAPHICS
        // one further down.
        if (first == 14) {
            reply_ += "\x1b[4;" + std::to_string(pixel_height_) + ";" +
                      std::to_string(pixel_width_) + "t";
        } else if (first == 16) {
            reply_ +=
                "\x1b[6;" + std::to_string(cell_height) + ";" + std::to_string(cell_width) + "t";
        } else if (first == 18) {
            reply_ += "\x1b[8;" + std::to_string(rows_) + ";" + std::to_string(cols_) + "t";
        } else if (first == 8) { // a grid of this size: the window grows or shrinks to show it
            ResizeOnRequest(Arg(args, argcount, 1, 0), Arg(args, argcount, 2, 0));
        } else {
            return false;
        }
        return true;
    }
    if (leader == "?" &&
        command == 'S') { // XTSMGRAPHICS: read the registers and the largest picture
        const long action = Arg(args, argcount, 1, 0);
        // Action 1 reads a value. The others would set or reset one and get no reply.
        if (action != 1) {
            return false;
        }
        if (first == 1) {
            reply_ += "\x1b[?1;0;" + std::to_string(kSixelRegisters) + "S";
        } else if (first == 2) {
            reply_ += "\x1b[?2;0;" + std::to_string(pixel_width_) + ";" +
                      std::to_string(pixel_height_) + "S";
        } else {
            // Status 1 reports an item that isn't known here; the 0 in the two replies above means
            // success.
            reply_ += "\x1b[?" + std::to_string(first) + ";1S";
        }
        return true;
    }
    return false;
}

void Emulator::OnOsc(std::string_view command) {
    // The semicolon belongs to the prefix, so a longer command number that starts with the same
    // digits doesn't match. A payload that doesn't parse is ignored.
    const std::string prefix = std::to_string(kToneOscNumber) + ";";
    if (!command.starts_with(prefix)) {
        return; // other operating system commands mean nothing to the window
    }
    if (const std::optional<uint32_t> hz = ParseTonePayload(command.substr(prefix.size()))) {
        tones_.push_back(*hz);
    }
}

// Runs inside libvterm's write, so it just decodes and parks the picture for Feed. There is room
// for one: a second picture before Feed places the first would replace it. A string that doesn't
// decode as sixel is ignored.
void Emulator::OnDcs(std::string_view command) {
    std::optional<Picture> picture = DecodeSixel(command);
    if (!picture) {
        return;
    }
    Pending pending;
    pending.scrolls = !modes_.SixelDisplayMode();
    // In scrolling mode the picture starts at the cursor, which is read now, before anything later
    // in the output can move it.
    if (pending.scrolls) {
        VTermPos pos;
        vterm_state_get_cursorpos(state_, &pos);
        pending.row = pos.row;
        pending.col = pos.col;
    }
    pending.picture = std::move(*picture);
    pending_ = std::move(pending);
}

// The canvas pixel where a row begins. The remainder is spread over the rows, so heights differ by
// at most one: 400 pixels in 43 rows put rows 1 to 4 at 9, 18, 27 and 37. RowTop(rows_) is exactly
// the canvas height, and the 64-bit product avoids overflow.
int Emulator::RowTop(int row) const {
    return static_cast<int>(int64_t{row} * pixel_height_ / rows_);
}

int Emulator::ColLeft(int col) const {
    return static_cast<int>(int64_t{col} * pixel_width_ / cols_);
}

int Emulator::ReportedCellWidth() const { return std::max(pixel_width_ / cols_, 1); }

// Rounded up, where the width is rounded down: 400 pixels in 43 rows are reported as 10, though
// the painted rows are 9 or 10 high. PlacePicture has to make up the difference.
int Emulator::ReportedCellHeight() const {
    return std::max((pixel_height_ + rows_ - 1) / rows_, 1);
}

// Walks the cell edges instead of dividing, since rows and columns needn't be of equal size. With
// 16-pixel rows, a picture 20 high at row 2 ends at pixel 52, past row 3's start at 48, so it
// covers rows 2 and 3. The box may reach beyond the grid.
CellBox Emulator::PictureCells(const PlacedPicture& placed) const {
    const int bottom = RowTop(placed.row) + placed.picture.height; // one past, in pixels
    const int right = ColLeft(placed.col) + placed.picture.width;
    int row1 = placed.row + 1;
    while (RowTop(row1) < bottom) {
        ++row1;
    }
    int col1 = placed.col + 1;
    while (ColLeft(col1) < right) {
        ++col1;
    }
    return CellBox{placed.row, placed.col, row1, col1};
}

void Emulator::ClearPictureCells(CellBox box) {
    for (size_t i = 0; i < pictures_.size();) {
        PlacedPicture& placed = pictures_[i];
        const CellBox hit = Intersect(box, PictureCells(placed));
        if (hit.Empty()) {
            ++i;
            continue;
        }
        Picture& picture = placed.picture;
        // The cells hit, turned into the picture's own pixels and held within its edges. With
        // 8-pixel columns and a picture at column 10, a hit on column 12 clears x from 16 up to
        // 24.
        const int x0 = std::max(ColLeft(hit.col0) - ColLeft(placed.col), 0);
        const int x1 = std::min(ColLeft(hit.col1) - ColLeft(placed.col), picture.width);
        const int y0 = std::max(RowTop(hit.row0) - RowTop(placed.row), 0);
        const int y1 = std::min(RowTop(hit.row1) - RowTop(placed.row), picture.height);
        for (int y = y0; y < y1; ++y) {
            uint32_t* line =
                picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width);
            for (int x = x0; x < x1; ++x) {
                // A pixel already transparent must not be counted again, or the picture would be
                // dropped while part of it still shows.
                if ((line[x] & kAlphaMask) != 0) {
                    line[x] = 0;
                    --shown_pixels_[i];
                }
            }
        }
        if (shown_pixels_[i] == 0) {
            DropPicture(i);
            continue;
        }
        ++i;
    }
}

// The next picture slides into this index, so a loop that drops one must go on without advancing.
void Emulator::DropPicture(size_t index) {
    pictures_.erase(pictures_.begin() + static_cast<ptrdiff_t>(index));
    shown_pixels_.erase(shown_pixels_.begin() + static_cast<ptrdiff_t>(index));
}

// Moves the cursor past the picture, fits it to the painted rows, cuts what lies above the screen,
// then erases older pictures where it covers them. Scrolling comes first, because it settles the
// final row and shifts the older pictures too.
void Emulator::PlacePicture(Pending pending) {
    PlacedPicture placed{pending.row, pending.col, std::move(pending.picture)};
    if (pending.scrolls) {
        // As xterm with sixel scrolling: the cursor goes to the row below the picture, in the
        // picture's first column, and the screen scrolls up first when that row is below it.
        // Rows are counted in the cells the program was told of.
        const int cell_rows =
            std::max((placed.picture.height + ReportedCellHeight() - 1) / ReportedCellHeight(), 1);
        std::string move =
            "\x1b[" + std::to_string(placed.row + 1) + ";" + std::to_string(placed.col + 1) + "H";
        // On 25 rows, a picture four cells high at row 23 sends four line feeds: the first reaches
        // row 24 and the other three scroll. scrolled_ becomes 3, the picture goes to row 20 and
        // covers rows 20 to 23, and the cursor stands on row 24.
        move.append(static_cast<size_t>(cell_rows), '\n');
        scrolled_ = 0;
        // Written straight to libvterm, past the modes_ scanner, since these bytes aren't the
        // program's.
        vterm_input_write(vt_, move.data(), move.size());
        placed.row -= scrolled_;
    }
    // The picture's top-left pixel is its cell's in the told cells; it stands on the painted
    // row holding that pixel, moved down within it by blank rows.
    if (placed.row > 0 && ReportedCellHeight() * rows_ != pixel_height_) {
        // With 400 pixels in 43 rows the told height is 10, so row 20 should begin at pixel 200.
        // Painted row 21 begins at 195 and row 22 at 204, so the picture moves to row 21 with five
        // blank lines above it.
        const int top = placed.row * ReportedCellHeight();
        int row = rows_ - 1;
        while (row > 0 && RowTop(row) > top) {
            --row;
        }
        const auto pad =
            static_cast<size_t>(top - RowTop(row)) * static_cast<size_t>(placed.picture.width);
        // The added lines are transparent, so they neither count as shown nor cover an older
        // picture.
        placed.picture.pixels.insert(placed.picture.pixels.begin(), pad, 0);
        placed.picture.height += top - RowTop(row);
        placed.row = row;
    }
    size_t shown = ShownPixels(placed.picture);
    // The row is negative when the scrolling carried the picture's top off the screen, as with one
    // taller than the grid.
    if (placed.row < 0 && !CropTop(placed, shown)) {
        return;
    }
    const CellBox cells = PictureCells(placed);
    // Marks the cells for repainting without going through OnDamage, which would clear older
    // pictures over whole cells; below they lose just the pixels that are covered.
    AddDamage(cells);
    // A picture with nothing to show isn't stored, so each stored count starts above 0.
    if (shown == 0) {
        return;
    }
    // An older picture's pixels under the new one's are covered for good: they are made
    // transparent, and a picture with nothing left to show is dropped, so that a program
    // drawing again and again over the same place does not pile pictures up.
    const int left = ColLeft(placed.col);
    const int top = RowTop(placed.row);
    for (size_t i = 0; i < pictures_.size();) {
        PlacedPicture& older = pictures_[i];
        const int older_left = ColLeft(older.col);
        const int older_top = RowTop(older.row);
        // The overlap of the two pictures in canvas pixels. When they don't meet, a start is at or
        // past its end and the loops do nothing.
        const int x0 = std::max(left, older_left);
        const int x1 = std::min(left + placed.picture.width, older_left + older.picture.width);
        const int y0 = std::max(top, older_top);
        const int y1 = std::min(top + placed.picture.height, older_top + older.picture.height);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* over =
                placed.picture.pixels.data() +
                static_cast<size_t>(y - top) * static_cast<size_t>(placed.picture.width);
            uint32_t* under =
                older.picture.pixels.data() +
                static_cast<size_t>(y - older_top) * static_cast<size_t>(older.picture.width);
            for (int x = x0; x < x1; ++x) {
                // A transparent pixel in the new picture lets the older one show through, so it is
                // left alone.
                if ((over[x - left] & kAlphaMask) != 0 &&
                    (under[x - older_left] & kAlphaMask) != 0) {
                    under[x - older_left] = 0;
                    --shown_pixels_[i];
                }
            }
        }
        if (shown_pixels_[i] == 0) {
            DropPicture(i);
            continue;
        }
        ++i;
    }
    // Both vectors grow together, which keeps a picture and its count at the same index.
    pictures_.push_back(std::move(placed));
    shown_pixels_.push_back(shown);
}

} // namespace host::window
