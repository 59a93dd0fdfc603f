// SPDX-License-Identifier: GPL-3.0-or-later
// What the tree renderer puts on screen, read back from offscreen frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sprite_atlas.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine;
using sdltest::ColorDistance;

// Canvas point from an offset to the canvas centre (where the test elements hang).
Vec2 C(float x, float y) {
    return {kCanvasWidth / 2 + x, kCanvasHeight / 2 + y};
}

class RenderTest : public sdltest::WindowTest {};

TEST_F(RenderTest, PlainImageShowsItsColourAndNothingAroundIt) {
    Background(Color::Black());
    Rect(Root(), {200, 100}, {300, 200}, Color{0.2f, 0.6f, 0.9f, 1});
    auto img = Shot("plain_image");
    EXPECT_LE(ColorDistance(PixelAt(img, C(200, 100)), 51, 153, 230), 2);
    EXPECT_LE(ColorDistance(PixelAt(img, C(200 + 140, 100 - 90)), 51, 153, 230),
              2);                                                           // inside, near a corner
    EXPECT_LE(ColorDistance(PixelAt(img, C(200 + 160, 100)), 0, 0, 0), 2);  // just right of it
    EXPECT_LE(ColorDistance(PixelAt(img, C(200, 100 + 110)), 0, 0, 0), 2);  // just above it
}

TEST_F(RenderTest, SpriteIsTintedByTheImageColour) {
    Background(Color::Black());
    Rect(Root(), {-300, 0}, {140, 200}, Color{1, 0, 0, 1}, "card_front");  // white card, red tint
    Rect(Root(), {300, 0}, {140, 200}, Color::White(), "suit_big_spade");
    auto img = Shot("tinted_sprite");
    const uint32_t card = PixelAt(img, C(-300, 0));
    EXPECT_GT(sdl::Red(card), 230);
    EXPECT_LT(sdl::Green(card), 10);
    const uint32_t spade = PixelAt(img, C(300, 0));
    EXPECT_LT(sdl::Red(spade), 80);  // the black spade's body, not the background
    EXPECT_LT(ColorDistance(spade, 0, 0, 0), 80);
}

TEST_F(RenderTest, RotationAndNonUniformScaleMoveTheCorners) {
    Background(Color::Black());
    // A 400 x 100 bar turned a quarter counter-clockwise stands upright.
    Element& bar = Rect(Root(), {0, 0}, {400, 100}, Color{0, 1, 0, 1});
    bar.SetLocalEuler({0, 0, 90});
    // A 100 x 100 square stretched three times upwards.
    Element& tall = Rect(Root(), {-500, 0}, {100, 100}, Color{1, 1, 0, 1});
    tall.SetLocalScale({1, 3, 1});
    auto img = Shot("rotated_scaled");
    // Local corner (+190, +40) lands at (-40, +190) after the turn.
    EXPECT_LE(ColorDistance(PixelAt(img, C(-40, 190)), 0, 255, 0), 2);
    EXPECT_LE(ColorDistance(PixelAt(img, C(190, 40)), 0, 0, 0), 2);  // where it was before the turn
    EXPECT_LE(ColorDistance(PixelAt(img, C(-500, 140)), 255, 255, 0), 2);
    EXPECT_LE(ColorDistance(PixelAt(img, C(-500 + 60, 0)), 0, 0, 0), 2);
}

