// The run-time's console services: a text window, the text cursor and output attribute,
// formatted output that wraps and scrolls inside the window, clearing, cursor modes and text
// mode 3. Output goes straight into video memory, as the run-time's direct-video mode does;
// until the program takes the screen it also goes to the host as teletype text (machine.h).
// The services that place the cursor, clear or change modes take the screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace machine {

class Machine;

enum class CursorMode : uint8_t { Hidden, Solid, Normal };

class Console {
public:
    explicit Console(Machine& machine) : machine_(machine) {}

    // The text window, 1-based screen columns and rows; positions below are relative to it.
    void Window(int left, int top, int right, int bottom);
    void GotoXY(int column, int row);
    int WhereX() const;
    int WhereY() const;
    void SetTextAttr(uint8_t attr) { attr_ = attr; }
    uint8_t TextAttr() const { return attr_; }
    // Writes CP437 text at the cursor in the text attribute: CR returns to the window's first
    // column, LF moves down a row, BEL sounds, BS steps back; text wraps at the window's right
    // edge and the window scrolls up at its bottom. Before the screen is taken the text also
    // goes to the host's text stream, in the text attribute.
    void Write(std::string_view text);
    // printf-style formatted output through Write.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Clears the window in the text attribute and homes the cursor.
    void ClrScr();
    // Clears from the cursor to the window's right edge.
    void ClrEol();
    void SetCursorMode(CursorMode mode);
    // Text mode 3 (80x25 colour; a monochrome adapter stays in mode 7): screen cleared,
    // full-screen window, attribute 07h, normal cursor.
    void TextMode(int mode);

private:
    class TeletypeScope;
    void Put(uint8_t ch);
    void LineFeed();

    Machine& machine_;
    int left_ = 1;
    int top_ = 1;
    int right_ = 80;
    int bottom_ = 25;
    uint8_t attr_ = 0x07;
};

} // namespace machine
