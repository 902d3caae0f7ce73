// The CPU time and wake-ups a process has used so far, from /proc.
#pragma once

#include <sys/types.h>

namespace bench {

struct Usage {
    double cpu_seconds = 0;
    long switches = 0; // voluntary and involuntary context switches
};

Usage MeasureProcess(pid_t pid);
// The same summed over every thread the process has now (/proc/PID/task/*): a thread that
// already ended is not counted.
Usage MeasureThreads(pid_t pid);

} // namespace bench
