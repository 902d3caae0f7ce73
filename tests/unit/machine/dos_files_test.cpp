// The DOS file services on host files: handles, reading and writing, seeking, and writes that
// lose nothing (a created file takes its place only when it is closed whole).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "dos_fixture.h"

namespace {

using namespace machine;
using dos_test::DosTest;
using dos_test::HostNames;
using dos_test::ReadHostFile;
using dos_test::WriteHostFile;

// Makes a view, not a copy, so the string must outlive the span. With a literal argument the
// temporary string lasts until the end of the full expression, which covers the Dos call it is
// passed to.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Lets the first `allowed` bytes of each file reach it, then reports the disk full.
class FullDiskFileSystem final : public host::posix::PosixFileSystem {
public:
    explicit FullDiskFileSystem(size_t allowed) : allowed_(allowed) {}
    HostStatus Write(HostHandle handle, const void* buffer, size_t size, size_t& done) override {
        // The comparison keeps the unsigned subtraction from wrapping once the allowance is used
        // up. With 4 bytes allowed, a first write of 12 gets room 4, and the next one gets room 0.
        const size_t room = allowed_ > written_ ? allowed_ - written_ : 0;
        HostStatus status = PosixFileSystem::Write(handle, buffer, std::min(size, room), done);
        written_ += done;
        // An error from the real file system passes through unchanged. A success that moved fewer
        // bytes than asked becomes NoSpace, while `done` still tells how many arrived: 4 of 12 in
        // the example above.
        return status == HostStatus::Ok && done < size ? HostStatus::NoSpace : status;
    }

private:
    size_t allowed_;
    // One running total for the whole object, whichever handle the bytes go to, and never reset.
    // Files made with WriteHostFile bypass this class and do not count.
    size_t written_ = 0;
};

TEST_F(DosTest, CreatedFileReplacesTheOldOneOnlyWhenClosed) {
    WriteHostFile(temp / "m/GENERAL.DAT", "old");
    uint16_t handle = 0;
    // The lower-case name has to find the host's GENERAL.DAT, because the names are matched
    // without regard to case.
    ASSERT_EQ(Dos().Create("M:\\general.dat", 0, handle), kDosOk);
    EXPECT_GE(handle, kFirstFileHandle);
    size_t done = 0;
    ASSERT_EQ(Dos().Write(handle, Bytes("new content"), done), kDosOk);
    EXPECT_EQ(done, 11u);
    // The bytes written so far are held elsewhere, so the host file must still have its old
    // content while the handle is open.
    EXPECT_EQ(ReadHostFile(temp / "m/GENERAL.DAT"), "old");
    EXPECT_EQ(DosRead("M:\\GENERAL.DAT"), "old"); // other handles still see the old file

    ASSERT_EQ(Dos().Close(handle), kDosOk);
    EXPECT_EQ(ReadHostFile(temp / "m/GENERAL.DAT"), "new content");
    // Replaced under the host's spelling, with no temporary file left beside it.
    EXPECT_EQ(HostNames(temp / "m"), std::vector<std::string>{"GENERAL.DAT"});
}

TEST_F(DosTest, ReadsWritesAndSeeksInBinary) {
    // The explicit length of 7 is needed because the content holds a zero byte, at which a plain
    // literal would end. The carriage return, line feed, zero and 0x1A are there to show that no
    // byte is translated or taken as an end of file.
    ASSERT_EQ(DosWrite("data.bin", std::string("a\r\nb\0c\x1A", 7)), kDosOk);
    uint16_t handle = 0;
    ASSERT_EQ(Dos().Open("DATA.BIN", kOpenReadWrite, handle), kDosOk);
    uint32_t position = 0;
    // Three bytes back from the end of a 7-byte file is offset 4, the zero byte. The 8-byte read
    // that follows therefore returns a short count of 3 and still succeeds.
    ASSERT_EQ(Dos().Seek(handle, -3, kSeekFromEnd, position), kDosOk);
    EXPECT_EQ(position, 4u);
    std::array<uint8_t, 8> buffer{};
    size_t done = 0;
    ASSERT_EQ(Dos().Read(handle, buffer, done), kDosOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()), done), std::string("\0c\x1A", 3));
    ASSERT_EQ(Dos().Seek(handle, 1, kSeekFromStart, position), kDosOk);
    // Overwrites offsets 1 and 2, the carriage return and line feed, in place. Open, unlike
    // Create, works on the existing file, so the other five bytes must survive.
    ASSERT_EQ(Dos().Write(handle, Bytes("XY"), done), kDosOk);
    // A move by 0 from the current position changes nothing and serves to ask where the handle
    // stands: 1 plus the 2 bytes written is 3.
    ASSERT_EQ(Dos().Seek(handle, 0, kSeekFromCurrent, position), kDosOk);
    EXPECT_EQ(position, 3u);
    // From position 3 this would land at -7, before the start of the file, which is an error and
    // not a move to 0.
    EXPECT_EQ(Dos().Seek(handle, -10, kSeekFromCurrent, position), kDosSeekError);
    EXPECT_EQ(Dos().Seek(handle, 0, 3, position), kDosInvalidFunction);
    ASSERT_EQ(Dos().Close(handle), kDosOk);
    EXPECT_EQ(ReadHostFile(temp / "c/data.bin"), std::string("aXYb\0c\x1A", 7));
}

