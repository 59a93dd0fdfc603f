#pragma once
// SIGINT and SIGTERM as a request to quit: the handler only notes the signal, and
// every loop of the app (window, screenshot, headless games) asks between frames,
// then ends the way quitting from the game does, with the store committed.
//
// A signal the process was started with ignored (a background job of a script, for
// SIGINT) stays ignored, as the shell meant.

namespace app {

void InstallQuitSignalHandlers();
// The signal that asked to quit, 0 while none has.
int QuitSignal();
// The exit status after quitting for `signal`: 128 + its number, as a shell reports it.
int ExitStatusForSignal(int signal);
// "SIGINT", "SIGTERM".
const char* QuitSignalName(int signal);

}  // namespace app
