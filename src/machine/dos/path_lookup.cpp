/*
 * Turns a parsed DOS path into a drive and the host names below its root. LookUpPath first works
 * out the list of names, using the drive's current directory for a relative path, and then walks
 * down from the root, asking FindHostName for the host spelling of each DOS name in the directory
 * reached so far.
 */
#include "machine/dos/path_lookup.h"

#include <utility>

namespace machine {
namespace {

// A name on the way to a place: a host name already known, or a DOS name still to look up.
struct PendingName {
    std::string text;
    // Names from the current directory are already host names and are used as they are, since a
    // DOS lookup could pick another file with a similar name.
    bool is_host = false;
};

} // namespace

std::optional<int> DriveOfPath(const DriveTable& table, const DosPath& path) {
    if (path.bad_drive) {
        return std::nullopt;
    }
    const int drive = path.drive.value_or(table.CurrentDrive());
    // Also needed for the current drive, which has no directory when the table is empty.
    if (!table.HasDrive(drive)) {
        return std::nullopt;
    }
    return drive;
}

std::optional<std::string> FindHostName(HostFileSystem& files, const std::string& directory,
                                        std::string_view dos_name) {
    // The common case, a name written as the host spells it, needs no listing.
    if (dos_name.find('?') == std::string_view::npos) {
        const std::string candidate = HostNameOf(dos_name);
        HostFileInfo info;
        // The guess counts only if it matches exactly and exists; otherwise the listing below may
        // still find it in another case.
        if (MatchName(dos_name, candidate) == NameMatch::Exact &&
            files.Stat(JoinHostPath(directory, candidate), info) == HostStatus::Ok) {
            return candidate;
        }
    }
    std::vector<std::string> names;
    if (files.ListDirectory(directory, names) != HostStatus::Ok) {
        return std::nullopt;
    }
    std::optional<std::string> exact;
    std::optional<std::string> case_blind;
    for (std::string& name : names) {
        const NameMatch match = MatchName(dos_name, name);
        // The smallest name in byte order wins, so the choice does not depend on the order of the
        // listing: "readme" finds "README" before "Readme".
        if (match == NameMatch::Exact && (!exact || name < *exact)) {
            exact = std::move(name);
        } else if (match == NameMatch::CaseBlind && (!case_blind || name < *case_blind)) {
            case_blind = std::move(name);
        }
    }
    return exact ? exact : case_blind;
}

DosError LookUpPath(HostFileSystem& files, const DriveTable& table, const DosPath& path,
                    HostPlace& place) {
    const std::optional<int> drive = DriveOfPath(table, path);
    if (!drive) {
        return kDosPathNotFound;
    }
    std::vector<PendingName> pending;
    if (!path.absolute) {
        // This is the current directory of the path's own drive, so "E:X" starts from where E:
        // stands even while another drive is current.
        for (const std::string& name : table.CurrentNames(*drive)) {
            pending.push_back({name, true});
        }
    }
    for (const std::string& name : path.names) {
        if (name == ".") {
            continue;
        }
        if (name == "..") {
            // At the root ".." has no effect. Names are taken out before any lookup, so
            // "NONE\..\A" works even if NONE does not exist.
            if (!pending.empty()) {
                pending.pop_back();
            }
            continue;
        }
        pending.push_back({name, false});
    }

    place = HostPlace{*drive, {}, true, {}};
    std::string directory = table.Root(*drive);
    for (size_t i = 0; i < pending.size(); ++i) {
        std::optional<std::string> host_name;
        if (pending[i].is_host) {
            host_name = pending[i].text;
        } else {
            host_name = FindHostName(files, directory, pending[i].text);
        }
        if (!host_name) {
            // Only the last name may be missing. The call then succeeds with found false, and
            // place.names holds the existing directory, which is what a caller needs to create the
            // file.
            if (i + 1 < pending.size()) {
                return kDosPathNotFound;
            }
            place.found = false;
            place.missing = pending[i].text;
            return kDosOk;
        }
        directory = JoinHostPath(directory, *host_name);
        place.names.push_back(std::move(*host_name));
    }
    return kDosOk;
}

} // namespace machine