TEST_F(RenderTest, RotatedCardOfLayersKeepsItsCornerPicture) {
    Background(Color::Black());
    Element& card = Rect(Root(), {0, 0}, {140, 200}, Color::White(), "card_front");
    card.SetLocalEuler({0, 0, 30});
    card.SetLocalScale({2, 2, 1});
    Element& pip = Rect(card, {-45, 70}, {30, 30}, Color{0, 0, 1, 1});
    (void)pip;
    Element& outline = Rect(card, {0, 0}, {140, 200}, Color::White(), "card_outline_red");
    (void)outline;
    auto img = Shot("rotated_card");
    // The blue corner square sits at card-local (-45, 70), scaled by 2 and turned by 30 degrees.
    const Vec2 world = card.WorldMatrix().Apply({-45, 70});
    EXPECT_LE(ColorDistance(PixelAt(img, world), 0, 0, 255), 2);
    // The card's centre stays white under the (hollow) outline.
    EXPECT_LE(ColorDistance(PixelAt(img, card.WorldMatrix().Apply({0, 0})), 255, 255, 255), 16);
    // Near the card's right edge at mid height runs the red outline (3 units wide).
    int red = 0;
    for (float x = 64; x <= 70; x += 0.5f) {
        const uint32_t p = PixelAt(img, card.WorldMatrix().Apply({x, 0}));
        if (sdl::Red(p) > 150 && sdl::Green(p) < 100) ++red;
    }
    EXPECT_GE(red, 2);
}

TEST_F(RenderTest, FadeGroupsMultiplyDownTheTree) {
    Background(Color::Black());
    Element& half = Root().CreateChild("Half");
    half.SetSize({400, 400});
    half.SetAnchoredPosition({-300, 0});
    half.AddComponent<FadeGroup>().alpha = 0.5f;
    Rect(half, {0, 0}, {200, 200}, Color::White());
    Element& quarter = half.CreateChild("Quarter");
    quarter.SetAnchoredPosition({0, 0});
    quarter.SetSize({100, 100});
    quarter.AddComponent<FadeGroup>().alpha = 0.5f;
    Rect(quarter, {400, 0}, {100, 100}, Color::White());
    Rect(Root(), {300, 0}, {200, 200}, Color::White());
    auto img = Shot("fade_groups");
    EXPECT_LE(ColorDistance(PixelAt(img, C(-300, 0)), 128, 128, 128), 3);
    EXPECT_LE(ColorDistance(PixelAt(img, C(100, 0)), 64, 64, 64), 3);
    EXPECT_LE(ColorDistance(PixelAt(img, C(300, 0)), 255, 255, 255), 1);
}

TEST_F(RenderTest, TextProducesDarkPixelsInsideItsBoxOnly) {
    Background(Color::White());
    Label(Root(), {0, 0}, {600, 120}, "Quorvel \xE2\x99\xA0\xE2\x99\xA5", 80, Color::Black());
    auto img = Shot("text_label");
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (ColorDistance(img.At(x, y), 0, 0, 0) > 100) continue;
            const Vec2 c = View().PixelToCanvas({float(x), float(y)});
            const bool in = std::fabs(c.x - kCanvasWidth / 2) <= 300 &&
                            std::fabs(c.y - kCanvasHeight / 2) <= 60;
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, TextAlignmentPlacesTheInkAtTheChosenEdge) {
    Background(Color::White());
    Element& left = Label(Root(), {0, 200}, {800, 100}, "Left", 60, Color::Black());
    left.GetComponent<TextLabel>()->align = TextAlign::Left;
    Element& right = Label(Root(), {0, -200}, {800, 100}, "Right", 60, Color::Black());
    right.GetComponent<TextLabel>()->align = TextAlign::Right;
    auto img = Shot("text_align");
    // Dark ink in the left quarter of the upper box; in the right quarter of the lower one.
    auto darkIn = [&](float x0, float x1, float y) {
        int n = 0;
        for (float x = x0; x < x1; x += 1.5f)
            for (float dy = -30; dy <= 30; dy += 1.5f)
                if (ColorDistance(PixelAt(img, C(x, y + dy)), 0, 0, 0) < 100) ++n;
        return n;
    };
    EXPECT_GT(darkIn(-400, -250, 200), 20);
    EXPECT_EQ(darkIn(100, 400, 200), 0);
    EXPECT_GT(darkIn(250, 400, -200), 20);
    EXPECT_EQ(darkIn(-400, -100, -200), 0);
}

