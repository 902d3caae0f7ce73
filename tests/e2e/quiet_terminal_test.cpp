// What the menu sends a terminal when the user asks for less of it: with OMBRELIN_MOUSE=off no
// mouse reporting mode at all, so the terminal keeps its own selection; with NO_COLOR set and
// not empty no colour in any SGR, only bold, underline, reverse and blink.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "session_fixture.h"

namespace e2e {
namespace {

// The mouse modes the terminal was asked to switch on, in the order met.
std::string MouseModesSet(const std::string& bytes) {
    std::string found;
    for (const char* mode : {"\x1b[?1000h", "\x1b[?1002h", "\x1b[?1003h", "\x1b[?1006h"}) {
        if (bytes.find(mode) != std::string::npos) {
            found += std::string(mode + 2) + " ";
        }
    }
    return found;
}

bool IsColourParameter(int value) {
    return (value >= 30 && value <= 49) || (value >= 90 && value <= 97) ||
           (value >= 100 && value <= 107);
}

// The SGR sequences (CSI, digits and separators only, then m) that carry a colour parameter.
std::string ColouredSgrs(const std::string& bytes) {
    std::string found;
    for (size_t at = bytes.find("\x1b["); at != std::string::npos;
         at = bytes.find("\x1b[", at + 1)) {
        size_t end = at + 2;
        while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) != 0 ||
                                      bytes[end] == ';' || bytes[end] == ':')) {
            ++end;
        }
        if (end >= bytes.size() || bytes[end] != 'm') {
            continue;
        }
        const std::string params = bytes.substr(at + 2, end - at - 2);
        int value = 0;
        bool coloured = false;
        for (size_t i = 0; i <= params.size(); ++i) {
            if (i == params.size() || params[i] == ';' || params[i] == ':') {
                coloured = coloured || IsColourParameter(value);
                value = 0;
            } else {
                value = value * 10 + (params[i] - '0');
            }
        }
        if (coloured) {
            found += "ESC[" + params + "m ";
        }
    }
    return found;
}

class QuietTerminalTest : public SessionTest {
protected:
    // Closes the About box of a first start with Space, pressed again while the box still
    // drops the keys of its first moment (the mouse may be off).
    static bool CloseAboutBox(PtyTerminal& terminal) {
        if (!terminal.WaitUntil([&] { return AboutShown(terminal.ScreenText()); }, kWait)) {
            return false;
        }
        // Space again every quarter second: a wait for output alone would sleep until the box
        // closed itself, since nothing is drawn while it stays.
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < deadline) {
            terminal.Send(" ");
            if (terminal.WaitUntil([&] { return !AboutShown(terminal.ScreenText()); },
                                   milliseconds(250))) {
                return true;
            }
        }
        return false;
    }

    // The whole of what a first session started with `environment` and ended by Alt+X wrote.
    std::string SessionOutput(const std::vector<std::string>& environment) {
        const std::string home = home_ + "/" + std::to_string(sessions_++);
        std::filesystem::create_directories(home);
        PtyTerminal terminal(80, 25);
        terminal.RecordOutput();
        std::vector<std::string> env = {"OMBRELIN_HOME=" + home, "OMBRELIN_DRIVES=E=" + work_,
                                        "OMBRELIN_COLORS=truecolor"};
        env.insert(env.end(), environment.begin(), environment.end());
        terminal.Start({OMBRELIN_LAUNCHER_PATH}, env);
        EXPECT_TRUE(CloseAboutBox(terminal)) << terminal.ScreenText();
        EXPECT_TRUE(Shows(terminal, "Welcome to Ombrelin")) << terminal.ScreenText();
        terminal.Send("\x1bx"); // Alt+X
        const std::optional<int> status = terminal.WaitExit(kWait);
        EXPECT_TRUE(status.has_value()) << "still running";
        return terminal.Output();
    }

    int sessions_ = 0;
};

TEST_F(QuietTerminalTest, TheMouseOffAsksTheTerminalForNoMouseReports) {
    struct Case {
        std::vector<std::string> environment;
        std::string modes;
    };
    const std::vector<Case> cases = {
        {{}, "?1000h ?1002h ?1003h ?1006h "},
        {{"OMBRELIN_MOUSE=off"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment.empty() ? "no option" : c.environment[0]);
        EXPECT_EQ(MouseModesSet(SessionOutput(c.environment)), c.modes);
    }
}

TEST_F(QuietTerminalTest, NoColorSendsNoColourInAnySgr) {
    const std::string coloured = SessionOutput({"NO_COLOR="});
    EXPECT_NE(ColouredSgrs(coloured), "") << "an empty NO_COLOR leaves the colours on";
    const std::string plain = SessionOutput({"NO_COLOR=1"});
    EXPECT_EQ(ColouredSgrs(plain), "");
    EXPECT_TRUE(plain.find("\x1b[7m") != std::string::npos ||
                plain.find(";7m") != std::string::npos)
        << "reverse video shows the bars";
}

} // namespace
} // namespace e2e
