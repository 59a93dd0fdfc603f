// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A quad as the drawing code hands it on: four corners and the texture part they show.
#include <SDL.h>

namespace engine::sdl {

struct QuadCorners {
    SDL_FPoint topLeft, topRight, bottomRight, bottomLeft;  // drawable pixels
};

struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0/v0 at the top-left corner
};

}  // namespace engine::sdl
