// XDG_RUNTIME_DIR pointed at a folder of the test's own for the scope's life, and given back as
// it was after, so that what a program keeps for its session (the terminal's answers) never
// meets the user's.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace test_support {

class RuntimeDirScope {
public:
    explicit RuntimeDirScope(const std::string& folder) {
        if (const char* had = std::getenv("XDG_RUNTIME_DIR")) {
            saved_ = had;
        }
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~RuntimeDirScope() {
        if (saved_) {
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    RuntimeDirScope(const RuntimeDirScope&) = delete;
    RuntimeDirScope& operator=(const RuntimeDirScope&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace test_support
