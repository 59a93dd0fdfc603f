#include "app/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t received = 0;

void NoteSignal(int signal) { received = signal; }

}  // namespace

void InstallQuitSignalHandlers() {
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction old{};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action{};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and writes go on; waits (poll, select) still end early,
        // which wakes a window that sleeps until input.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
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
