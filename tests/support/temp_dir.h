// A temporary directory of a test's own, made under the system's temporary folder and removed
// with everything in it when the test ends, so tests read and write real files without touching
// the user's.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

class TempDir {
public:
    // `prefix` names the directory (prefix-XXXXXX), so a left-over one shows whose it was.
    explicit TempDir(std::string_view prefix = "ombrelin-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory " + pattern);
        }
        path_ = std::filesystem::canonical(pattern);
    }
    ~TempDir() { Remove(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }
    // A path below the directory ("home/MENU0000.DAT").
    std::string operator/(std::string_view relative) const { return (path_ / relative).string(); }

    // Removes a directory with everything in it; a test may have left directories read-only, so
    // they are made writable again first.
    static void Remove(const std::filesystem::path& path) {
        namespace fs = std::filesystem;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(path, error);
             it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
            }
        }
        fs::remove_all(path, error);
    }

private:
    std::filesystem::path path_;
};

} // namespace test_support
