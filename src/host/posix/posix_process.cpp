/*
 * Starts a child program, waits for it to end and turns its wait status into one number. Both
 * public overloads lead to the same function, where the optional output path makes the choice:
 * without one the child keeps the caller's streams, with one, even an empty one, it is cut off
 * from them. Signals follow that choice, as this process ignores interrupt and quit only while it
 * waits for a child that shares its streams.
 */
#include "host/posix/posix_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

extern char** environ;

namespace host::posix {
namespace {

constexpr int kSignalBase = 128;
constexpr const char* kNullDevice = "/dev/null";
constexpr mode_t kLogMode = 0644;

// Signals the child starts with at their default action, whatever this process does with them.
constexpr int kDefaultSignals[] = {SIGINT,  SIGQUIT, SIGPIPE, SIGTERM,  SIGHUP,  SIGCHLD, SIGTSTP,
                                   SIGTTIN, SIGTTOU, SIGALRM, SIGWINCH, SIGUSR1, SIGUSR2};

// Ignores interrupt and quit in this process for its lifetime.
class IgnoreInterrupts {
public:
    // The calls that install the new action also save the old one, which the destructor puts back.
    // Signal actions belong to the whole process, so other threads are affected too.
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
    // A copy would restore the saved actions a second time.
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

private:
    struct sigaction old_int_ {};
    struct sigaction old_quit_ {};
};

int Spawn(const machine::ChildProcess& child, const std::optional<std::string>& output_path) {
    if (child.program.empty()) {
        return -1;
    }
    std::vector<std::string> strings;
    strings.reserve(child.args.size() + 1);
    strings.push_back(child.program);
    strings.insert(strings.end(), child.args.begin(), child.args.end());
    // argv points into the buffers of strings, so that vector must be complete before this and
    // stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& text : strings) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!child.directory.empty()) {
        // File actions run in the child in the order they are added, so this process keeps its own
        // directory, and a relative output path is taken from the child's.
        posix_spawn_file_actions_addchdir_np(&actions, child.directory.c_str());
    }
    if (output_path) {
        const char* output = output_path->empty() ? kNullDevice : output_path->c_str();
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, kNullDevice, O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output,
                                         O_WRONLY | O_CREAT | O_APPEND, kLogMode);
        // Errors share the open file of the output, so this has to follow the open of standard
        // output.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : kDefaultSignals) {
        sigaddset(&defaults, signal);
    }
    // A blocked signal stays blocked in a new program, so the child is given an empty mask.
    sigset_t no_mask;
    sigemptyset(&no_mask);
    // Ignored signals would stay ignored in the new program. This puts them back to default in the
    // child, including the interrupt and quit that IgnoreInterrupts turns off here.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &no_mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    int status = -1;
    {
        // A child on the terminal gets the keyboard's interrupts; one without it does not.
        std::optional<IgnoreInterrupts> ignore;
        // Set before the spawn and kept until the wait is over, so that an interrupt from the
        // keyboard cannot end this process while the child runs.
        if (!output_path) {
            ignore.emplace();
        }
        pid_t pid = 0;
        // A program name without a slash is looked up in PATH. The error is the return value, not
        // errno, and on failure status stays -1.
        const int error =
            posix_spawnp(&pid, child.program.c_str(), &actions, &attributes, argv.data(), environ);
        if (error == 0) {
            int wait_status = 0;
            pid_t waited = 0;
            do {
                // A signal handled here can break off the wait; without the repeat the child's
                // status would be lost.
                waited = waitpid(pid, &wait_status, 0);
            } while (waited < 0 && errno == EINTR);
            if (waited == pid) {
                if (WIFEXITED(wait_status)) {
                    status = WEXITSTATUS(wait_status);
                } else if (WIFSIGNALED(wait_status)) {
                    // A child ended by SIGTERM, number 15, gives 143. An exit status of 143 looks
                    // the same to the caller.
                    status = kSignalBase + WTERMSIG(wait_status);
                }
            }
        }
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

} // namespace

int RunProcess(const machine::ChildProcess& child) { return Spawn(child, std::nullopt); }

// An empty path still counts as given here and selects the null device, unlike the nullopt of the
// other overload.
int RunProcess(const machine::ChildProcess& child, const std::string& output_path) {
    return Spawn(child, output_path);
}

} // namespace host::posix
