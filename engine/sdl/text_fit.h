// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of text made to fit a width: drawn smaller, down to kSmallestTextShare of
// its size, and when even that is too wide, cut after the last whole character that
// leaves room for an ellipsis. A label asks for it with TextLabel::fitToWidth.
#include <functional>
#include <string>

#include "engine/sdl/text_cache.h"

namespace engine::sdl {

inline constexpr float kSmallestTextShare = 0.6f;

struct FittedLine {
    std::string text;
    float fontSize = 0;  // canvas units
};

// The largest size, from fontSize down to its smallest share, at which the one-line
// text fits; the smallest when none does. Arguments as below.
float FittingFontSize(TextCache& texts, const std::string& text, float fontSize, bool bold, int boxPixels,
                      const std::function<int(float)>& pixelSizeOf);

// `pixelSizeOf` turns a font size in canvas units into the raster pixel size the text
// is drawn at; `boxPixels` is the width it must fit, in the same pixels.
FittedLine FitLine(TextCache& texts, const std::string& text, float fontSize, bool bold, int boxPixels,
                   const std::function<int(float)>& pixelSizeOf);

}  // namespace engine::sdl
