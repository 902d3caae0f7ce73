// The program the window runs, on a pseudo-terminal of its own: started, read, written,
// resized, hung up as a closing terminal does, and waited for.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::window {

class PtyChild {
public:
    PtyChild() = default;
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    // Starts argv (argv[0] looked up on PATH) on a new pseudo-terminal of rows x cols, with
    // TERM=xterm-256color and COLORTERM=truecolor. false with `error` set when it cannot start.
    bool Start(const std::vector<std::string>& argv, int rows, int cols, std::string& error);
    // The same with the terminal's size in pixels set from the start, for a program that reads
    // it at once to size its pictures.
    bool Start(const std::vector<std::string>& argv, int rows, int cols, int pixel_width,
               int pixel_height, std::string& error);
    int Fd() const { return fd_; } // the master side, non-blocking, close-on-exec
    // >0 bytes read, 0 nothing now, -1 once the child's side is closed.
    long Read(char* buffer, size_t size);
    // false when the child's side is gone, or when it has not read its input for a second
    // (the bytes not taken are dropped: the window never freezes on a child that does not read).
    bool Write(std::string_view bytes);
    void Resize(int rows, int cols, int pixel_width, int pixel_height);
    void Hangup(); // SIGHUP to the child's process group
    // The exit status as a shell gives it (128 + signal when killed), once the child ended.
    std::optional<int> Poll();
    int Wait();
    // The child's process id (-1 before a start), for the last resort of a kill.
    pid_t Pid() const { return pid_; }

private:
    int fd_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

} // namespace host::window