TEST_F(RenderTest, SliderFillFollowsItsValue) {
    Background(Color::Black());
    Element& e = Root().CreateChild("Slider");
    e.SetSize({800, 60});
    auto& slider = e.AddComponent<Slider>();
    slider.SetMaxValue(4);
    slider.SetValue(1);  // a quarter of the bar
    slider.fillColor = {0, 1, 0, 1};
    slider.backColor = {0, 0, 1, 1};
    auto img = Shot("slider");
    EXPECT_LE(ColorDistance(PixelAt(img, C(-400 + 100, 0)), 0, 255, 0), 2);
    EXPECT_LE(ColorDistance(PixelAt(img, C(-400 + 300, 0)), 0, 0, 255), 2);
    EXPECT_LE(ColorDistance(PixelAt(img, C(350, 0)), 0, 0, 255), 2);
}

TEST_F(RenderTest, InactiveAndCollapsedElementsAreNotDrawn) {
    Background(Color::Black());
    Rect(Root(), {-400, 0}, {200, 200}, Color::White()).SetActive(false);
    Element& flat = Rect(Root(), {0, 0}, {200, 200}, Color::White());
    flat.SetLocalScale({0, 1, 1});  // a card seen edge-on while it flips
    Element& parentOff = Root().CreateChild("Off");
    parentOff.SetActive(false);
    Rect(parentOff, {400, 0}, {200, 200}, Color::White());
    auto img = Shot("inactive_collapsed");
    for (float x : {-400.f, 0.f, 400.f})
        EXPECT_LE(ColorDistance(PixelAt(img, C(x, 0)), 0, 0, 0), 2) << x;
}

TEST_F(RenderTest, LaterSiblingIsDrawnOnTop) {
    Background(Color::Black());
    Rect(Root(), {0, 0}, {300, 300}, Color{1, 0, 0, 1});
    Element& blue = Rect(Root(), {100, 0}, {300, 300}, Color{0, 0, 1, 1});
    auto img = Shot("draw_order");
    EXPECT_LE(ColorDistance(PixelAt(img, C(50, 0)), 0, 0, 255), 2);
    blue.SetSiblingIndex(1);  // behind the red one now (the background stays first)
    img = Shot("draw_order_swapped");
    EXPECT_LE(ColorDistance(PixelAt(img, C(50, 0)), 255, 0, 0), 2);
}

TEST_F(RenderTest, PersistentRootIsDrawnOverTheScene) {
    Background(Color::Black());
    Rect(Root(), {0, 0}, {300, 300}, Color{1, 0, 0, 1});
    Element& overlay = Rect(Eng().PersistentRoot(), {0, 0}, {100, 100}, Color{0, 1, 0, 1});
    auto img = Shot("persistent_root");
    Eng().Destroy(overlay);
    Eng().Frame(0);
    EXPECT_LE(ColorDistance(PixelAt(img, C(0, 0)), 0, 255, 0), 2);
}

TEST_F(RenderTest, UnknownSpriteIsAMagentaPlaceholderReportedOnce) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    Background(Color::Black());
    Rect(Root(), {0, 0}, {200, 200}, Color::White(), "no_such_picture");
    auto img = Shot("placeholder");
    Win().Capture();
    EXPECT_LE(ColorDistance(PixelAt(img, C(0, 0)), 255, 0, 255), 2);
    EXPECT_EQ(sink.Errors().size(), 1u);
    EXPECT_TRUE(sink.Contains("Sprite no_such_picture has no picture; drawn as a placeholder"));
}

TEST_F(RenderTest, PictureIsRasterisedWhenFirstDrawnAndShowsInThatFrame) {
    auto& atlas = Win().Drawing().Atlas();
    const sdl::AtlasRegion* promo = atlas.Find("interstitial_promo");
    ASSERT_NE(promo, nullptr);
    ASSERT_FALSE(promo->ready);  // no other test draws it
    const size_t readyBefore = atlas.ReadyCount();
    Background(Color::Black());
    Rect(Root(), {0, 0}, {1280, 720}, Color::White(), "interstitial_promo");
    auto img = Shot("first_use");
    ASSERT_NE(atlas.Find("interstitial_promo"), nullptr) << "interstitial_promo";
    EXPECT_TRUE(atlas.Find("interstitial_promo")->ready);
    EXPECT_EQ(atlas.ReadyCount(), readyBefore + 1);
    // Its dark blue background, not the black behind it, in the very first frame.
    const uint32_t p = PixelAt(img, C(-500, 250));
    EXPECT_GT(sdl::Blue(p), 30);
    EXPECT_GT(sdl::Blue(p), sdl::Red(p));
}

