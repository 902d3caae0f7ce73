#include "process_usage.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

namespace {

// One task's usage from its folder in /proc (a process's, or a thread's under task/).
Usage MeasureTask(const std::string& dir) {
    Usage usage;
    // The scheduler's own count, in nanoseconds, is much finer than utime + stime in ticks.
    std::ifstream schedstat(dir + "/schedstat");
    double run_ns = -1;
    if (schedstat >> run_ns) {
        usage.cpu_seconds = run_ns / 1e9;
    }
    std::ifstream stat(dir + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name_end = text.rfind(')');
    if (name_end != std::string::npos) {
        std::istringstream fields(text.substr(name_end + 2));
        std::vector<std::string> values;
        std::string value;
        while (fields >> value) {
            values.push_back(value);
        }
        // After the name: state is field 3, utime 14 and stime 15 (1-based in proc(5)).
        if (run_ns < 0 && values.size() > 12) {
            const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
            usage.cpu_seconds = (std::stod(values[11]) + std::stod(values[12])) / ticks;
        }
    }
    std::ifstream status(dir + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
            line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
            usage.switches += std::atol(line.substr(line.find(':') + 1).c_str());
        }
    }
    return usage;
}

} // namespace

Usage MeasureProcess(pid_t pid) { return MeasureTask("/proc/" + std::to_string(pid)); }

Usage MeasureThreads(pid_t pid) {
    Usage total;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const Usage usage = MeasureTask(task.path().string());
        total.cpu_seconds += usage.cpu_seconds;
        total.switches += usage.switches;
    }
    return total;
}

} // namespace bench
