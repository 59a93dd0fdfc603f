// SPDX-License-Identifier: GPL-3.0-or-later
// Window pixels and canvas units: scale to fit, letterbox, y flipped, HiDPI.
#include <gtest/gtest.h>

#include "engine/sdl/canvas_viewport.h"

namespace {

using engine::Vec2;
using engine::sdl::CanvasViewport;

struct FitCase {
    int w, h;
    float scale, offsetX, offsetY;
};

TEST(CanvasViewport, FitsAndCentresTheCanvas) {
    const FitCase cases[] = {
        {1920, 1080, 1.f, 0, 0},                                         // exact
        {1280, 720, 2.f / 3, 0, 0},                                      // same aspect, smaller
        {1000, 400, 400.f / 1080, (1000 - 1920 * 400.f / 1080) / 2, 0},  // bars left and right
        {960, 1080, 0.5f, 0, 270},                                       // bars above and below
        {3840, 2160, 2.f, 0, 0},                                         // HiDPI drawable
    };
    for (const auto& c : cases) {
        const auto v = CanvasViewport::Fit(c.w, c.h, c.w, c.h);
        EXPECT_NEAR(v.scale, c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(v.offsetX, c.offsetX, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.offsetY, c.offsetY, 1e-3) << c.w << "x" << c.h;
    }
}

TEST(CanvasViewport, FlipsYBetweenCanvasAndPixels) {
    const auto v =
        CanvasViewport::Fit(960, 1080, 960, 1080);  // scale 0.5, bars of 270 px above and below
    const Vec2 bottomLeft = v.CanvasToPixel({0, 0});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    EXPECT_FLOAT_EQ(bottomLeft.y, 270 + 540);
    const Vec2 topRight = v.CanvasToPixel({1920, 1080});
    EXPECT_FLOAT_EQ(topRight.x, 960);
    EXPECT_FLOAT_EQ(topRight.y, 270);
    const Vec2 back = v.PixelToCanvas({480, 270 + 135});
    EXPECT_FLOAT_EQ(back.x, 960);
    EXPECT_FLOAT_EQ(back.y, 810);
    EXPECT_TRUE(v.PixelOnCanvas({480, 540}));
    EXPECT_FALSE(v.PixelOnCanvas({480, 100}));  // on the top bar
}

TEST(CanvasViewport, MousePointsOnAHiDpiWindowMapThroughTheDrawable) {
    // A 1280 x 720 window drawn at 2560 x 1440 pixels.
    const auto v = CanvasViewport::Fit(2560, 1440, 1280, 720);
    EXPECT_FLOAT_EQ(v.pointsToPixelsX, 2);
    const Vec2 c = v.WindowPointToCanvas({640, 360});
    EXPECT_NEAR(c.x, 960, 1e-3);
    EXPECT_NEAR(c.y, 540, 1e-3);
    const Vec2 corner = v.WindowPointToCanvas({0, 0});
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 1080, 1e-3);
    const Vec2 p = v.CanvasToWindowPoint({1920, 0});
    EXPECT_NEAR(p.x, 1280, 1e-3);
    EXPECT_NEAR(p.y, 720, 1e-3);
}

TEST(CanvasViewport, RoundTripsThroughTheBars) {
    const auto v = CanvasViewport::Fit(1000, 400, 1000, 400);
    for (Vec2 c : {Vec2{0, 0}, Vec2{1920, 1080}, Vec2{123.5f, 987.25f}, Vec2{-50, 1200}}) {
        const Vec2 back = v.WindowPointToCanvas(v.CanvasToWindowPoint(c));
        EXPECT_NEAR(back.x, c.x, 1e-2);
        EXPECT_NEAR(back.y, c.y, 1e-2);
    }
    // A click on the left bar lands left of the canvas, where nothing can take it.
    EXPECT_LT(v.WindowPointToCanvas({10, 200}).x, 0);
}

}  // namespace