TEST_F(DosTest, HandlesFollowTheAccessTheyWereOpenedWith) {
    WriteHostFile(temp / "c/f", "abc");
    uint16_t reader = 0;
    uint16_t writer = 0;
    // Two handles on one file may be open at once, each with its own access.
    ASSERT_EQ(Dos().Open("f", kOpenRead, reader), kDosOk);
    ASSERT_EQ(Dos().Open("f", kOpenWrite, writer), kDosOk);
    std::array<uint8_t, 4> buffer{};
    size_t done = 0;
    EXPECT_EQ(Dos().Write(reader, Bytes("x"), done), kDosAccessDenied);
    EXPECT_EQ(Dos().Read(writer, buffer, done), kDosAccessDenied);
    // 3 is none of the read, write and read-write codes. `reader` is passed as the output here and
    // closed on the next line, so a refused open must leave the caller's variable as it was.
    EXPECT_EQ(Dos().Open("f", 3, reader), kDosInvalidAccessCode);
    EXPECT_EQ(Dos().Close(reader), kDosOk);
    // The first close freed the slot, so the same number is now as invalid as one that was never
    // opened, like 99 below.
    EXPECT_EQ(Dos().Close(reader), kDosInvalidHandle);
    EXPECT_EQ(Dos().Read(99, buffer, done), kDosInvalidHandle);
    EXPECT_EQ(Dos().Close(writer), kDosOk);
}

TEST_F(DosTest, OpenAndCreateAnswerLikeDos) {
    WriteHostFile(temp / "c/locked", "keep");
    // Mode 0444 is what makes the file read-only to DOS. Root is not bound by mode bits and this
    // test does not skip for root, so the refusals expected for this file cannot rest on the host
    // failing the open.
    ASSERT_EQ(::chmod((temp / "c/locked").c_str(), 0444), 0);
    dos_test::fs::create_directory(temp / "c/dir");
    uint16_t handle = 0;
    const auto open = [&](const char* path, uint8_t access) {
        return Dos().Open(path, access, handle);
    };
    const auto create = [&](const char* path, uint8_t attributes) {
        return Dos().Create(path, attributes, handle);
    };
    struct Case {
        std::string what;
        std::function<DosError()> call;
        DosError expected;
    };
    // A missing last name gives "file not found", while a missing directory or drive before it
    // gives "path not found". Each row must fail, so no handle is left open and no row changes
    // what a later one sees. "LOCKED" must meet the host's "locked", or the create would make a
    // second file and succeed.
    const Case cases[] = {
        {"open missing", [&] { return open("missing", kOpenRead); }, kDosFileNotFound},
        {"open in missing dir", [&] { return open("nodir\\f", kOpenRead); }, kDosPathNotFound},
        {"open directory", [&] { return open("dir", kOpenRead); }, kDosAccessDenied},
        {"open read-only to write", [&] { return open("locked", kOpenWrite); }, kDosAccessDenied},
        {"open on unknown drive", [&] { return open("Q:\\f", kOpenRead); }, kDosPathNotFound},
        {"create over read-only", [&] { return create("LOCKED", 0); }, kDosAccessDenied},
        {"create over directory", [&] { return create("dir", 0); }, kDosAccessDenied},
        {"create in missing dir", [&] { return create("nodir\\f", 0); }, kDosPathNotFound},
        {"create wildcard name", [&] { return create("a*b", 0); }, kDosPathNotFound},
        {"create directory bit", [&] { return create("x", kAttrDirectory); }, kDosAccessDenied},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.what;
    }
    // The refused create must not have truncated the file on its way to the error.
    EXPECT_EQ(ReadHostFile(temp / "c/locked"), "keep");
}

