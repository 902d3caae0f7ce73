#include "host/posix/child_start.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace host::posix {
namespace {

constexpr int kDefaultSignals[] = {SIGINT,  SIGQUIT, SIGPIPE, SIGTERM,  SIGHUP,  SIGCHLD, SIGTSTP,
                                   SIGTTIN, SIGTTOU, SIGALRM, SIGWINCH, SIGUSR1, SIGUSR2};

} // namespace

bool PrepareForkedChild(pid_t parent) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    for (const int signal_number : kDefaultSignals) {
        sigaction(signal_number, &default_action, nullptr);
    }
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    return getppid() == parent;
}

} // namespace host::posix
