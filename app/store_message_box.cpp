// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/store_message_box.h"

#if QUORVEL_HAS_SDL
#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <string_view>
#endif

namespace app {

#if QUORVEL_HAS_SDL
bool AskAboutProgress(const std::string& line, bool canGoOn) {
    static constexpr std::string_view kProgramPrefix = "quorvel: ";
    enum : int { kQuit = 0, kPlayOn = 1 };
    // No button answers the Return key: going on without saving is chosen, not fallen into.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kQuit, "Quit"},
        {0, kPlayOn, "Play without saving"},
    };
    // The box has the game's name in its title; the line keeps it for the terminal.
    std::string text = line.rfind(kProgramPrefix, 0) == 0 ? line.substr(kProgramPrefix.size()) : line;
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (canGoOn) text += "\n\nYou can play, but nothing you win or change will be kept.";
    const SDL_MessageBoxData box{canGoOn ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR,
                                 nullptr,
                                 "Quorvel",
                                 text.c_str(),
                                 canGoOn ? 2 : 1,
                                 buttons,
                                 nullptr};
    // With the video driver started, the box is drawn by that driver (X11 draws its
    // own); without it SDL tries helper programs such as zenity, which may be missing.
    // It is left started: the window opens next, and quitting it here would unload the
    // X libraries while they still own the box's fonts.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    int pressed = kQuit;
    const bool shown = SDL_ShowMessageBox(&box, &pressed) == 0;
    if (!shown) std::fprintf(stderr, "quorvel: no message box could be shown (%s)\n", SDL_GetError());
    return shown && canGoOn && pressed == kPlayOn;
}
#else
bool AskAboutProgress(const std::string&, bool) { return false; }
#endif

}  // namespace app