TEST_F(DosTest, FailedWriteKeepsTheOldFile) {
    // The host has to be replaced before the first call of Dos(), which builds the services on
    // whatever host is set at that moment and keeps them for the rest of the test.
    host = std::make_unique<dos_test::FileHost>(std::make_unique<FullDiskFileSystem>(4));
    WriteHostFile(temp / "m/MENU0000.DAT", "the old menu");
    uint16_t handle = 0;
    ASSERT_EQ(Dos().Create("M:\\MENU0000.DAT", 0, handle), kDosOk);
    size_t done = 0;
    // As on DOS, a full disk shows as a short count.
    EXPECT_EQ(Dos().Write(handle, Bytes("the new menu"), done), kDosOk);
    // Of the 12 bytes of "the new menu", the first 4 fit. The call still returns kDosOk, so a
    // caller sees the shortage by comparing the count with the size it asked for.
    EXPECT_EQ(done, 4u);
    // The handle remembers that a write fell short. Close reports it and gives up the replacement,
    // because committing would leave a file holding just "the ".
    EXPECT_EQ(Dos().Close(handle), kDosDiskFull);
    EXPECT_EQ(ReadHostFile(temp / "m/MENU0000.DAT"), "the old menu");
    EXPECT_EQ(HostNames(temp / "m"), std::vector<std::string>{"MENU0000.DAT"});
}

TEST_F(DosTest, ReadOnlyDirectoryRefusesTheCreateAndKeepsTheFile) {
    // Root may write in a directory whatever its mode, so the create below would succeed and the
    // test would prove nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    WriteHostFile(temp / "e/keep.txt", "kept");
    // Without write permission on the directory no new file can be made beside the old one. The
    // old file itself stays writable, so this also checks that Create does not fall back to
    // writing it in place.
    ASSERT_EQ(::chmod((temp / "e").c_str(), 0555), 0);
    uint16_t handle = 0;
    EXPECT_EQ(Dos().Create("E:\\KEEP.TXT", 0, handle), kDosAccessDenied);
    EXPECT_EQ(ReadHostFile(temp / "e/keep.txt"), "kept");
}

TEST_F(DosTest, CreateAppliesItsAttributesAndNewNamesKeepTheirSpelling) {
    // The content arrives although the file is to be read-only: the attribute must not get in the
    // way of the handle that creates the file.
    ASSERT_EQ(DosWrite("Mixed Case name.txt", "x", kAttrReadOnly), kDosOk);
    EXPECT_EQ(HostNames(temp / "c"), std::vector<std::string>{"Mixed Case name.txt"});
    uint8_t attributes = 0;
    ASSERT_EQ(Dos().GetAttributes("MIXED CASE NAME.TXT", attributes), kDosOk);
    // Create adds the archive bit to the attributes asked for. The exact_attributes option, tested
    // further down, turns that off.
    EXPECT_EQ(attributes, kAttrReadOnly | kAttrArchive);
    // A CP437 name is created in UTF-8.
    ASSERT_EQ(DosWrite("caf\x82", "y"), kDosOk);
    // 0x82 is an e with an acute accent in CP437, and C3 A9 is the same letter in UTF-8.
    EXPECT_EQ(ReadHostFile(temp / "c/caf\xC3\xA9"), "y");
}

