// The DOS services of the machine: files, attributes, drives and directories, directory
// searches, the date and time, the environment, the program's own path, running a program and
// the critical-error handler, in DOS terms. Every call answers with a DOS error code (kDosOk
// when it worked); texts and paths are code page 437 and are turned into the host's UTF-8 only
// where they meet the host.
//
// Drive numbers follow each DOS function: 0 = A for get and set the current drive, 0 = the
// current drive and 1 = A for the current directory of a drive.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/dos_attributes.h"
#include "machine/dos/dos_errors.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/drive_table.h"
#include "machine/dos/file_handles.h"
#include "machine/dos/find_files.h"
#include "machine/host.h"
#include "machine/host_files.h"

namespace machine {

// Access codes of open (AL); the sharing bits above them are accepted and ignored.
inline constexpr uint8_t kOpenRead = 0;
inline constexpr uint8_t kOpenWrite = 1;
inline constexpr uint8_t kOpenReadWrite = 2;

// Origins of seek (AL).
inline constexpr uint8_t kSeekFromStart = 0;
inline constexpr uint8_t kSeekFromCurrent = 1;
inline constexpr uint8_t kSeekFromEnd = 2;

struct DosDate {
    uint16_t year = 1980;
    uint8_t month = 1;   // 1-12
    uint8_t day = 1;     // 1-31
    uint8_t weekday = 2; // 0 = Sunday
};

struct DosTime {
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t hundredths = 0;
};

// What the critical-error handler tells DOS to do.
enum class CriticalAction : uint8_t { Ignore, Retry, Abort, Fail };

struct CriticalAnswer {
    CriticalAction action = CriticalAction::Fail;
    DosError error = kDosFailOnCriticalError; // the failing call's code, for Fail and Abort
};

// Called with the device-error word (kDeviceErrorNotDisk set for a character device, else the
// drive in the low byte) and the error code (kCriticalDriveNotReady...).
using CriticalErrorHandler = std::function<CriticalAnswer(uint16_t device_error, uint16_t code)>;

class Dos {
public:
    Dos(Host& host, const DosConfig& config, std::string program_name);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // --- Files (binary; no text translation) ---
    // 3Ch: creates a file, or replaces one when it is closed, with `attributes`. Only a
    // regular file is replaced, never one reached through a symbolic link (that would change a
    // file somewhere else): a link, a directory or any other kind of entry is access denied.
    DosError Create(std::string_view path, uint8_t attributes, uint16_t& handle,
                    const CreateOptions& options = {});
    // 3Dh: opens an existing file; a symbolic link opens for reading only.
    DosError Open(std::string_view path, uint8_t access, uint16_t& handle);
    // 3Eh.
    DosError Close(uint16_t handle);
    // 3Fh: `done` < the buffer's size at the end of the file.
    DosError Read(uint16_t handle, std::span<uint8_t> buffer, size_t& done);
    // 40h: a full disk shows as `done` short of the data's size.
    DosError Write(uint16_t handle, std::span<const uint8_t> data, size_t& done);
    // 42h: moves the file position; `position` is the new one from the start.
    DosError Seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t& position);
    // 41h: deletes a file (not a read-only one).
    DosError Delete(std::string_view path);
    // 43h. Set refuses a symbolic link, so that what it leads to is never changed through it.
    DosError GetAttributes(std::string_view path, uint8_t& attributes);
    DosError SetAttributes(std::string_view path, uint8_t attributes);
    // Closes every file, as DOS does when a program ends.
    void CloseAllFiles();

    // --- Drives and directories ---
    // 19h: 0 = A.
    uint8_t GetCurrentDrive() const;
    // 0Eh: makes a present drive current (others are ignored); answers the number of drives.
    uint8_t SetCurrentDrive(uint8_t drive);
    // 47h: without the drive and the leading backslash, as the host spells it.
    DosError GetCurrentDirectory(uint8_t drive, std::string& directory) const;
    // 3Bh.
    DosError ChangeDirectory(std::string_view path);
    // The host path (UTF-8, as the host spells it) of an existing file or directory, found as
    // every call finds a DOS path; kDosFileNotFound when there is none.
    DosError HostPathOf(std::string_view dos_path, std::string& host_path);

    // --- Searches (4Eh, 4Fh) ---
    // `detail` NamesAndKinds is for a caller that needs only names and attributes (a list of
    // names): a large directory is then read at the speed of listing it.
    DosError FindFirst(std::string_view pattern, uint8_t mask, FindRecord& record,
                       FindDetail detail = FindDetail::Full);
    DosError FindNext(FindRecord& record);

    // --- Date, time, environment, the program ---
    // 2Ah, local time.
    DosDate GetDate();
    // 2Ch.
    DosTime GetTime();
    // A variable of the environment, or nothing when it is not set.
    std::optional<std::string> GetEnvironment(std::string_view name);
    // The program's own path as DOS passes it to a program: the DOS path of the program
    // directory and the program's name (M:\OMBRELIN.EXE).
    std::string ProgramPath() const;
    // 4Bh: runs `program` (a DOS path, or a bare name looked up on the host's PATH) with
    // `args`, in the current drive and directory, and waits; `status` is its exit status.
    DosError Exec(std::string_view program, const std::vector<std::string>& args, int& status);
    // The host directory that Exec runs a child in: that of the current drive and directory,
    // once the drive is ready (for a host program of our own that starts children itself).
    DosError ChildDirectory(std::string& host_directory);
    // Replaces the way Exec runs a child (the machine shows the screen first); by default the
    // host runs it.
    void SetChildRunner(std::function<int(const ChildProcess&)> runner);

    // --- The critical-error handler (INT 24h) ---
    // Without a handler a critical error fails the call with kDosFailOnCriticalError.
    void SetCriticalErrorHandler(CriticalErrorHandler handler);

private:
    struct Place;
    DosError Locate(const DosPath& path, bool writing, Place& place);
    DosError DriveReady(int drive, bool writing);
    DosError DeviceError(DosDevice device, bool writing);
    DosError Critical(uint16_t device_error, uint16_t code, const std::function<bool()>& recovered);
    DosError OpenDeviceHandle(DosDevice device, bool writing, uint16_t& handle);
    std::string DosPathOf(int drive, const std::vector<std::string>& names) const;
    std::string CurrentHostDirectory() const;

    Host& host_;
    HostFileSystem& files_;
    DriveTable table_;
    FileHandles handles_;
    std::string program_name_;
    std::string program_directory_;
    CriticalErrorHandler critical_handler_;
    std::function<int(const ChildProcess&)> child_runner_;
};

} // namespace machine
