// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks of what drawing only the changes rests on, made in debug and sanitizer
// builds (they cost a pass over every quad of every frame). A quad's bounds must hold
// every pixel it can touch, or a change to it leaves old pixels on screen; its opaque
// boxes must lie inside it and be painted opaque there, or what they are taken to hide
// is left out and shows as a hole. Each fault is written as an error line.
#include <string>
#include <vector>

#include "engine/sdl/draw_item.h"
#include "engine/sdl/pixel_image.h"
#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

#if !defined(NDEBUG) || defined(QUORVEL_SANITIZE)
inline constexpr bool kDrawChecks = true;
#else
inline constexpr bool kDrawChecks = false;
#endif

// Prefix of every error line these checks write.
inline constexpr const char* kDrawCheckError = "Drawing check failed: ";

// The quads of a listed frame drawn into a target of the pixels `target` (which clips
// what they touch): bounds that miss pixels a quad touches (unless it is drawn cut to
// them, DrawItem::spills), opaque boxes outside the bounds or on a quad that is not
// opaque. Returns the number of faults.
int CheckDrawItems(const std::vector<DrawItem>& items, const PixelRect& target);

// The opaque box `box` of item.solid, made from the part [s0, s1] x [t0, t1] of its
// texture (uv units) that is opaque: every pixel centre of it must sample inside that
// part. `what` names the picture in the error line. False (and an error line) if not.
bool CheckOpaqueBoxMapping(const DrawItem& item, const PixelRect& box, float s0, float t0,
                           float s1, float t1, const std::string& what);

// The boxes of a picture taken as opaque (OpaqueCross) hold only opaque pixels.
bool CheckOpaquePixels(const PixelImage& image, const std::array<PixelBox, 2>& boxes,
                       const std::string& what);

}  // namespace engine::sdl
