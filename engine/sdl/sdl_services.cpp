// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/sdl_services.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/desktop_services.h"
#include "engine/core/notice.h"

namespace engine::sdl {

// Sharing puts text on the SDL clipboard, while opening a link passes an https address to
// SDL_OpenURL. Both log an SDL failure, but only the opener reports it to its caller, through the
// return value. The notice appears only after a successful copy and while an engine is current.
void SdlClipboardShareSheet::Share(const std::string& subject, const std::string& text) {
    if (SDL_SetClipboardText(ShareClipboardText(subject, text).c_str()) != 0) {
        Log::Error("Share: the clipboard did not take the text: ", SDL_GetError());
        return;
    }
    Log::Line("Share: copied to the clipboard.");
    if (Engine* engine = Engine::CurrentOrNull()) ShowNotice(*engine, "Link copied to the clipboard");
}

void MarkDescriptorsCloseOnExec() {
#ifdef CLOSE_RANGE_CLOEXEC
    if (close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
    // Kernels before 5.11: one by one, as /proc lists them.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    const int listing = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        // The entries "." and ".." turn into 0 and are skipped along with the standard streams.
        // The listing's own descriptor goes away with closedir. OR-ing the bit in keeps the flags
        // already set.
        if (fd > 2 && fd != listing) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    }
    closedir(dir);
}

bool SdlUrlOpener::Open(const std::string& url) {
    if (!IsAcceptableHttpsUrl(url)) {
        Log::Error("Open URL: refused a link that is not https.");
        return false;
    }
    MarkDescriptorsCloseOnExec();
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Open URL: ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
