// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the 1920 x 1080 canvas lands in the window: scaled uniformly to fit the
// drawable (the window's size in real pixels, which differs from the window's size
// in points on HiDPI screens) and centred, with bars on the two sides that are left.
//
// Canvas coordinates have their origin bottom-left with y up; window pixels have it
// top-left with y down, so every conversion flips y.
#include "engine/core/math.h"

namespace engine::sdl {

struct CanvasViewport {
    int pixelWidth = 0, pixelHeight = 0;             // drawable size
    float pointsToPixelsX = 1, pointsToPixelsY = 1;  // drawable / window size
    float scale = 1;                                 // pixels per canvas unit
    float offsetX = 0, offsetY = 0;                  // canvas's top-left corner, pixels

    // Fits the canvas into a drawable of the given pixel size; the window's size in
    // points gives the ratio for mouse coordinates (pass the same for no HiDPI).
    static CanvasViewport Fit(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);

    // Canvas point -> drawable pixel (y flipped).
    Vec2 CanvasToPixel(Vec2 canvas) const;
    // Drawable pixel -> canvas point (y flipped).
    Vec2 PixelToCanvas(Vec2 pixel) const;
    // Window point (mouse coordinates) -> canvas point.
    Vec2 WindowPointToCanvas(Vec2 point) const;
    // Canvas point -> window point, as a mouse event would report it.
    Vec2 CanvasToWindowPoint(Vec2 canvas) const;
    // Whether a drawable pixel lies on the canvas (not on a letterbox bar).
    bool PixelOnCanvas(Vec2 pixel) const;

    // Drawable pixels of the canvas rectangle.
    float CanvasPixelWidth() const;
    float CanvasPixelHeight() const;
};

}  // namespace engine::sdl
