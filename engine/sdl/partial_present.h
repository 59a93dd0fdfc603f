// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Showing a frame that was drawn only in a few rectangles by copying just those
// rectangles of the back buffer to the window.
//
// On OpenGL through Mesa's CPU rasteriser in an X window, SDL_RenderPresent copies the
// whole back buffer to the window (8 MB a frame at 1920 x 1080) and costs about as much
// as drawing the turn's glow itself. GLX_MESA_copy_sub_buffer copies a part of it and
// leaves the back buffer as it was, which is what drawing only the changes needs. Where
// it is missing (another video driver, a GPU, EGL) Present falls back to
// SDL_RenderPresent.
#include <SDL.h>

#include <vector>

#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

class PartialPresent {
  public:
    // Looks the copy up for the renderer's current GLX context; inert when there is none
    // or when frames are drawn whole (`changesOnly` false).
    // On the CPU canvas (`onCpu`, cpu_canvas.h) the rectangles of the window surface are
    // shown (SDL_UpdateWindowSurfaceRects).
    void Init(SDL_Renderer* renderer, bool changesOnly, bool onCpu = false);
    bool Available() const { return copy_ != nullptr || onCpu_; }

    // Shows the frame: only `regions` (drawable pixels, top-left origin, of a target
    // `height` rows high) when the copy is there and `whole` is false, else all of it.
    void Present(SDL_Renderer* renderer, const std::vector<PixelRect>& regions, bool whole,
                 int height);

  private:
    // The regions, nearby ones shown as their joint box (kept in copies_).
    const std::vector<PixelRect>& Joined(const std::vector<PixelRect>& regions);

    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    bool onCpu_ = false;
    CopySubBuffer copy_ = nullptr;
    CurrentDisplay display_ = nullptr;
    CurrentDrawable drawable_ = nullptr;
    std::vector<PixelRect> copies_;  // the rectangles copied, kept for their capacity
    std::vector<SDL_Rect> rects_;    // the same for the window surface
};

}  // namespace engine::sdl
