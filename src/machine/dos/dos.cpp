/*
 * Answers a DOS program's file, directory, search, clock, environment and program-start calls with
 * host files and processes. A call that takes a path parses it and hands it to Locate, which
 * checks the drive, resolves the names and fills a Place; the call then applies its own DOS rules
 * to that Place before it touches the host. Faults of a drive, printer or serial line pass through
 * Critical, where the program's handler may have the check repeated or the fault ignored. The
 * drive table holds the current drive and each drive's current directory, the handle table holds
 * what is open, and the calls share both.
 */
#include "machine/dos/dos.h"

#include <algorithm>

#include "machine/cp437.h"
#include "machine/dos/path_lookup.h"

namespace machine {
namespace {

// A handler that answers "retry" while the fault lasts gets this many turns.
constexpr int kMaxCriticalRetries = 16;
constexpr uint16_t kDeviceErrorAllowAll =
    kDeviceErrorAllowFail | kDeviceErrorAllowRetry | kDeviceErrorAllowIgnore;
constexpr char kDosSeparator = '\\';

// The bounds must themselves fit in a byte, or the cast would cut the result.
uint8_t ClampByte(int value, int low, int high) {
    return static_cast<uint8_t>(std::clamp(value, low, high));
}

} // namespace

// What Locate found: the host entry (or, when only the last name is missing, its directory),
// or a character device.
struct Dos::Place {
    // When the entry is missing, the names stop at the directory that would hold it, and the
    // absent last name is kept apart in its DOS form.
    HostPlace where;
    // The entry's path when it was found, otherwise that of its directory, so a caller must look
    // at where.found before using it.
    std::string host_path;
    std::string host_name; // the last name in the host's spelling
    HostFileInfo info{};   // of the entry, when found
    // When this is set, Locate stopped early and the other fields hold their defaults; callers
    // test it before where.found.
    DosDevice device = DosDevice::None;
};

// The program directory is normalised once here, in the form ProgramPath later looks up in the
// drive table.
Dos::Dos(Host& host, const DosConfig& config, std::string program_name)
    : host_(host), files_(host.Files()), table_(config), handles_(files_),
      program_name_(std::move(program_name)),
      program_directory_(NormalHostDirectory(config.program_directory)) {}

Dos::~Dos() = default;

// --- Critical errors ---

void Dos::SetCriticalErrorHandler(CriticalErrorHandler handler) {
    // An empty handler is allowed: Critical then acts on a default-built CriticalAnswer.
    critical_handler_ = std::move(handler);
}

// Success here means that the fault was ignored or that the caller's check passed after a retry.
// Any other outcome is the DOS error the service must return.
DosError Dos::Critical(uint16_t device_error, uint16_t code,
                       const std::function<bool()>& recovered) {
    // Bounds a handler that keeps answering Retry: after 16 turns without recovery the call fails
    // instead of looping forever.
    for (int turn = 0; turn < kMaxCriticalRetries; ++turn) {
        const CriticalAnswer answer =
            critical_handler_ ? critical_handler_(device_error, code) : CriticalAnswer{};
        switch (answer.action) {
        case CriticalAction::Ignore:
            // Nothing has been repaired at this point: the service carries on, and a later host
            // call may still fail with an error of its own.
            return kDosOk;
        case CriticalAction::Retry:
            if (recovered()) {
                return kDosOk;
            }
            // Leaves the switch only, so the loop asks the handler again with the same codes.
            break;
        case CriticalAction::Abort:
        case CriticalAction::Fail:
            // The machine never ends a program from inside a service: abort fails the call.
            return answer.error == kDosOk ? kDosFailOnCriticalError : answer.error;
        }
    }
    return kDosFailOnCriticalError;
}

// A drive is ready when its host root is a usable directory. The handler is asked only if that
// first check fails.
DosError Dos::DriveReady(int drive, bool writing) {
    const std::string& root = table_.Root(drive);
    // One check serves both the first test and each retry, so a directory that comes back while
    // the handler waits lets the call go on.
    const auto recovered = [&] { return files_.IsUsableDirectory(root); };
    if (recovered()) {
        return kDosOk;
    }
    // The drive number, counted from 0 for A:, is merged into the flag bits: drive 2 tells the
    // handler the fault is on C:.
    const auto word =
        static_cast<uint16_t>(static_cast<uint16_t>(drive) | kDeviceErrorDirectory |
                              kDeviceErrorAllowAll | (writing ? kDeviceErrorWrite : 0));
    return Critical(word, kCriticalDriveNotReady, recovered);
}

DosError Dos::DeviceError(DosDevice device, bool writing) {
    if (device != DosDevice::Printer && device != DosDevice::Serial) {
        return kDosOk;
    }
    // No printer or serial line is attached to this machine.
    const auto word = static_cast<uint16_t>(kDeviceErrorNotDisk | kDeviceErrorAllowAll |
                                            (writing ? kDeviceErrorWrite : 0));
    // The check never succeeds, so Retry only uses up the turns; Ignore is the one answer that
    // lets the call continue.
    return Critical(word, kCriticalDriveNotReady, [] { return false; });
}

// The fault check comes first, so no handle is taken when the handler fails the call. An ignored
// fault still yields a handle.
DosError Dos::OpenDeviceHandle(DosDevice device, bool writing, uint16_t& handle) {
    if (const DosError error = DeviceError(device, writing); error != kDosOk) {
        return error;
    }
    return handles_.OpenDevice(handle);
}

// --- Finding things ---

DosError Dos::Locate(const DosPath& path, bool writing, Place& place) {
    place = Place{};
    if (!path.names.empty()) {
        // The device test comes before the drive and directory are looked at, so a path that ends
        // in a device name is a device even if its directory does not exist.
        place.device = DeviceNamed(path.names.back());
        if (place.device != DosDevice::None) {
            return kDosOk;
        }
    }
    // A path whose drive is not in the table is an ordinary error; the critical handler is not
    // called for it.
    const std::optional<int> drive = DriveOfPath(table_, path);
    if (!drive) {
        return kDosPathNotFound;
    }
    // Must precede the lookup, so that a drive whose root has gone reaches the handler as a drive
    // fault.
    if (const DosError error = DriveReady(*drive, writing); error != kDosOk) {
        return error;
    }
    // A missing last name is not an error here: it comes back as found = false, which Create needs
    // in order to make new files.
    if (const DosError error = LookUpPath(files_, table_, path, place.where); error != kDosOk) {
        return error;
    }
    HostPlace& where = place.where;
    // The machine:: prefix is required, because the member function Dos::HostPathOf hides the free
    // function of that name inside this class.
    place.host_path = machine::HostPathOf(table_.Root(where.drive), where.names);
    if (!where.found) {
        place.host_name = HostNameOf(where.missing);
        return kDosOk;
    }
    if (files_.Stat(place.host_path, place.info) == HostStatus::Ok) {
        place.host_name = where.names.empty() ? std::string() : where.names.back();
        return kDosOk;
    }
    if (where.names.empty()) {
        return kDosPathNotFound; // the drive's directory went away
    }
    // Listed but not there to stat: a link to nothing. It counts as missing, under its name.
    place.host_name = where.names.back();
    where.missing = DosNameOf(place.host_name);
    where.found = false;
    where.names.pop_back();
    // The path must be rebuilt after the last name is dropped: for names ONE, TWO where TWO is a
    // dead link, it now leads to ONE, with TWO as the missing name.
    place.host_path = machine::HostPathOf(table_.Root(where.drive), where.names);
    return kDosOk;
}

std::string Dos::DosPathOf(int drive, const std::vector<std::string>& names) const {
    std::string out;
    out += static_cast<char>('A' + drive);
    out += ':';
    out += kDosSeparator;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            out += kDosSeparator;
        }
        out += DosNameOf(names[i]);
    }
    return out;
}

