// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/text_fit.h"

#include "engine/core/utf8.h"

namespace engine::sdl {

namespace {
// Fits one line into a pixel width by trying smaller sizes first and shortening the text only at
// the smallest. Widths come from TextCache at the raster size, so they match what is drawn.
constexpr float kShares[] = {1.0f, 0.9f, 0.8f, 0.7f, kSmallestTextShare};
constexpr const char* kEllipsis = "\xE2\x80\xA6";
}  // namespace

float FittingFontSize(TextCache& texts, const std::string& text, float fontSize, bool bold, int boxPixels,
                      const std::function<int(float)>& pixelSizeOf) {
    for (float share : kShares) {
        const float size = fontSize * share;
        if (texts.MeasureWidth(text, pixelSizeOf(size), bold) <= boxPixels) return size;
    }
    return fontSize * kSmallestTextShare;
}

FittedLine FitLine(TextCache& texts, const std::string& text, float fontSize, bool bold, int boxPixels,
                   const std::function<int(float)>& pixelSizeOf) {
    const float size = FittingFontSize(texts, text, fontSize, bold, boxPixels, pixelSizeOf);
    const float smallest = fontSize * kSmallestTextShare;
    // The smallest size is returned both when it fits and when nothing does, so only that case is
    // measured again.
    if (size > smallest || texts.MeasureWidth(text, pixelSizeOf(size), bold) <= boxPixels) return {text, size};
    const int pixels = pixelSizeOf(smallest);
    // Five characters are tried as 4, 3, 2, 1 and 0 plus the ellipsis.
    for (size_t chars = Utf8Length(text); chars-- > 0;) {
        std::string cut = Utf8Cut(text, chars) + kEllipsis;
        if (texts.MeasureWidth(cut, pixels, bold) <= boxPixels) return {std::move(cut), smallest};
    }
    return {kEllipsis, smallest};
}

}  // namespace engine::sdl
