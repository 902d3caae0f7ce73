// A menu program's context binds its toolkit, help viewer and shell context to the thread, and
// installs the program directory, the help file with its hooks and the idle check as asked.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "help/help_viewer.h"
#include "host/headless/harness.h"
#include "menu_model/shell_context.h"
#include "shell/menu_program.h"
#include "ui/toolkit.h"

namespace {

TEST(MenuProgramContextTest, InstallsWhatItsOptionsAskFor) {
    const struct {
        const char* name;
        shell::MenuProgramOptions options;
        const char* program_dir;
        const char* help_file; // "" when none is given
        uint8_t entry_box_topic;
    } cases[] = {
        {"the program's own", {}, "M:\\", "M:\\OMBRELIN.HLP", 49},
        {"a directory of its own",
         {.program_dir = "C:\\MENU\\"},
         "C:\\MENU\\",
         "C:\\MENU\\OMBRELIN.HLP",
         49},
        {"nothing but the state",
         {.program_dir = "", .help_file = false, .idle_check = false},
         "",
         "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::headless::Harness harness;
        harness.Start([&c] {
            shell::MenuProgram program(machine::Pc(), c.options);
            EXPECT_EQ(&ui::Tk(), &program.Toolkit());
            EXPECT_EQ(&help::Hv(), &program.Viewer());
            EXPECT_EQ(program.State().programDir.View(), c.program_dir);
            EXPECT_EQ(program.Viewer().fileName, c.help_file);
            EXPECT_EQ(static_cast<bool>(program.Toolkit().ShowHelp), c.options.help_file);
            EXPECT_EQ(program.Toolkit().EntryBoxHelpTopic, c.entry_box_topic);
            EXPECT_EQ(static_cast<bool>(program.Toolkit().IdleCheck), c.options.idle_check);
            shell::Sh().random.Seed(1);
        });
        EXPECT_TRUE(harness.Ended());
    }
}

} // namespace
