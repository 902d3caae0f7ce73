// The host path of a DOS path: found as every DOS call finds a name (case-blind, '?' for a
// character the code page lacks), answered in the host's own spelling.
#include <gtest/gtest.h>

#include "dos_fixture.h"

namespace {

using namespace machine;
using dos_test::DosTest;
using dos_test::WriteHostFile;

TEST_F(DosTest, HostPathOfAnswersTheHostSpelling) {
    dos_test::fs::create_directories(temp.Path() / "c/Apps/Ledger 2024");
    WriteHostFile(temp / "c/Apps/Ledger 2024/Notes; Draft.TXT", "x");
    WriteHostFile(temp / "c/Apps/\xE6\x97\xA5\xE8\xA8\x98.md", "x"); // two characters CP437 lacks
    WriteHostFile(temp / "e/top.txt", "x");
    ASSERT_EQ(Dos().ChangeDirectory("\\apps"), kDosOk);
    struct Case {
        std::string dos_path;
        DosError error;
        std::string host_path; // below the temporary directory; empty when none
    };
    const Case cases[] = {
        {"C:\\APPS\\LEDGER 2024\\NOTES; DRAFT.TXT", kDosOk, "c/Apps/Ledger 2024/Notes; Draft.TXT"},
        {"ledger 2024\\notes; draft.txt", kDosOk, "c/Apps/Ledger 2024/Notes; Draft.TXT"},
        {"??.MD", kDosOk, "c/Apps/\xE6\x97\xA5\xE8\xA8\x98.md"},
        {"\\apps\\ledger 2024", kDosOk, "c/Apps/Ledger 2024"},
        {"E:\\TOP.TXT", kDosOk, "e/top.txt"},
        {"E:top.txt", kDosOk, "e/top.txt"},
        {"missing.txt", kDosFileNotFound, ""},
        {"\\nowhere\\top.txt", kDosPathNotFound, ""},
        {"NUL", kDosFileNotFound, ""},
        {"Q:\\x", kDosPathNotFound, ""},
        {"", kDosFileNotFound, ""},
    };
    for (const Case& c : cases) {
        std::string host_path = "stale";
        EXPECT_EQ(Dos().HostPathOf(c.dos_path, host_path), c.error) << c.dos_path;
        EXPECT_EQ(host_path, c.host_path.empty() ? "" : temp / c.host_path) << c.dos_path;
    }
}

} // namespace
