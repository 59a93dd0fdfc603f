// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which renderer draws the window (window_app.h, WindowOptions::renderDriver).
#include <string>

namespace engine::sdl {

struct RendererChoice {
    std::string sdlDriver;         // pinned as SDL's render driver; empty: SDL's choice
    bool cpu = false;              // the CPU canvas (cpu_canvas.h) over SDL's software renderer
    bool cpuIfRasteriser = false;  // the CPU canvas if SDL's choice is a CPU rasteriser
};

// From the asked-for driver (QUORVEL_RENDERER replacing it when set): "cpu", a name of
// SDL's, or empty. Empty follows SDL_RENDER_DRIVER when the user set it, else takes
// the CPU canvas on a machine without a GPU's render node (/dev/dri/renderD*), and
// elsewhere SDL's choice, checked once made.
RendererChoice ChooseRenderer(const std::string& asked);

// Sets SDL's render driver hint, or resets it (to the environment's) for an empty
// name. Hints outlive a window: the next one gets only what it pins.
void PinRenderDriver(const std::string& sdlDriver);

}  // namespace engine::sdl
