// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGINT and SIGTERM as a request to quit: the handler only notes the signal, and
// every loop of the app (window, screenshot, headless games) asks between frames,
// then ends the way quitting from the game does, with the store committed.
//
// A handler already in place is kept and called after ours: in the window that is
// SDL's, which turns the signal into SDL_QUIT and so also wakes a loop that sleeps
// until input. Install after SDL_Init there, before anything else elsewhere.
// A signal the process was started with ignored (SIGINT in a background job of a
// script) stays ignored, as the shell meant; one it was started with blocked is
// unblocked, and if it came before, it counts from the moment of installing.

namespace app {

void InstallQuitSignalHandlers();
// The signal that asked to quit, 0 while none has.
int QuitSignal();
// The exit status after quitting for `signal`: 128 + its number, as a shell reports it.
int ExitStatusForSignal(int signal);
// "SIGINT", "SIGTERM".
const char* QuitSignalName(int signal);

}  // namespace app