TEST_F(DosTest, StaleTemporariesAreRemovedButOnesBeingWrittenAreNot) {
    // A leftover is known by its name: a dot, the target's name, ".tmp-" and a suffix. No one
    // holds this one open, which is what sets it apart from a temporary still in use.
    WriteHostFile(temp / "m/.GENERAL.DAT.tmp-AbC123", "left by a crash");
    WriteHostFile(temp / "m/.OTHER.DAT.tmp-AbC123", "another file's");
    uint16_t first = 0;
    ASSERT_EQ(Dos().Create("M:\\GENERAL.DAT", 0, first), kDosOk);
    std::vector<std::string> names = HostNames(temp / "m");
    // Single names are counted instead of comparing the whole list, because the open create may
    // have a temporary of its own here under a name the test cannot foresee.
    EXPECT_EQ(std::count(names.begin(), names.end(), ".GENERAL.DAT.tmp-AbC123"), 0);
    // The clean-up is tied to the name being created, so leftovers of other files stay until those
    // are created again.
    EXPECT_EQ(std::count(names.begin(), names.end(), ".OTHER.DAT.tmp-AbC123"), 1);

    // A second program creating the same file leaves the first one's temporary alone.
    dos_test::FileHost other_host;
    // A separate Dos on its own host, sharing just the directories in `config`, stands for another
    // program. Neither object knows the other's handles, so what is in use must be found out
    // through the file system.
    machine::Dos other(other_host, config, "OTHER.EXE");
    uint16_t second = 0;
    ASSERT_EQ(other.Create("M:\\GENERAL.DAT", 0, second), kDosOk);
    size_t done = 0;
    // Written after the second create on purpose: had that create removed the first one's
    // temporary, the close below could not put "first" in place.
    ASSERT_EQ(Dos().Write(first, Bytes("first"), done), kDosOk);
    EXPECT_EQ(Dos().Close(first), kDosOk);
    EXPECT_EQ(ReadHostFile(temp / "m/GENERAL.DAT"), "first");
    EXPECT_EQ(other.Close(second), kDosOk);
    // Each close replaces the file whole, so the last one to close wins. The second program wrote
    // nothing, and an empty file is still a complete one.
    EXPECT_EQ(ReadHostFile(temp / "m/GENERAL.DAT"), "");
}

TEST_F(DosTest, CloseAllFilesCommitsWhatWasWritten) {
    uint16_t handle = 0;
    ASSERT_EQ(Dos().Create("M:\\KESTRUN.BAT", 0, handle), kDosOk);
    size_t done = 0;
    ASSERT_EQ(Dos().Write(handle, Bytes("@Echo Off\r\nx h39c2cb"), done), kDosOk);
    // Must do for each open file what Close does, including putting the new file in place. No
    // error is returned to the test, so the result is checked on the host.
    Dos().CloseAllFiles();
    EXPECT_EQ(ReadHostFile(temp / "m/KESTRUN.BAT"), "@Echo Off\r\nx h39c2cb");
    EXPECT_EQ(Dos().Close(handle), kDosInvalidHandle);
}

TEST_F(DosTest, TheHandleTableIsBounded) {
    std::vector<uint16_t> handles;
    uint16_t handle = 0;
    DosError error = kDosOk;
    // Creates f0, f1 and so on without closing them, so each pass takes one more slot. The loop
    // ends on the first error, whichever it is, and the line after it checks that it was the full
    // table.
    while ((error = Dos().Create("f" + std::to_string(handles.size()), 0, handle)) == kDosOk) {
        handles.push_back(handle);
    }
    EXPECT_EQ(error, kDosTooManyOpenFiles);
    // The numbers below kFirstFileHandle belong to the standard handles, which leaves the rest of
    // the table for files.
    EXPECT_EQ(handles.size(), size_t{kDosHandleCount - kFirstFileHandle});
    // With the table full, this makes handles[3] the one free slot, so the next open must return
    // that number. NUL is used there to show that a device takes a slot as a file does.
    ASSERT_EQ(Dos().Close(handles[3]), kDosOk);
    ASSERT_EQ(Dos().Open("NUL", kOpenWrite, handle), kDosOk);
    EXPECT_EQ(handle, handles[3]); // the lowest free handle again
}