// In both ways of drawing: a quad cut to its pieces (changes only) must not spill past
// the canvas either.
class LetterboxTest : public RenderTest, public ::testing::WithParamInterface<sdl::RedrawMode> {};
INSTANTIATE_TEST_SUITE_P(BothRedrawModes, LetterboxTest,
                         ::testing::Values(sdl::RedrawMode::Whole, sdl::RedrawMode::ChangesOnly));

TEST_P(LetterboxTest, NothingIsDrawnOnTheLetterboxBars) {
    Reopen(1000, 400, GetParam());  // wider than the canvas: bars left and right
    Background(Color::White());
    Rect(Root(), {-1500, 0}, {1000, 200}, Color{1, 0, 0, 1});  // far past the left edge
    auto img = Shot("letterbox_sides");
    const auto& v = View();
    EXPECT_NEAR(v.scale, 400.f / 1080.f, 1e-4);
    EXPECT_GT(v.offsetX, 100);
    EXPECT_EQ(v.offsetY, 0);
    EXPECT_LE(ColorDistance(img.At(5, 200), 0, 0, 0), 0);
    EXPECT_LE(ColorDistance(img.At(int(v.offsetX) - 2, 200), 0, 0, 0), 0);
    EXPECT_LE(ColorDistance(img.At(995, 200), 0, 0, 0), 0);
    EXPECT_LE(ColorDistance(img.At(500, 200), 255, 255, 255), 0);
    EXPECT_LE(ColorDistance(img.At(int(v.offsetX) + 2, 200), 255, 255, 255), 0);

    Reopen(600, 800, GetParam());  // taller: bars above and below
    Background(Color::White());
    img = Shot("letterbox_top_bottom");
    EXPECT_GT(View().offsetY, 200);
    EXPECT_LE(ColorDistance(img.At(300, 5), 0, 0, 0), 0);
    EXPECT_LE(ColorDistance(img.At(300, 795), 0, 0, 0), 0);
    EXPECT_LE(ColorDistance(img.At(300, 400), 255, 255, 255), 0);
    // Partly past the top and bottom edges: only its part on the canvas is drawn.
    Rect(Root(), {0, 0}, {200, 1400}, Color{1, 0, 0, 1});
    img = Shot(GetParam() == sdl::RedrawMode::Whole ? "letterbox_spill" : "letterbox_spill_cut");
    EXPECT_LE(ColorDistance(img.At(300, 5), 0, 0, 0), 0);
    EXPECT_LE(ColorDistance(img.At(300, 795), 0, 0, 0), 0);
    EXPECT_LE(ColorDistance(img.At(300, 400), 255, 0, 0), 0);
    Reopen(1280, 720);
}

TEST_F(RenderTest, TheBarsTakeTheColourTheSceneAsksFor) {
    Reopen(1000, 400);
    Background(Color::White());
    Eng().GetPlatform().letterboxColor = Color{17 / 255.0f, 80 / 255.0f, 43 / 255.0f, 1};
    auto img = Shot("letterbox_felt");
    EXPECT_LE(ColorDistance(img.At(5, 200), 17, 80, 43), 2);
    EXPECT_LE(ColorDistance(img.At(995, 200), 17, 80, 43), 2);
    EXPECT_LE(ColorDistance(img.At(500, 200), 255, 255, 255), 0);
    Eng().GetPlatform().letterboxColor = Color{0, 0, 0, 1};
    Reopen(1280, 720);
}

