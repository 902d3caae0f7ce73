#include "host/posix/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <utility>

#include "host/posix/posix_process.h"
#include "host/posix/write_all.h"

namespace host::posix {
namespace {

constexpr std::array kPassedOn = {SIGTERM, SIGHUP};

struct EndingState {
    int fd = -1;
    termios modes{};
    std::string recovery; // written before the end while `recover` is on
    std::atomic<bool> recover{false};
    std::atomic<int> asked{0}; // the signal that came while a child ran
    std::array<struct sigaction, kPassedOn.size()> previous{};
    std::array<bool, kPassedOn.size()> installed{};
};

EndingState state;
bool exists = false;

[[noreturn]] void EndBy(int signal_number) {
    if (state.fd >= 0) {
        if (state.recover.load()) {
            WriteAll(state.fd, state.recovery); // only write(2): safe here
        }
        tcsetattr(state.fd, TCSANOW, &state.modes);
    }
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal_number);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    _exit(128 + signal_number); // only if the signal could not end us
}

void OnEnding(int signal_number) {
    const pid_t child = RunningChild();
    if (child <= 0) {
        EndBy(signal_number);
    }
    int none = 0;
    if (!state.asked.compare_exchange_strong(none, signal_number)) {
        return; // passed on already (this may be our own signal to the group coming back)
    }
    const int saved_errno = errno;
    if (getpgrp() == getpid()) {
        kill(0, signal_number);
    } else {
        kill(child, signal_number);
    }
    errno = saved_errno;
}

} // namespace

EndingSignals::EndingSignals(int terminal_fd, const termios& modes, std::string recovery) {
    assert(!exists && "one set of ending signal handlers per process");
    exists = true;
    state.fd = terminal_fd;
    state.modes = modes;
    state.recovery = std::move(recovery);
    state.recover.store(false);
    state.asked.store(0);
    struct sigaction action {};
    action.sa_handler = &OnEnding;
    sigemptyset(&action.sa_mask);
    for (const int other : kPassedOn) {
        sigaddset(&action.sa_mask, other);
    }
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kPassedOn.size(); ++i) {
        sigaction(kPassedOn[i], nullptr, &state.previous[i]);
        state.installed[i] = state.previous[i].sa_handler != SIG_IGN;
        if (state.installed[i]) {
            sigaction(kPassedOn[i], &action, nullptr);
        }
    }
}

EndingSignals::~EndingSignals() {
    for (size_t i = 0; i < kPassedOn.size(); ++i) {
        if (state.installed[i]) {
            sigaction(kPassedOn[i], &state.previous[i], nullptr);
        }
    }
    state.fd = -1;
    state.recover.store(false);
    exists = false;
}

void EndingSignals::EndIfAsked() {
    const int asked = state.asked.load();
    if (asked != 0) {
        EndBy(asked);
    }
}

void EndingSignals::RecoverOnEnd(bool on) { state.recover.store(on); }

int RunInForeground(const machine::ChildProcess& child) {
    const int status = RunProcess(child);
    EndingSignals::EndIfAsked();
    return status;
}

int WaitInForeground(pid_t pid) {
    const int status = WaitForStarted(pid);
    EndingSignals::EndIfAsked();
    return status;
}

} // namespace host::posix
