// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/partial_present.h"

#include <cstring>
#include <string_view>

#include "engine/sdl/damage.h"

namespace engine::sdl {

namespace {

// Each copy puts the image and then waits for the X server to answer (Mesa syncs after
// every copy): that round trip costs the program about as much as the server spends
// copying this many more pixels, so nearby rectangles are shown as their joint box.
// Outside the drawn rectangles the back buffer holds what the window already shows.
constexpr long long kCopyJoinSlack = 128 * 1024;

}  // namespace

void PartialPresent::Init(SDL_Renderer* renderer, bool changesOnly, bool onCpu) {
    copy_ = nullptr;
    onCpu_ = onCpu && renderer;
    if (onCpu_) return;
    const char* video = SDL_GetCurrentVideoDriver();
    // Only where frames draw changes only, which the renderer must allow: one that flips
    // its buffers (a GPU) shows a part that is not the whole frame.
    if (!video || std::strcmp(video, "x11") != 0 || !changesOnly || !renderer) return;
    using ClientString = const char* (*)(void* display, int name);
    constexpr int kGlxExtensions = 3;
    auto clientString = reinterpret_cast<ClientString>(SDL_GL_GetProcAddress("glXGetClientString"));
    display_ = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    drawable_ = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    if (!clientString || !display_ || !drawable_ || !display_() || !drawable_()) return;
    const char* extensions = clientString(display_(), kGlxExtensions);
    if (!extensions ||
        std::string_view(extensions).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos)
        return;
    copy_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
}

const std::vector<PixelRect>& PartialPresent::Joined(const std::vector<PixelRect>& regions) {
    copies_.assign(regions.begin(), regions.end());
    MergeDamage(copies_, copies_.size(), kCopyJoinSlack);
    return copies_;
}

void PartialPresent::Present(SDL_Renderer* renderer, const std::vector<PixelRect>& regions,
                             bool whole, int height) {
    if (onCpu_) {
        // The window surface holds the frame; the X server gets the drawn rectangles
        // (with MIT-SHM, from shared memory).
        SDL_RenderFlush(renderer);
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        if (whole) {
            SDL_UpdateWindowSurface(window);
            return;
        }
        rects_.clear();
        for (const PixelRect& r : Joined(regions))
            if (!r.Empty()) rects_.push_back(r.ToSdl());
        if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window, rects_.data(), int(rects_.size()));
        return;
    }
    if (!copy_ || whole) {
        SDL_RenderPresent(renderer);
        return;
    }
    // The renderer's queued drawing reaches the back buffer first; the copy flushes GL.
    SDL_RenderFlush(renderer);
    void* display = display_();
    const unsigned long drawable = drawable_();
    for (const PixelRect& r : Joined(regions))
        if (!r.Empty()) copy_(display, drawable, r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace engine::sdl
