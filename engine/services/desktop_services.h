// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every share sheet and link opener agrees on (the clipboard text of a share,
// the links that may be opened), and the headless versions that only record what
// they were asked (for tests and --headless runs). The window's versions, which use
// SDL's clipboard and SDL_OpenURL, are in engine/sdl/sdl_services.h.
#include <string>
#include <vector>

#include "engine/services/share_sheet.h"

namespace engine {

// The text a desktop share puts on the clipboard: subject, a blank line, the text.
std::string ShareClipboardText(const std::string& subject, const std::string& text);

// Accepts only absolute https links with a host and no control characters or spaces.
bool IsAcceptableHttpsUrl(const std::string& url);

class HeadlessShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string subject;
        std::string text;
    };
    void Share(const std::string& subject, const std::string& text) override {
        shares.push_back({subject, text});
    }
    std::vector<Shared> shares;
};

// Applies the same https rule as the desktop opener, then records the link.
class HeadlessUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace engine