std::string Dos::CurrentHostDirectory() const {
    const int drive = table_.CurrentDrive();
    return machine::HostPathOf(table_.Root(drive), table_.CurrentNames(drive));
}

// --- Files ---

DosError Dos::Create(std::string_view path, uint8_t attributes, uint16_t& handle,
                     const CreateOptions& options) {
    // Refused before the path is looked up, so a bad attribute byte never disturbs an existing
    // file.
    if ((attributes & ~kAttrSettable) != 0) {
        return kDosAccessDenied;
    }
    Place place;
    if (const DosError error = Locate(ParseDosPath(path), true, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None) {
        return OpenDeviceHandle(place.device, true, handle);
    }
    if (!place.where.found) {
        // The name is checked only when a file is to be made; an existing entry is accepted under
        // the name it has.
        if (!IsValidNewName(place.where.missing)) {
            return kDosPathNotFound;
        }
        return handles_.CreateFile(place.host_path, place.host_name, {}, attributes, handle,
                                   options);
    }
    // Truncating through a link would change a file elsewhere, so links are refused, as is
    // anything but a plain file. A read-only file is replaced only when the options say so.
    if (place.info.link || place.info.type != HostEntryType::File ||
        (place.info.read_only && !options.over_read_only)) {
        return kDosAccessDenied;
    }
    const std::string& target = place.host_path;
    // Splits the path into directory and name. If the only separator is the first character, the
    // part before it is empty, so the separator itself is used as the directory.
    const size_t slash = target.rfind(kHostSeparator);
    const std::string directory =
        slash == 0 ? std::string(1, kHostSeparator) : target.substr(0, slash);
    return handles_.CreateFile(directory, target.substr(slash + 1), target, attributes, handle,
                               options);
}

DosError Dos::Open(std::string_view path, uint8_t access, uint16_t& handle) {
    HostAccess host_access = HostAccess::Read;
    // Only the low three bits choose the access: 42h opens for reading and writing just as 02h
    // does.
    switch (access & 0x07) {
    case kOpenRead:
        break;
    case kOpenWrite:
        host_access = HostAccess::Write;
        break;
    case kOpenReadWrite:
        host_access = HostAccess::ReadWrite;
        break;
    default:
        return kDosInvalidAccessCode;
    }
    const bool writing = host_access != HostAccess::Read;
    Place place;
    if (const DosError error = Locate(ParseDosPath(path), writing, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None) {
        return OpenDeviceHandle(place.device, writing, handle);
    }
    if (!place.where.found) {
        return kDosFileNotFound;
    }
    // A link may be read but not written, and a read-only file refuses read-write access as well
    // as plain writing.
    if (place.info.type != HostEntryType::File ||
        (writing && (place.info.read_only || place.info.link))) {
        return kDosAccessDenied;
    }
    return handles_.OpenFile(place.host_path, host_access, handle);
}

DosError Dos::Close(uint16_t handle) { return handles_.Close(handle); }

DosError Dos::Read(uint16_t handle, std::span<uint8_t> buffer, size_t& done) {
    return handles_.Read(handle, buffer, done);
}

DosError Dos::Write(uint16_t handle, std::span<const uint8_t> data, size_t& done) {
    return handles_.Write(handle, data, done);
}

DosError Dos::Seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t& position) {
    HostSeekOrigin host_origin = HostSeekOrigin::Start;
    switch (origin) {
    case kSeekFromStart:
        break;
    case kSeekFromCurrent:
        host_origin = HostSeekOrigin::Current;
        break;
    case kSeekFromEnd:
        host_origin = HostSeekOrigin::End;
        break;
    default:
        // An unknown origin also clears the position, so the caller does not read a stale one.
        position = 0;
        return kDosInvalidFunction;
    }
    return handles_.Seek(handle, offset, host_origin, position);
}

DosError Dos::Delete(std::string_view path) {
    Place place;
    if (const DosError error = Locate(ParseDosPath(path), true, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None) {
        return kDosAccessDenied;
    }
    if (!place.where.found) {
        return kDosFileNotFound;
    }
    // A read-only file has to be made writable through SetAttributes before it can be deleted.
    if (place.info.type == HostEntryType::Directory || place.info.read_only) {
        return kDosAccessDenied;
    }
    return DosErrorOf(files_.Remove(place.host_path));
}

DosError Dos::GetAttributes(std::string_view path, uint8_t& attributes) {
    attributes = 0;
    Place place;
    if (const DosError error = Locate(ParseDosPath(path), false, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None || !place.where.found) {
        return kDosFileNotFound;
    }
    // Three sources are combined: the host's file information, the name in the host's spelling and
    // the attributes stored with the file.
    attributes =
        AttributesOf(place.info, place.host_name, files_.GetStoredAttributes(place.host_path));
    return kDosOk;
}

DosError Dos::SetAttributes(std::string_view path, uint8_t attributes) {
    if ((attributes & ~kAttrSettable) != 0) {
        return kDosAccessDenied;
    }
    Place place;
    if (const DosError error = Locate(ParseDosPath(path), true, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None || !place.where.found) {
        return kDosFileNotFound;
    }
    if (place.info.link) {
        return kDosAccessDenied;
    }
    // Read-only applies to files; a file system that cannot store the other bits is let be.
    const bool is_file = place.info.type == HostEntryType::File;
    const bool read_only = (attributes & kAttrReadOnly) != 0;
    // Read-only is cleared before the other bits are stored and set after them, so a change in
    // either direction stores them while the file is writable. If clearing fails, nothing has been
    // changed.
    if (is_file && !read_only && place.info.read_only) {
        if (const HostStatus status = files_.SetReadOnly(place.host_path, false);
            status != HostStatus::Ok) {
            return DosErrorOf(status);
        }
    }
    files_.SetStoredAttributes(place.host_path, StoredAttributesFor(place.info.type, attributes));
    if (is_file && read_only && !place.info.read_only) {
        return DosErrorOf(files_.SetReadOnly(place.host_path, true));
    }
    return kDosOk;
}

void Dos::CloseAllFiles() { handles_.CloseAll(); }

// --- Drives and directories ---

uint8_t Dos::GetCurrentDrive() const { return static_cast<uint8_t>(table_.CurrentDrive()); }

uint8_t Dos::SetCurrentDrive(uint8_t drive) {
    // An unknown or unusable drive leaves the current one in place without an error or a critical
    // fault; a caller learns of it by asking for the current drive afterwards.
    if (table_.HasDrive(drive) && files_.IsUsableDirectory(table_.Root(drive))) {
        table_.SetCurrentDrive(drive);
    }
    return kDriveCount;
}

DosError Dos::GetCurrentDirectory(uint8_t drive, std::string& directory) const {
    directory.clear();
    // Here 0 means the current drive and 1 means A:, whereas SetCurrentDrive counts A: as 0.
    const int number = drive == 0 ? table_.CurrentDrive() : drive - 1;
    if (!table_.HasDrive(number)) {
        return kDosInvalidDrive;
    }
    const std::string path = DosPathOf(number, table_.CurrentNames(number));
    // C:\ONE\TWO becomes ONE\TWO and a root becomes an empty string. The path has at least these
    // three characters, so the cut is always in range.
    directory = path.substr(3); // without "X:\"
    return kDosOk;
}

DosError Dos::ChangeDirectory(std::string_view path) {
    const DosPath parsed = ParseDosPath(path);
    if (path.empty()) {
        return kDosPathNotFound;
    }
    Place place;
    if (const DosError error = Locate(parsed, false, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None || !place.where.found ||
        place.info.type != HostEntryType::Directory) {
        return kDosPathNotFound;
    }
    // Only the directory of the path's own drive changes; naming another drive here does not make
    // it current.
    table_.SetCurrentNames(place.where.drive, std::move(place.where.names));
    return kDosOk;
}

DosError Dos::HostPathOf(std::string_view dos_path, std::string& host_path) {
    // Cleared first, so the result stays empty on every failure.
    host_path.clear();
    if (dos_path.empty()) {
        return kDosFileNotFound;
    }
    Place place;
    if (const DosError error = Locate(ParseDosPath(dos_path), false, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None || !place.where.found) {
        return kDosFileNotFound;
    }
    host_path = std::move(place.host_path);
    return kDosOk;
}

// --- Searches ---

DosError Dos::FindFirst(std::string_view pattern, uint8_t mask, FindRecord& record,
                        FindDetail detail) {
    record = FindRecord{};
    DosPath parsed = ParseDosPath(pattern);
    if (parsed.names.empty()) {
        return kDosNoMoreFiles;
    }
    // The last name is the pattern and the rest is the directory to search: C:\ONE\*.TXT looks for
    // *.TXT in C:\ONE.
    const std::string name_pattern = std::move(parsed.names.back());
    parsed.names.pop_back();
    Place place;
    if (const DosError error = Locate(parsed, false, place); error != kDosOk) {
        return error;
    }
    if (place.device != DosDevice::None || !place.where.found ||
        place.info.type != HostEntryType::Directory) {
        return kDosPathNotFound;
    }
    std::string parent;
    // The parent stays empty at a drive's root, so the search is not handed a host directory above
    // it.
    if (!place.where.names.empty()) {
        std::vector<std::string> up = place.where.names;
        up.pop_back();
        parent = machine::HostPathOf(table_.Root(place.where.drive), up);
    }
    return FindFirstEntry(files_, place.host_path, parent, name_pattern, mask, detail, record);
}

// The search goes on from the record FindFirst filled; this class keeps nothing between the two
// calls.
DosError Dos::FindNext(FindRecord& record) { return FindNextEntry(files_, record); }

// --- Date, time, environment, the program ---

DosDate Dos::GetDate() {
    const HostDateTime now = files_.LocalNow();
    // Values are forced into the ranges DOS reports: a host year of 2105 is given as 2099.
    return DosDate{static_cast<uint16_t>(std::clamp(now.year, 1980, 2099)),
                   ClampByte(now.month, 1, 12), ClampByte(now.day, 1, 31),
                   ClampByte(now.weekday, 0, 6)};
}

DosTime Dos::GetTime() {
    const HostDateTime now = files_.LocalNow();
    // A leap second, 60 on the host, is given as 59.
    return DosTime{ClampByte(now.hour, 0, 23), ClampByte(now.minute, 0, 59),
                   ClampByte(now.second, 0, 59), ClampByte(now.hundredths, 0, 99)};
}

std::optional<std::string> Dos::GetEnvironment(std::string_view name) {
    const std::optional<std::string> value = files_.Environment(Cp437ToUtf8(name));
    if (!value) {
        return std::nullopt;
    }
    // Characters of the value that code page 437 lacks become question marks.
    return Utf8ToCp437(*value);
}

std::string Dos::ProgramPath() const {
    // A program directory that lies on no drive is shown as the root of the current drive, so the
    // program still gets a well-formed path.
    const std::optional<DriveLocation> location = table_.Locate(program_directory_);
    std::string path = location ? DosPathOf(location->drive, location->names)
                                : DosPathOf(table_.CurrentDrive(), {});
    // A root already ends in a separator; adding one there would double it.
    if (path.back() != kDosSeparator) {
        path += kDosSeparator;
    }
    return path + program_name_;
}

DosError Dos::ChildDirectory(std::string& host_directory) {
    if (const DosError error = DriveReady(table_.CurrentDrive(), false); error != kDosOk) {
        return error;
    }
    host_directory = CurrentHostDirectory();
    return kDosOk;
}

void Dos::SetChildRunner(std::function<int(const ChildProcess&)> runner) {
    // An empty function hands child processes back to the host, since Exec tests for it.
    child_runner_ = std::move(runner);
}

DosError Dos::Exec(std::string_view program, const std::vector<std::string>& args, int& status) {
    // Stays -1 on every failure, so it cannot be taken for a child's exit status.
    status = -1;
    ChildProcess child;
    // A name with a separator or a colon is resolved as a DOS path and must be a file. A bare name
    // is passed on unresolved, and whoever runs the child has to find it.
    if (program.find_first_of("\\/:") != std::string_view::npos) {
        Place place;
        if (const DosError error = Locate(ParseDosPath(program), false, place); error != kDosOk) {
            return error;
        }
        if (place.device != DosDevice::None || !place.where.found) {
            return kDosFileNotFound;
        }
        if (place.info.type != HostEntryType::File) {
            return kDosAccessDenied;
        }
        child.program = place.host_path;
    } else if (program.empty()) {
        return kDosFileNotFound;
    } else {
        child.program = Cp437ToUtf8(program);
    }
    std::string directory;
    // The child starts in the program's current DOS directory, so that drive must be ready even
    // when the program lies on another one.
    if (const DosError error = ChildDirectory(directory); error != kDosOk) {
        return error;
    }
    for (const std::string& arg : args) {
        child.args.push_back(Cp437ToUtf8(arg));
    }
    child.directory = directory;
    const int result = child_runner_ ? child_runner_(child) : host_.RunChild(child);
    // A negative result means the child could not be run; zero and above is passed on as its
    // status.
    if (result < 0) {
        return kDosFileNotFound;
    }
    status = result;
    return kDosOk;
}

} // namespace machine
