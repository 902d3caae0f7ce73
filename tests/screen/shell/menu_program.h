// The menu program started as the user starts it, on a headless machine with temporary drives
// (M:\ is the program directory) and a fixed date: Friday, 4 October 1991.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/harness.h"
#include "shell/startup.h"

namespace shell_test {

// COMSPEC for one test, put back after it (nullptr: not set at all).
class ScopedComspec {
public:
    explicit ScopedComspec(const char* value) {
        if (const char* old = std::getenv("COMSPEC")) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv("COMSPEC", value, 1);
        } else {
            unsetenv("COMSPEC");
        }
    }
    ~ScopedComspec() {
        if (old_) {
            setenv("COMSPEC", old_->c_str(), 1);
        } else {
            unsetenv("COMSPEC");
        }
    }
    ScopedComspec(const ScopedComspec&) = delete;
    ScopedComspec& operator=(const ScopedComspec&) = delete;

private:
    std::optional<std::string> old_;
};

inline host::headless::HarnessOptions MenuHarnessOptions() {
    host::headless::HarnessOptions options;
    options.machine.program_name = "OMBRELIN.EXE";
    options.local_time = machine::HostDateTime{1991, 10, 4, 9, 30, 0, 0, 5};
    return options;
}

// Long enough for the About box of a first start to close by itself (100 ticks, about 5.5 s).
constexpr uint32_t kAboutBoxMs = 6000;

class MenuProgramTest : public ::testing::Test {
protected:
    MenuProgramTest() : harness(MenuHarnessOptions()) {}

    // Starts the program with these arguments after its name.
    void StartMenu(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), "M:\\OMBRELIN.EXE");
        harness.Start([arguments] { shell::OmbrelinMain(arguments); });
    }
    // A first start, once the About box has gone by itself.
    void StartAtMenu() {
        StartMenu();
        harness.Advance(kAboutBoxMs);
    }

    host::headless::Harness harness;
};

} // namespace shell_test