// A link in a directory the program writes in may lead anywhere: what it leads to is read
// through it, but never written, replaced or changed through it.
TEST_F(DosTest, NoWriteGoesThroughASymbolicLink) {
    WriteHostFile(temp / "e/real.dat", "old");
    // Fixes the mode so that the check for 0644 at the end does not depend on the umask the tests
    // run under.
    ASSERT_EQ(::chmod((temp / "e/real.dat").c_str(), 0644), 0);
    dos_test::fs::create_symlink(temp / "e/real.dat", temp / "c/link.dat");
    // The target does not exist. A create that followed this link would bring e/none.dat into
    // being, which is checked for at the end.
    dos_test::fs::create_symlink(temp / "e/none.dat", temp / "c/dangling.dat");
    EXPECT_EQ(DosRead("LINK.DAT"), "old");
    uint16_t handle = 0;
    const struct {
        const char* what;
        std::function<DosError()> call;
    } cases[] = {
        {"create over the link", [&] { return DosWrite("LINK.DAT", "new"); }},
        {"create over the link, replacing read-only files",
         [&] {
             // over_read_only lifts the refusal for read-only files, not the one for links.
             return Dos().Create("LINK.DAT", 0, handle, CreateOptions{.over_read_only = true});
         }},
        {"open it to write", [&] { return Dos().Open("LINK.DAT", kOpenWrite, handle); }},
        {"set its attributes", [&] { return Dos().SetAttributes("LINK.DAT", kAttrReadOnly); }},
        {"create over a link to nothing", [&] { return DosWrite("DANGLING.DAT", "new"); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), kDosAccessDenied) << c.what;
    }
    EXPECT_EQ(ReadHostFile(temp / "e/real.dat"), "old");
    // Had SetAttributes gone through the link, the read-only attribute would have taken the write
    // permission from the real file.
    EXPECT_EQ(dos_test::fs::status(temp / "e/real.dat").permissions(), dos_test::fs::perms(0644));
    EXPECT_TRUE(dos_test::fs::is_symlink(temp / "c/link.dat"));
    EXPECT_TRUE(dos_test::fs::is_symlink(temp / "c/dangling.dat"));
    EXPECT_FALSE(dos_test::fs::exists(temp / "e/none.dat"));
    // Exactly the two links, so the refused creates have left no temporary file either.
    EXPECT_EQ(HostNames(temp / "c"), (std::vector<std::string>{"dangling.dat", "link.dat"}));
}

// Whatever takes the name while the new file is written is left alone when it is closed: only
// a missing name or a regular file is replaced.
TEST_F(DosTest, ANameTakenByAnythingButAFileIsNotReplaced) {
    WriteHostFile(temp / "e/elsewhere", "kept");
    const struct {
        const char* what;
        // Returns void so that ASSERT_EQ can be used inside. A failure there leaves the lambda,
        // not the test.
        std::function<void(const std::string&)> make;
        dos_test::fs::file_type type;
    } cases[] = {
        {"a symbolic link",
         [&](const std::string& path) { dos_test::fs::create_symlink(temp / "e/elsewhere", path); },
         dos_test::fs::file_type::symlink},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         dos_test::fs::file_type::fifo},
        {"a directory", [](const std::string& path) { dos_test::fs::create_directory(path); },
         dos_test::fs::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = temp / "m/KESTRUN.BAT";
        uint16_t handle = 0;
        ASSERT_EQ(Dos().Create("M:\\KESTRUN.BAT", 0, handle), kDosOk);
        size_t done = 0;
        ASSERT_EQ(Dos().Write(handle, Bytes("@Echo Off"), done), kDosOk);
        // The name is free when Create runs and is taken just now, so nothing Create checks can
        // catch this. Close has to look again before it renames: POSIX rename would silently
        // replace a link or a FIFO.
        c.make(path);
        EXPECT_EQ(Dos().Close(handle), kDosAccessDenied);
        // symlink_status looks at the link itself, where status would report the file it leads to.
        EXPECT_EQ(dos_test::fs::symlink_status(path).type(), c.type);
        EXPECT_EQ(HostNames(temp / "m"), std::vector<std::string>{"KESTRUN.BAT"})
            << "no temporary file is left";
        // Frees the name for the next case. For the link this removes the link and not its target.
        dos_test::fs::remove(path);
    }
    EXPECT_EQ(ReadHostFile(temp / "e/elsewhere"), "kept");
}

