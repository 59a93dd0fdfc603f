#pragma once
// A hash of everything the tree renderer would draw: the elements it visits, their
// world matrices and sizes, and the drawing state of their widgets. Two equal
// signatures mean two identical frames, which lets the frame loop go back to
// sleep while tweens only wait out their delays (nothing on screen moves).
#include <cstdint>

#include "engine/core/element.h"

namespace engine::sdl {

uint64_t DrawSignature(const Element& canvas);

}  // namespace engine::sdl
