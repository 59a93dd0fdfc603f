#include "app/store_message_box.h"

#if QUORVEL_HAS_SDL
#include <SDL.h>
#endif

namespace app {

#if QUORVEL_HAS_SDL
bool AskAboutProgress(const std::string& line, bool canGoOn) {
    enum : int { kQuit = 0, kPlayOn = 1 };
    // No button answers the Return key: going on without saving is chosen, not fallen into.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kQuit, "Quit"},
        {0, kPlayOn, "Play without saving"},
    };
    const std::string text =
        canGoOn ? line + "\n\nYou can play, but nothing you win or change will be kept." : line;
    const SDL_MessageBoxData box{canGoOn ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR,
                                 nullptr,
                                 "Quorvel",
                                 text.c_str(),
                                 canGoOn ? 2 : 1,
                                 buttons,
                                 nullptr};
    int pressed = kQuit;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return false;
    return canGoOn && pressed == kPlayOn;
}
#else
bool AskAboutProgress(const std::string&, bool) { return false; }
#endif

}  // namespace app
