// The compiler as the build runs it: sources on disk, the help file replaced atomically.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "helpc/help_compiler.h"
#include "helpc/host_files.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own with the sources, a subdirectory parts and the compiled
// help file. Tests write sources, run the compiler on main.txt and then look at its status, its
// messages and what is left in the directory.
class HelpBuild : public testing::Test {
protected:
    // The test's name in the path keeps the tests of this suite apart. What an interrupted run
    // left behind is removed first, because FilesIn counts every entry.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("helpc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "parts");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the compiler reads it. The directory must exist already.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Returns the compiler's status, 0 for success, and replaces errors with the messages of this
    // run. The normal output is not kept.
    int Run(std::string& errors) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = helpc::RunHelpCompiler((dir_ / "main.txt").string(),
                                                  (dir_ / "OMBRELIN.HLP").string(), out, err);
        errors = err.str();
        return status;
    }
    std::optional<std::string> Output() {
        return helpc::ReadHostFile((dir_ / "OMBRELIN.HLP").string());
    }
    // Counts the entries directly in dir_, so parts is one entry however many files it holds. The
    // {} is the end iterator.
    size_t FilesIn() {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

TEST_F(HelpBuild, IncludesRelativeToTheIncludingFileAndKeepsTheOldFileOnErrors) {
    // main.txt names parts/one.txt, which names just two.txt. That file exists only in parts, so
    // the build succeeds only if a path is taken from the directory of the file that includes it.
    Write("main.txt", "@index Index\n@file parts/one.txt\n");
    Write("parts/one.txt", "@topic 1 One\nSee {2:Two}.\n@file two.txt\n");
    Write("parts/two.txt", "@topic 2 Two\nBack to {1:One}.\n");
    std::string errors;
    ASSERT_EQ(Run(errors), 0) << errors;
    const std::optional<std::string> built = Output();
    ASSERT_TRUE(built.has_value());
    EXPECT_GT(built->size(), 598u);

    // No source defines topic 3, so the second run must fail, and the help file must keep the
    // bytes of the first.
    Write("parts/two.txt", "@topic 2 Two\nBack to {3:Three}.\n");
    EXPECT_EQ(Run(errors), 1);
    EXPECT_NE(errors.find("parts/two.txt:2: keyword leads to topic 3"), std::string::npos)
        << errors;
    EXPECT_EQ(Output(), built);
    // main.txt, parts/ and the help file: no temporary file is left behind.
    EXPECT_EQ(FilesIn(), 3u);
}

TEST_F(HelpBuild, UnwritableOutputIsAnError) {
    Write("main.txt", "@index Index\n@topic 1 One\n");
    // The directory "missing" is never made, so the file has nowhere to go.
    const std::optional<std::string> error =
        helpc::WriteFileAtomically((dir_ / "missing" / "OMBRELIN.HLP").string(), {1, 2, 3});
    EXPECT_TRUE(error.has_value());
}

// Each case puts a different kind of node at the output path and expects the write to be refused
// with that exact reason and the node left alone.
TEST_F(HelpBuild, WritesOnlyWhereNothingIsOrARegularFile) {
    Write("target.hlp", "the file the link names");
    const fs::path output = dir_ / "OMBRELIN.HLP";
    const struct {
        const char* name;
        void (*make)(const fs::path& path, const fs::path& dir);
        const char* reason;
    } cases[] = {
        {"a FIFO", [](const fs::path& path, const fs::path&) { mkfifo(path.c_str(), 0644); },
         "it is a FIFO"},
        {"a directory", [](const fs::path& path, const fs::path&) { fs::create_directory(path); },
         "it is a directory"},
        {"a link to a file",
         [](const fs::path& path, const fs::path& dir) {
             fs::create_symlink(dir / "target.hlp", path);
         },
         "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(output, dir_);
        // lstat describes a link itself, where stat would follow it to target.hlp.
        struct stat before {};
        ASSERT_EQ(lstat(output.c_str(), &before), 0);
        EXPECT_EQ(helpc::WriteFileAtomically(output.string(), {1, 2, 3}),
                  std::optional<std::string>(c.reason));
        struct stat after {};
        ASSERT_EQ(lstat(output.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the node was replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        // For the link case this shows that the write did not go through to the file it names.
        EXPECT_EQ(helpc::ReadHostFile((dir_ / "target.hlp").string()), "the file the link names");
        // Clears the path for the next case; for the link this removes the link and not its
        // target.
        fs::remove(output);
        // parts/ and target.hlp: no temporary file is left behind.
        EXPECT_EQ(FilesIn(), 2u);
    }
    // The first write finds nothing at the path and the second a regular file. The second is
    // shorter, so a byte left from the first would show.
    EXPECT_EQ(helpc::WriteFileAtomically(output.string(), {1, 2, 3}), std::nullopt);
    EXPECT_EQ(helpc::WriteFileAtomically(output.string(), {4, 5}), std::nullopt);
    EXPECT_EQ(helpc::ReadHostFile(output.string()), std::string("\x04\x05"));
}

} // namespace
