// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's share sheet and link opener, through SDL.
//
//  - share: the subject, a blank line and the text go on the clipboard with
//    SDL_SetClipboardText (the X11 or Wayland selection; no helper program), and a
//    short notice says so. The video subsystem must be up (it is, in the window).
//  - open link: https links only, handed to SDL_OpenURL. On Linux SDL starts the
//    desktop's opener (xdg-open) in a grandchild and reaps the child at once, so
//    nothing lingers; every descriptor of ours above 2 is marked close-on-exec first,
//    so the opener starts without our log, fonts or sockets.
#include <string>

#include "engine/services/share_sheet.h"

namespace engine::sdl {

class SdlClipboardShareSheet final : public ShareSheet {
public:
    void Share(const std::string& subject, const std::string& text) override;
};

class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Marks every open descriptor above standard error close-on-exec, so that a program
// started from this process gets only 0, 1 and 2.
void MarkDescriptorsCloseOnExec();

}  // namespace engine::sdl
