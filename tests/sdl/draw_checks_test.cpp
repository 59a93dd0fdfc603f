// SPDX-License-Identifier: GPL-3.0-or-later
// The debug checks of listed quads: each broken rule of what drawing only the changes
// rests on is an error line, and sound quads pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdl/draw_checks.h"
#include "engine/sdl/draw_item.h"

namespace {

using namespace engine;
using namespace engine::sdl;

const PixelRect kScreen{0, 0, 1280, 720};

// An upright quad over [x, x + w] x [y, y + h] showing the whole of its texture, with
// the bounds and opaque box the renderer gives it for a picture opaque in [s0, s1]^2.
DrawItem Quad(float x, float y, float w, float h, float s0 = 0.25f, float s1 = 0.75f) {
    DrawItem d;
    d.corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    d.bounds = QuadBounds(d.corners, kScreen);
    d.solid[0] = Intersect(QuadPixelsOfTexturePart(d.corners, d.uv, s0, s0, s1, s1), d.bounds);
    return d;
}

std::vector<std::string> CheckErrors(const std::vector<DrawItem>& items) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    const int faults = CheckDrawItems(items, kScreen);
    EXPECT_EQ(size_t(faults), sink.Errors().size());
    return sink.Errors();
}

TEST(DrawChecks, SoundQuadsPassAndEachBrokenRuleIsReported) {
    struct Case {
        const char* what;
        DrawItem item;
        const char* error;  // a part of the error line, or null for none
    };
    DrawItem narrow = Quad(100.4f, 50.6f, 80.3f, 120.2f);
    narrow.bounds.x1 -= 2;  // misses the right edge's pixels
    DrawItem spill = Quad(1200, 100, 200, 50);  // past the screen: the screen clips it
    DrawItem turned = Quad(300, 300, 100, 100);
    turned.corners = {{350, 290}, {410, 350}, {350, 410}, {290, 350}};
    turned.bounds = QuadBounds(turned.corners, kScreen);
    turned.solid = {};
    DrawItem outsideBox = Quad(500, 200, 100, 100);
    outsideBox.solid[1] = {480, 210, 520, 250};
    DrawItem faded = Quad(700, 200, 100, 100);
    faded.color.a = 200;
    const Case cases[] = {
        {"upright at fractional places", Quad(100.4f, 50.6f, 80.3f, 120.2f), nullptr},
        {"past the screen's edge", spill, nullptr},
        {"turned an eighth, no opaque box", turned, nullptr},
        {"bounds short of the quad", narrow, "outside its bounds"},
        {"opaque box past the bounds", outsideBox, "opaque box"},
        {"opaque box on a translucent quad", faded, "of alpha 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> errors = CheckErrors({c.item});
        if (!c.error) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(kDrawCheckError), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(DrawChecks, AnOpaqueBoxMustSampleTheOpaquePartOfItsPicture) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    // Upright and a quarter turn: the box made from the opaque part maps back into it.
    DrawItem upright = Quad(100.3f, 80.7f, 130, 190);
    EXPECT_TRUE(CheckOpaqueBoxMapping(upright, upright.solid[0], 0.25f, 0.25f, 0.75f, 0.75f, "card"));
    DrawItem quarter = Quad(0, 0, 1, 1);
    quarter.corners = {{400, 100}, {400, 230}, {210, 230}, {210, 100}};
    quarter.bounds = QuadBounds(quarter.corners, kScreen);
    quarter.solid[0] = QuadPixelsOfTexturePart(quarter.corners, quarter.uv, 0.1f, 0.2f, 0.9f, 0.6f);
    ASSERT_FALSE(quarter.solid[0].Empty());
    EXPECT_TRUE(CheckOpaqueBoxMapping(quarter, quarter.solid[0], 0.1f, 0.2f, 0.9f, 0.6f, "turned"));
    EXPECT_TRUE(sink.Errors().empty());
    // A box a few pixels off (a mapping that forgot the texture part's offset) reaches
    // the picture's translucent rim.
    PixelRect off = upright.solid[0];
    off.x0 -= 4;
    EXPECT_FALSE(CheckOpaqueBoxMapping(upright, off, 0.25f, 0.25f, 0.75f, 0.75f, "card"));
    ASSERT_EQ(sink.Errors().size(), 1u);
    EXPECT_NE(sink.Errors()[0].find("card: opaque box"), std::string::npos);
}

TEST(DrawChecks, APictureBoxTakenAsOpaqueMustHoldOnlyOpaquePixels) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    PixelImage picture(20, 10, 0xFF336699u);
    const std::array<PixelBox, 2> boxes{PixelBox{2, 1, 16, 8}, PixelBox{8, 0, 4, 10}};
    EXPECT_TRUE(CheckOpaquePixels(picture, boxes, "plain"));
    picture.At(17, 8) = 0xFE336699u;  // one pixel just short of opaque, in the box's corner
    EXPECT_FALSE(CheckOpaquePixels(picture, boxes, "plain"));
    EXPECT_FALSE(CheckOpaquePixels(PixelImage(20, 10, 0xFF000000u),
                                   {PixelBox{15, 0, 10, 4}, PixelBox{}}, "past its edge"));
    EXPECT_EQ(sink.Errors().size(), 2u);
}

}  // namespace
