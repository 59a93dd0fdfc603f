// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixel size a text is rasterised at: its font size in canvas units, times the
// canvas's pixels per unit, times the element's own scale in steps of an eighth (so
// a card drawn at 60 % keeps crisp letters without a new texture on every frame of a
// tween).
#include <algorithm>
#include <cmath>

namespace engine::sdl {

inline float QuantisedScale(float s) {
    s = std::clamp(std::fabs(s), 0.25f, 4.f);
    return std::round(s * 8.f) / 8.f;
}

inline int TextPixelSize(float fontSize, float viewportScale, float elementScale) {
    return std::max(1, int(std::lround(fontSize * viewportScale * QuantisedScale(elementScale))));
}

}  // namespace engine::sdl