// A program's protected files: the new one is the owner's alone whatever the umask, takes the
// place of a read-only old one, and has exactly the attributes asked for.
// Counts what would force a file onto the disk.
class SyncCountingFileSystem final : public host::posix::PosixFileSystem {
public:
    HostStatus Sync(HostHandle handle) override {
        // Counted before the call is passed on, so an attempt that fails counts as well.
        ++syncs;
        return PosixFileSystem::Sync(handle);
    }
    HostStatus Rename(const std::string& from, const std::string& to, bool durable) override {
        // An ordinary rename goes through uncounted; the file is still moved into place, but
        // without being forced to disk.
        durable_renames += durable ? 1 : 0;
        return PosixFileSystem::Rename(from, to, durable);
    }
    int syncs = 0;
    int durable_renames = 0;
};

TEST_F(DosTest, OnlyATransientFileSkipsTheDisk) {
    auto counting = std::make_unique<SyncCountingFileSystem>();
    // Taken before the unique_ptr is moved away. The move hands over ownership and leaves the
    // object where it is, so the reference holds for as long as this host does.
    SyncCountingFileSystem& files = *counting;
    host = std::make_unique<dos_test::FileHost>(std::move(counting));
    const struct {
        const char* name;
        CreateOptions options;
        int forced; // syncs and durable renames, each
    } cases[] = {
        {"M:\\KESTRUN.BAT", CreateOptions{.transient = true}, 0},
        {"M:\\MENU0000.DAT", CreateOptions{}, 1},
        {"M:\\GENERAL.DAT",
         CreateOptions{.owner_only = true, .over_read_only = true, .exact_attributes = true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // substr(3) drops the drive prefix, so "M:\KESTRUN.BAT" becomes "m/KESTRUN.BAT" on the
        // host.
        WriteHostFile(temp / ("m/" + std::string(c.name).substr(3)), "old");
        // The counters run on across the cases, so each case has to start them from zero.
        files.syncs = 0;
        files.durable_renames = 0;
        uint16_t handle = 0;
        ASSERT_EQ(Dos().Create(c.name, 0, handle, c.options), kDosOk);
        size_t done = 0;
        EXPECT_EQ(Dos().Write(handle, Bytes("new"), done), kDosOk);
        EXPECT_EQ(Dos().Close(handle), kDosOk);
        EXPECT_EQ(DosRead(c.name), "new"); // replaced whole either way
        // A normal file costs one sync of its content and one durable rename. Content that reached
        // the disk after its new name could leave an empty or partial file after a crash; a
        // transient file accepts that and skips both.
        EXPECT_EQ(files.syncs, c.forced);
        EXPECT_EQ(files.durable_renames, c.forced);
    }
    EXPECT_EQ(HostNames(temp / "m"),
              (std::vector<std::string>{"GENERAL.DAT", "KESTRUN.BAT", "MENU0000.DAT"}));
}

TEST_F(DosTest, CreateOptionsForProtectedFiles) {
    const struct {
        // The umask 0277 is the telling row: a file made with mode 0600 under it would get 0600 &
        // ~0277 = 0400. Reaching 0600 there takes an explicit change of mode after creation. The
        // last row ends at 0400 because read-only removes the owner's write bit.
        mode_t umask;
        uint8_t attributes;
        mode_t mode;
    } cases[] = {
        {022, 0, 0600},
        {0, 0, 0600},
        {0277, 0, 0600},
        {022, kAttrReadOnly | kAttrHidden, 0400},
    };
    const CreateOptions options{
        .owner_only = true, .over_read_only = true, .exact_attributes = true};
    for (const auto& c : cases) {
        // to_string prints decimal, so umask 022 shows up as 18 and 0277 as 191.
        SCOPED_TRACE("umask " + std::to_string(c.umask) + ", attributes " +
                     std::to_string(c.attributes));
        WriteHostFile(temp / "m/GENERAL.DAT", "old");
        ASSERT_EQ(::chmod((temp / "m/GENERAL.DAT").c_str(), 0444), 0);
        // The umask belongs to the whole process. It is put back before the ASSERT_EQ on
        // `created`, since a failed ASSERT returns from the test and would leave the changed mask
        // to later tests; that is why the calls in between use `if` and EXPECT.
        const mode_t old_umask = ::umask(c.umask);
        uint16_t handle = 0;
        const DosError created = Dos().Create("M:\\GENERAL.DAT", c.attributes, handle, options);
        size_t done = 0;
        if (created == kDosOk) {
            EXPECT_EQ(Dos().Write(handle, Bytes("new"), done), kDosOk);
            EXPECT_EQ(Dos().Close(handle), kDosOk);
        }
        ::umask(old_umask);
        ASSERT_EQ(created, kDosOk);
        EXPECT_EQ(ReadHostFile(temp / "m/GENERAL.DAT"), "new");
        EXPECT_EQ(dos_test::fs::status(temp / "m/GENERAL.DAT").permissions(),
                  dos_test::fs::perms(c.mode));
        uint8_t attributes = 0;
        ASSERT_EQ(Dos().GetAttributes("M:\\GENERAL.DAT", attributes), kDosOk);
        // With exact_attributes the archive bit is not added, so 0 reads back as 0. The last row
        // has to return read-only and hidden together.
        EXPECT_EQ(attributes, c.attributes);
        // The next round starts from a fresh old file, not one that carries this round's mode and
        // attributes.
        dos_test::fs::remove(temp / "m/GENERAL.DAT");
    }
}

TEST_F(DosTest, StandardErrorReachesTheHostsStandardError) {
    size_t done = 0;
    ::testing::internal::CaptureStderr();
    // Only handle 2's text may be captured: the write to handle 1 on the next line falls in the
    // same capture, and the exact comparison below fails if any of it gets there.
    const DosError error = Dos().Write(kStandardErrorHandle, Bytes("to standard error\n"), done);
    Dos().Write(1, Bytes("standard output is a device"), done);
    const std::string captured = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, kDosOk);
    EXPECT_EQ(captured, "to standard error\n");
}

TEST_F(DosTest, DeleteRemovesFilesButNotReadOnlyOnesOrDirectories) {
    WriteHostFile(temp / "c/gone", "x");
    WriteHostFile(temp / "c/locked", "x");
    // The attribute is set through the services here, not by chmod, and Delete must honour it. On
    // POSIX the file's own mode would not stop its removal.
    ASSERT_EQ(Dos().SetAttributes("locked", kAttrReadOnly), kDosOk);
    dos_test::fs::create_directory(temp / "c/dir");
    EXPECT_EQ(Dos().Delete("GONE"), kDosOk);
    EXPECT_EQ(Dos().Delete("gone"), kDosFileNotFound);
    EXPECT_EQ(Dos().Delete("locked"), kDosAccessDenied);
    EXPECT_EQ(Dos().Delete("dir"), kDosAccessDenied);
    EXPECT_EQ(HostNames(temp / "c"), (std::vector<std::string>{"dir", "locked"}));
}

TEST_F(DosTest, NulTakesEverythingAndReadsEmpty) {
    uint16_t handle = 0;
    // There is no directory ANY on C:, so the device has to be recognised by the last part of the
    // path before any directory is looked up.
    ASSERT_EQ(Dos().Open("C:\\ANY\\nul", kOpenReadWrite, handle), kDosOk);
    size_t done = 0;
    EXPECT_EQ(Dos().Write(handle, Bytes("discarded"), done), kDosOk);
    EXPECT_EQ(done, 9u);
    std::array<uint8_t, 4> buffer{};
    // Success with a count of 0 is how end of file shows, so a read loop such as the one in
    // DosRead stops at once.
    EXPECT_EQ(Dos().Read(handle, buffer, done), kDosOk);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(Dos().Close(handle), kDosOk);
    EXPECT_EQ(Dos().Write(1, Bytes("stdout"), done), kDosOk); // the standard handles are devices
}

} // namespace
