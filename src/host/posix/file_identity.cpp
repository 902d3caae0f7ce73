#include "host/posix/file_identity.h"

#include <sys/stat.h>
#include <time.h>

namespace host::posix {
namespace {

long long Nanoseconds(const timespec& time) {
    constexpr long long kNanosecondsPerSecond = 1000000000LL;
    return static_cast<long long>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

} // namespace

long long FileClockNowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim),
                        Nanoseconds(info.st_ctim)};
}

} // namespace host::posix