// Which frames draw only their changes is the window's option, on any renderer, and
// QUORVEL_PARTIAL_REDRAW has the last word.
TEST_F(RenderTest, DrawingChangesOnlyIsAnOptionTheEnvironmentOverrides) {
    const char* was = std::getenv("QUORVEL_PARTIAL_REDRAW");
    const std::string kept = was ? was : "";
    unsetenv("QUORVEL_PARTIAL_REDRAW");
    Reopen(1280, 720, sdl::RedrawMode::ChangesOnly);
    EXPECT_TRUE(Win().Drawing().DrawsChangesOnly());
    Background(Color{0.1f, 0.3f, 0.2f, 1});
    Element& star = Rect(Root(), {-300, 0}, {60, 60}, Color::White(), "star");
    Eng().Frame(0);
    Win().Capture();
    star.SetAnchoredPosition({-280, 10});
    Eng().Frame(0);
    ASSERT_TRUE(Win().Drawing().Draw(*Root().Parent()));
    const sdl::FrameStats& stats = Win().Drawing().Stats();
    EXPECT_FALSE(stats.whole);
    EXPECT_LT(stats.area, 1280LL * 720 / 50) << "the star's old and new places only";

    Reopen(1280, 720, sdl::RedrawMode::Whole);
    EXPECT_FALSE(Win().Drawing().DrawsChangesOnly());
    setenv("QUORVEL_PARTIAL_REDRAW", "0", 1);
    Reopen(1280, 720, sdl::RedrawMode::ChangesOnly);
    EXPECT_FALSE(Win().Drawing().DrawsChangesOnly());
    setenv("QUORVEL_PARTIAL_REDRAW", "1", 1);
    Reopen(1280, 720, sdl::RedrawMode::Whole);
    EXPECT_TRUE(Win().Drawing().DrawsChangesOnly());

    if (was)
        setenv("QUORVEL_PARTIAL_REDRAW", kept.c_str(), 1);
    else
        unsetenv("QUORVEL_PARTIAL_REDRAW");
    Reopen(1280, 720);
}

// The turn indicator's shine turns for as long as a person thinks; it is round, so
// turning it must change nothing on screen and draw nothing after its first frame.
TEST_F(RenderTest, ATurningRoundPictureDrawsNothingAfterItsFirstFrame) {
    Reopen(1280, 720, sdl::RedrawMode::ChangesOnly);
    Background(Color{0.1f, 0.3f, 0.2f, 1});
    Element& shine = Rect(Root(), {-300, 0}, {210, 210}, Color::White(), "turn_shine");
    Element& star = Rect(Root(), {300, 0}, {80, 80}, Color::White(), "star");
    Eng().Frame(0);
    Win().Capture();
    for (float degrees : {7.0f, 33.5f, 90.0f, 161.25f, 300.0f}) {
        shine.SetLocalEuler({0, 0, degrees});
        Eng().Frame(0);
        EXPECT_FALSE(Win().Drawing().Draw(*Root().Parent())) << "shine turned to " << degrees;
        EXPECT_EQ(Win().Drawing().Stats().area, 0) << "shine turned to " << degrees;
    }
    // A picture that shows its angle is drawn again when it turns.
    star.SetLocalEuler({0, 0, 20});
    Eng().Frame(0);
    ASSERT_TRUE(Win().Drawing().Draw(*Root().Parent()));
    EXPECT_GT(Win().Drawing().Stats().area, 0);
    Reopen(1280, 720);
}

TEST_F(RenderTest, ScreenshotFileHoldsTheCapturedPixels) {
    Background(Color{0.1f, 0.5f, 0.2f, 1});
    Rect(Root(), {0, 0}, {300, 300}, Color::White(), "suit_big_heart");
    const std::string path = sdltest::ScreenshotDir() + "/roundtrip.png";
    ASSERT_TRUE(Win().SaveScreenshot(path));
    const auto captured = Win().Capture();
    const auto read = sdl::ReadPng(path);
    ASSERT_EQ(read.width, captured.width);
    ASSERT_EQ(read.height, captured.height);
    EXPECT_TRUE(read.pixels == captured.pixels);
    EXPECT_FALSE(sdl::WritePng(captured, "/nonexistent-dir/x.png"));
}

}  // namespace
