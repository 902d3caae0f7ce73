/*
 * Starts a program with fork and exec and waits until it ends. Spawn prepares a ChildPlan, forks
 * with signals blocked, and learns through a close-on-exec pipe whether the exec succeeded;
 * StartChild is the child's half of this and does not return. WaitFor turns the wait status into
 * the number handed to the caller. `running_child` holds the pid during the wait so that a signal
 * handler can read it through RunningChild; there is a single slot, so one wait at a time is
 * assumed.
 */
#include "host/posix/posix_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

#include "host/posix/child_start.h"

namespace host::posix {
namespace {

// A child ended by SIGTERM (15) gives 128 + 15 = 143, as a shell reports it.
constexpr int kSignalBase = 128;
constexpr const char* kNullDevice = "/dev/null";
constexpr mode_t kLogMode = 0644;

static_assert(std::atomic<pid_t>::is_always_lock_free, "signal handlers read the child's pid");
std::atomic<pid_t> running_child{0};

// Ignores interrupt and quit in this process for its lifetime.
class IgnoreInterrupts {
public:
    // The previous actions are kept and put back by the destructor. Copying is ruled out because a
    // second copy would restore them a second time.
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &old_int_);
        sigaction(SIGQUIT, &ignore, &old_quit_);
    }
    ~IgnoreInterrupts() {
        sigaction(SIGINT, &old_int_, nullptr);
        sigaction(SIGQUIT, &old_quit_, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

private:
    struct sigaction old_int_ {};
    struct sigaction old_quit_ {};
};

// Everything the child needs, made before the fork: after it only async-signal-safe calls run.
struct ChildPlan {
    // `argv` points into these strings, so they must not be changed or moved once the pointers are
    // taken.
    std::vector<std::string> strings;
    std::vector<char*> argv;
    const char* directory = nullptr;
    const char* output = nullptr; // nothing: the caller's streams
    pid_t parent = 0;
    int report_fd = -1; // the errno of a failed start goes here
};

[[noreturn]] void FailChild(int report_fd) {
    // Saved first, since the write may change errno. _exit is used because exit would run the
    // parent's exit handlers and flush its copied output buffers a second time.
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = write(report_fd, &error, sizeof error);
    _exit(kChildFailed);
}

bool MoveTo(int fd, int target) {
    if (fd < 0) {
        return false;
    }
    // If the standard stream was closed, open may return the target number itself; dup2 would then
    // do nothing and the close would shut the stream just opened.
    if (fd != target) {
        if (dup2(fd, target) < 0) {
            return false;
        }
        close(fd);
    }
    return true;
}

// In the child, between fork and exec. Every signal is blocked on entry, so that none of the
// parent's handlers runs here.
[[noreturn]] void StartChild(const ChildPlan& plan) {
    // The child ends with us; if we died before it asked, it ends now instead.
    if (!PrepareForkedChild(plan.parent)) {
        _exit(kChildFailed);
    }
    if (plan.directory != nullptr && chdir(plan.directory) != 0) {
        FailChild(plan.report_fd);
    }
    if (plan.output != nullptr) {
        if (!MoveTo(open(kNullDevice, O_RDONLY), STDIN_FILENO) ||
            !MoveTo(open(plan.output, O_WRONLY | O_CREAT | O_APPEND, kLogMode), STDOUT_FILENO) ||
            dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
            FailChild(plan.report_fd);
        }
    }
    // The signal mask survives an exec, so without this the new program would start with its
    // signals blocked.
    sigset_t no_mask;
    sigemptyset(&no_mask);
    sigprocmask(SIG_SETMASK, &no_mask, nullptr);
    // Returns only on failure; the next line then reports errno to the parent.
    execvp(plan.argv[0], plan.argv.data());
    FailChild(plan.report_fd);
}

int WaitFor(pid_t pid) {
    int wait_status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &wait_status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        return -1;
    }
    if (WIFEXITED(wait_status)) {
        return WEXITSTATUS(wait_status);
    }
    if (WIFSIGNALED(wait_status)) {
        return kSignalBase + WTERMSIG(wait_status);
    }
    return -1;
}

// Whether the child reported a failed start before its exec.
bool StartFailed(int report_fd) {
    // A successful exec closes the child's write end, so read returns 0. Bytes in the pipe mean
    // that FailChild ran. The parent must have closed its own write end first, or the read would
    // wait forever.
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report_fd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got > 0;
}

int Spawn(const machine::ChildProcess& child, const std::optional<std::string>& output_path) {
    if (child.program.empty()) {
        return -1;
    }
    ChildPlan plan;
    plan.strings.reserve(child.args.size() + 1);
    plan.strings.push_back(child.program);
    plan.strings.insert(plan.strings.end(), child.args.begin(), child.args.end());
    // Taken after the last string is in place: growth of the vector could move short texts and
    // leave the pointers dangling.
    for (std::string& text : plan.strings) {
        plan.argv.push_back(text.data());
    }
    plan.argv.push_back(nullptr);
    if (!child.directory.empty()) {
        plan.directory = child.directory.c_str();
    }
    if (output_path) {
        plan.output = output_path->empty() ? kNullDevice : output_path->c_str();
    }
    plan.parent = getpid();

    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0) {
        return -1;
    }
    plan.report_fd = report[1];

    // A child on the terminal gets the keyboard's interrupts; one without it does not.
    std::optional<IgnoreInterrupts> ignore;
    if (!output_path) {
        ignore.emplace();
    }
    // Blocked across the fork so that no handler runs in the parent between the child's birth and
    // the store of its pid; a signal arriving meanwhile is delivered once the old mask is back.
    sigset_t all;
    sigset_t old_mask;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &old_mask);
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        StartChild(plan);
    }
    if (pid > 0) {
        running_child.store(pid);
    }
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    close(report[1]);
    int status = -1;
    if (pid > 0) {
        // The pipe is read before the wait, and the child is reaped even when its start failed, so
        // no zombie remains.
        const bool failed = StartFailed(report[0]);
        status = WaitFor(pid);
        running_child.store(0);
        // The exit status of a child that failed to start would look like the program's own, so -1
        // takes its place.
        if (failed) {
            status = -1;
        }
    }
    close(report[0]);
    return status;
}

} // namespace

int RunProcess(const machine::ChildProcess& child) { return Spawn(child, std::nullopt); }

int RunProcess(const machine::ChildProcess& child, const std::string& output_path) {
    return Spawn(child, output_path);
}

int WaitForStarted(pid_t pid) {
    // waitpid reads 0 and negative numbers as a process group or as any child, not as one process.
    if (pid <= 0) {
        return -1;
    }
    const IgnoreInterrupts ignore;
    running_child.store(pid);
    const int status = WaitFor(pid);
    running_child.store(0);
    return status;
}

pid_t RunningChild() { return running_child.load(); }

} // namespace host::posix
