// A real terminal for end-to-end tests: a program runs on the slave side of a pseudo-terminal
// (its controlling terminal, TERM=xterm-256color) and libvterm reads the master side as the
// user's terminal would. The replies libvterm makes (device attributes, cursor reports, mode
// reports) go back to the program; the test types bytes, resizes the window, sends signals and
// reads the screen, the cursor and the terminal's modes.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vterm.h>

namespace e2e {

using std::chrono::milliseconds;

// One screen cell as libvterm holds it.
struct ScreenCell {
    char32_t character = 0; // 0 for a cell never written
    bool fg_indexed = false;
    bool bg_indexed = false;
    uint8_t fg_index = 0; // when indexed
    uint8_t bg_index = 0;
    uint32_t fg_rgb = 0; // 0xRRGGBB when not indexed
    uint32_t bg_rgb = 0;
    bool fg_default = false; // the terminal's own default colour, not one that was set
    bool bg_default = false;
    bool blink = false;
    bool bold = false;
};

class PtyTerminal {
public:
    PtyTerminal(int columns, int rows);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Starts `argv` (argv[0] a path) with TERM=xterm-256color, LANG=C.UTF-8, PATH, HOME and
    // `environment` ("NAME=value", replacing a default of that name), in the foreground job of a
    // session on the slave.
    void Start(const std::vector<std::string>& argv,
               const std::vector<std::string>& environment = {});
    pid_t Pid() const { return pid_; }

    // Reads what the program wrote, for up to `timeout`, answering libvterm's replies.
    void Pump(milliseconds timeout);
    // Pumps until `done` holds (checked after each read) or `timeout` passes.
    bool WaitUntil(const std::function<bool()>& done, milliseconds timeout);
    // Waits for the program to end; its wait status (as the shell saw it), or nothing on
    // timeout.
    std::optional<int> WaitExit(milliseconds timeout);
    // Waits until the program is stopped by a signal.
    bool WaitStopped(milliseconds timeout);

    void Send(std::string_view bytes);
    // How the terminal answers the program's queries: at once (the default), each answer
    // `delay` late (as over a slow link), or never (a terminal that knows none of them).
    void SetReplyDelay(milliseconds delay) { reply_delay_ = delay; }
    void SetSilent(bool silent) { silent_ = silent; }
    // Left-button mouse reports at a 1-based cell, as a terminal sends them in the SGR form
    // (mode 1006).
    void SendMousePress(int column, int row);
    void SendMouseRelease(int column, int row);
    // A press, `hold` of reading the program's output, then the release at the same cell: a
    // program that polls the buttons sees them down in between.
    void Click(int column, int row, milliseconds hold = milliseconds(200));
    void Resize(int columns, int rows);
    // Gives the pty a pixel size of `width` x `height` pixels a cell (TIOCSWINSZ's pixel fields,
    // which a terminal that shows pictures sets), for the program started next.
    void SetCellPixels(int width, int height);
    void Signal(int signal_number);

    // Feeds bytes to libvterm as if the program had written them (e.g. a shell clearing the
    // screen while the program is stopped).
    void FeedScreen(std::string_view bytes);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    ScreenCell Cell(int row, int column) const; // 0-based
    std::string RowText(int row) const;         // UTF-8, trailing blanks dropped
    std::string ScreenText() const;             // every row, one per line
    int CursorRow() const;
    int CursorColumn() const;
    // DECRQM from libvterm's point of view: 1 set, 2 reset, 0 unknown.
    int DecMode(int mode);
    // Whether the alternate screen is shown now, and whether it ever was.
    bool AlternateScreen() const { return alternate_screen_; }
    bool AlternateScreenUsed() const { return alternate_screen_used_; }
    uint64_t BytesRead() const { return bytes_read_; }
    // Keeps every byte the program writes from now on, as Output() gives them.
    void RecordOutput() { record_output_ = true; }
    const std::string& Output() const { return output_; }
    // When the master last had bytes to read.
    std::chrono::steady_clock::time_point LastOutput() const { return last_output_; }

    // The slave's termios now, and as it was before the program started.
    termios SlaveTermios() const;
    const termios& InitialTermios() const { return initial_termios_; }
    // The input waiting in the slave's queue: what a shell would read next.
    std::string PendingInput() const;

private:
    static void OnOutput(const char* bytes, size_t length, void* user);
    // Gives libvterm whole UTF-8 characters only (see utf8_tail_).
    void FeedWhole(std::string_view bytes);
    static int OnTermProp(VTermProp property, VTermValue* value, void* user);
    void ReadMaster();
    void FlushReplies();
    void SendDueReplies();

    int master_ = -1;
    int slave_ = -1;
    int columns_ = 0;
    int rows_ = 0;
    pid_t shell_pid_ = -1; // the job-control shell the program runs under
    pid_t pid_ = -1;       // the program
    bool reaped_ = false;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermState* state_ = nullptr;
    termios initial_termios_{};
    std::string replies_;
    milliseconds reply_delay_{0};
    bool silent_ = false;
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> delayed_;
    bool capture_replies_ = false;
    bool alternate_screen_ = false;
    bool alternate_screen_used_ = false;
    std::string captured_;
    uint64_t bytes_read_ = 0;
    bool record_output_ = false;
    std::string output_;
    // The start of a UTF-8 character whose last bytes have not come yet: libvterm decodes each
    // write on its own, so a character cut between two reads would show as U+FFFD (and take
    // the ESC after it with it). It is held until the rest comes.
    std::string utf8_tail_;
    std::chrono::steady_clock::time_point last_output_{};
};

// Whether a wait status says "ended with `status`" or "killed by `signal_number`".
bool ExitedWith(int wait_status, int status);
bool KilledBy(int wait_status, int signal_number);
std::string DescribeWaitStatus(int wait_status);

// Whether two termios agree in every flag and control character.
bool SameTermios(const termios& a, const termios& b);

// Where the programs under test were built.
std::string PainterPath();
std::string KeysPath(); // "" when the key test screen is not built

} // namespace e2e
