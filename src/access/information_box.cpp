// The " Information " box: what the program is and where, on the machine and on the host, which
// menu is shown and what it holds, whether anything waits to be saved, and the terminal it runs
// on. Seven rows of a label and a value; a value too long for its row is cut.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "access/menu_branch.h"
#include "access/option_screens.h"
#include "access/program_version.h"
#include "machine/cp437.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace access_control {
namespace {

constexpr int kTop = 9;
constexpr int kBottom = 17;
constexpr int kLeft = 15;
constexpr int kRight = 65;
constexpr uint8_t kHelpTopic = 8;

constexpr int kLabelColumn = 19;
// The labels are of odd lengths, so that the dots after them end one blank before the value.
constexpr int kLabelWidth = 11;
constexpr int kValueColumn = kLabelColumn + kLabelWidth;
constexpr int kLastValueColumn = 62;
constexpr int kFirstRow = kTop + 1;
constexpr char kContinuation = static_cast<char>(0xAF); // », in the last cell of a cut host path

struct Fact {
    const char* label;
    std::string value;
};

std::string MenuFact(const shell::MenuState& state) {
    const std::string id(state.menuId.View());
    const int depth = MenuIdDepth(id);
    if (depth == 0) {
        return id + ", the main menu";
    }
    return id + ", level " + std::to_string(depth) + " of " + std::to_string(kDeepestMenu);
}

std::string ContentFact(const shell::MenuState& state) {
    int commands = 0;
    int sub_menus = 0;
    for (const shell::CommandEntry& entry : state.menu.commands) {
        if (!entry.name.Empty()) {
            ++commands;
            sub_menus += entry.name.View().starts_with('^') ? 1 : 0;
        }
    }
    if (commands == 0) {
        return "no commands";
    }
    std::string text = commands == 1 ? "1 command" : std::to_string(commands) + " commands";
    if (sub_menus == 0) {
        return text + ", no sub-menus";
    }
    if (sub_menus == 1) {
        return text + (commands == 1 ? ", a sub-menu" : ", 1 of them a sub-menu");
    }
    return text + ", " + std::to_string(sub_menus) + " of them sub-menus";
}

std::string UnsavedFact(const shell::MenuState& state) {
    if (state.menuModified != 0 && state.generalModified != 0) {
        return "this menu and the settings";
    }
    if (state.menuModified != 0) {
        return "this menu";
    }
    if (state.generalModified != 0) {
        return "the settings";
    }
    return "nothing";
}

// The host folder of the program directory, in code page 437, or a word for a directory the
// host does not have. A path too long for its row ends in a ».
std::string HostFolderFact(std::string_view program_dir) {
    std::string dos_path(program_dir);
    if (dos_path.size() > 3 && dos_path.ends_with('\\')) {
        dos_path.pop_back(); // a directory's name, not its root's
    }
    std::string host_path;
    if (machine::Pc().DosServices().HostPathOf(dos_path, host_path) != machine::kDosOk) {
        return "not found on the host";
    }
    std::string shown = machine::Utf8ToCp437(host_path);
    const auto room = static_cast<size_t>(kLastValueColumn - kValueColumn + 1);
    if (shown.size() > room) {
        shown.resize(room - 1);
        shown += kContinuation;
    }
    return shown;
}

// Two facts of the host joined, either of them perhaps unknown.
std::string Joined(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) {
        return first.empty() ? second : first;
    }
    return first + ", " + second;
}

// The value's characters one by one, cut at the row's end: directory names may hold a "~".
void WriteValue(int row, std::string_view value, ui::TextAttr colour) {
    const auto room = static_cast<size_t>(kLastValueColumn - kValueColumn + 1);
    const std::string_view shown = value.substr(0, room);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto cell = static_cast<uint16_t>(colour << 8 | static_cast<uint8_t>(shown[i]));
        ui::VideoPokeCell(ui::CellOffset(kValueColumn + static_cast<int>(i), row), cell);
    }
}

void WriteFacts(const shell::MenuState& state) {
    const machine::HostFacts host = machine::Pc().DescribeHost();
    const std::string directory(state.programDir.View());
    const std::array<Fact, 7> facts = {{
        {"Program", std::string("Ombrelin ") + kProgramVersion + " in " + directory},
        {"Host path", HostFolderFact(directory)},
        {"This menu", MenuFact(state)},
        {"Content", ContentFact(state)},
        {"Unsaved", UnsavedFact(state)},
        {"Display", Joined(host.display, host.colours)},
        {"Input", Joined(host.keyboard, host.mouse)},
    }};
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    for (size_t k = 0; k < facts.size(); ++k) {
        const int row = kFirstRow + static_cast<int>(k);
        con.GotoXY(kLabelColumn, row);
        ui::PutLeaderLabel(facts[k].label, kLabelWidth);
        WriteValue(row, facts[k].value, state.menu.windowColours.text2Colour);
    }
    ui::MouseShow();
}

} // namespace

void ShowInformation(shell::MenuState& state) {
    const shell::WindowColours& colours = state.menu.windowColours;
    ui::Window window;
    ui::DialogWindowOpen(window, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Information ");
    WriteFacts(state);
    ui::MouseShowTimes(5);
    for (;;) {
        const ui::KeyCode key = ui::UpperKey(ui::PollKey());
        if (key == ui::kKeyEsc) {
            break;
        }
        if (key == ui::kKeyF1) {
            ui::OpenHelpPage(kHelpTopic);
            ui::MouseShowTimes(5);
        } else if (key == ui::KEY_NONE && ui::WindowClickedOutside(window) == 1) {
            break;
        }
    }
    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
}

} // namespace access_control
