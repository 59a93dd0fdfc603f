// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quit_signals.h"

#include <pthread.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t received = 0;
// The handlers that were in place before ours, by signal (SIGINT 2, SIGTERM 15).
void (*previous[NSIG])(int) = {};

void NoteSignal(int signal) {
    received = signal;
    if (signal > 0 && signal < NSIG && previous[signal]) previous[signal](signal);
}

}  // namespace

void InstallQuitSignalHandlers() {
    sigset_t ours;
    sigemptyset(&ours);
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction old{};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        if (old.sa_handler == NoteSignal) continue;
        previous[signal] = (old.sa_flags & SA_SIGINFO) || old.sa_handler == SIG_DFL ? nullptr : old.sa_handler;
        struct sigaction action{};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and writes go on; the loops look at the flag.
        action.sa_flags = SA_RESTART;
        if (sigaction(signal, &action, nullptr) == 0) sigaddset(&ours, signal);
    }
    // A parent may have left them blocked; one that came meanwhile arrives now.
    pthread_sigmask(SIG_UNBLOCK, &ours, nullptr);
}

int QuitSignal() { return received; }

int ExitStatusForSignal(int signal) { return 128 + signal; }

const char* QuitSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace app
