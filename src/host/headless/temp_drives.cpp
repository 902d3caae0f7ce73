/*
 * Makes a fresh host directory with a lower-case subdirectory for each drive letter, and hands the
 * paths out as drive roots and as a DOS configuration. What the constructor achieved is kept in
 * base_ alone: while it is empty, roots and drives come out empty and the destructor removes
 * nothing.
 */
#include "host/headless/temp_drives.h"

#include <stdlib.h>

#include <cassert>
#include <filesystem>

namespace host::headless {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDriveFolders = "CDM";

// Expects a capital letter: 'C' gives "c".
std::string FolderOf(char drive) { return std::string(1, static_cast<char>(drive - 'A' + 'a')); }

} // namespace

TempDrives::TempDrives() {
    // mkdtemp writes the unique name over the X's in place, so it needs a writable string of its
    // own.
    std::string pattern = (fs::temp_directory_path() / "ombrelin-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        base_ = fs::canonical(pattern).string();
        for (const char drive : kDriveFolders) {
            fs::create_directory(fs::path(base_) / FolderOf(drive));
        }
    }
}

void RemoveTemporaryTree(const std::string& path) {
    std::error_code error;
    // A test may have left directories read-only; make them writable again to empty them.
    for (auto it = fs::recursive_directory_iterator(path, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        // is_directory follows links, so the second test keeps the permission change from reaching
        // a directory outside the tree.
        if (it->is_directory(error) && !it->is_symlink(error)) {
            // The iterator enters this directory at its next increment, so the owner's bits have
            // to be added before that.
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(path, error);
}

TempDrives::~TempDrives() {
    if (!base_.empty()) {
        RemoveTemporaryTree(base_);
    }
}

std::string TempDrives::Root(char drive) const {
    assert(kDriveFolders.find(drive) != std::string_view::npos);
    return base_.empty() ? std::string() : base_ + "/" + FolderOf(drive);
}

machine::DosConfig TempDrives::Config() const {
    machine::DosConfig config;
    if (base_.empty()) {
        return config; // no temporary directory could be made: no drives
    }
    config.drives[machine::kDriveC] = Root('C');
    config.drives[machine::kDriveD] = Root('D');
    config.drives[machine::kDriveM] = Root('M');
    config.program_directory = Root('M');
    config.start_directory = Root('M');
    return config;
}

} // namespace host::headless
