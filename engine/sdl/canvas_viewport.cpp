// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/canvas_viewport.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine::sdl {

// Computes how the fixed canvas sits in a drawable and converts points between canvas units,
// drawable pixels and window points. Fit sets the scale, offsets and ratios that the other methods
// read, so it has to run first.
CanvasViewport CanvasViewport::Fit(int pixelWidth, int pixelHeight, int windowWidth,
                                   int windowHeight) {
    CanvasViewport v;
    // At least one pixel each way keeps scale above zero, since PixelToCanvas divides by it.
    v.pixelWidth = std::max(pixelWidth, 1);
    v.pixelHeight = std::max(pixelHeight, 1);
    v.pointsToPixelsX = windowWidth > 0 ? static_cast<float>(v.pixelWidth) / windowWidth : 1.f;
    v.pointsToPixelsY = windowHeight > 0 ? static_cast<float>(v.pixelHeight) / windowHeight : 1.f;
    // The smaller ratio lets both dimensions fit: a 1920 x 1200 drawable gives min(1, 1.11) = 1,
    // so offsetY is 60 and canvas y 0 lands on pixel row 1140.
    v.scale = std::min(v.pixelWidth / kCanvasWidth, v.pixelHeight / kCanvasHeight);
    v.offsetX = (v.pixelWidth - kCanvasWidth * v.scale) * 0.5f;
    v.offsetY = (v.pixelHeight - kCanvasHeight * v.scale) * 0.5f;
    return v;
}

Vec2 CanvasViewport::CanvasToPixel(Vec2 c) const {
    return {offsetX + c.x * scale, offsetY + (kCanvasHeight - c.y) * scale};
}

Vec2 CanvasViewport::PixelToCanvas(Vec2 p) const {
    return {(p.x - offsetX) / scale, kCanvasHeight - (p.y - offsetY) / scale};
}

Vec2 CanvasViewport::WindowPointToCanvas(Vec2 point) const {
    return PixelToCanvas({point.x * pointsToPixelsX, point.y * pointsToPixelsY});
}

Vec2 CanvasViewport::CanvasToWindowPoint(Vec2 canvas) const {
    Vec2 p = CanvasToPixel(canvas);
    return {p.x / pointsToPixelsX, p.y / pointsToPixelsY};
}

bool CanvasViewport::PixelOnCanvas(Vec2 p) const {
    // Half-open ranges: the right and bottom edges already belong to the bars.
    return p.x >= offsetX && p.x < offsetX + CanvasPixelWidth() && p.y >= offsetY &&
           p.y < offsetY + CanvasPixelHeight();
}

float CanvasViewport::CanvasPixelWidth() const {
    return kCanvasWidth * scale;
}
float CanvasViewport::CanvasPixelHeight() const {
    return kCanvasHeight * scale;
}

}  // namespace engine::sdl
