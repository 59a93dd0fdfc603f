// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a drawn frame back and saving it as PNG. Read before SDL_RenderPresent:
// after it the back buffer's content is undefined.
#include <SDL.h>

#include <string>

#include "engine/sdl/pixel_image.h"

namespace engine::sdl {

// The renderer's current output as opaque pixels; empty on failure.
PixelImage ReadRendererPixels(SDL_Renderer* renderer);
// Writes an opaque picture as PNG through cairo; false (and one error line) on failure.
bool WritePng(const PixelImage& image, const std::string& path);
// Reads a PNG back (for tests and tools); empty on failure.
PixelImage ReadPng(const std::string& path);

}  // namespace engine::sdl
