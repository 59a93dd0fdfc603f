// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures named ahead to the window (PictureSupply): made ready off the frame loop
// and in the atlas before the frame that first shows them.
#include <gtest/gtest.h>

#include "engine/sdl/screenshot.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/services/picture_supply.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine;

class PictureWarmupTest : public sdltest::WindowTest {
  protected:
    static sdl::SpriteAtlas& Atlas() { return Win().Drawing().Atlas(); }
    // A picture the window has not drawn yet (each test takes its own: the atlas lasts
    // as long as the suite's window).
    static const sdl::AtlasRegion& NotDrawnYet(const char* name) {
        const sdl::AtlasRegion* region = Atlas().Find(name);
        EXPECT_NE(region, nullptr) << name;
        EXPECT_FALSE(region && region->ready) << name << " was drawn before";
        return *region;
    }
};

TEST_F(PictureWarmupTest, PicturesNamedAheadAreInTheAtlasBeforeTheyAreShown) {
    Background(Color::Black());
    Shot("warmup_before");
    const sdl::AtlasRegion& promo = NotDrawnYet("interstitial_promo");
    ASSERT_NE(Eng().GetPlatform().pictures, nullptr) << "the window offers no PictureSupply";
    Eng().GetPlatform().pictures->Expect({"interstitial_promo", "no_such_picture"});
    Win().Drawing().WaitForExpected();
    EXPECT_FALSE(promo.ready) << "the atlas takes pictures in on the frame loop only";
    const size_t ready = Atlas().ReadyCount();
    Shot("warmup_taken");
    EXPECT_TRUE(promo.ready);
    EXPECT_EQ(Atlas().ReadyCount(), ready + 1);

    // Shown now, it is drawn from the atlas as it is: that frame makes no picture.
    Rect(Root(), {0, 0}, {1280, 720}, Color::White(), "interstitial_promo");
    const sdl::PixelImage shown = Shot("warmup_shown");
    EXPECT_EQ(Atlas().ReadyCount(), ready + 1);
    // Its own pixels, not the placeholder's magenta nor the background.
    const uint32_t centre = PixelAt(shown, {kCanvasWidth / 2, kCanvasHeight / 2});
    EXPECT_GT(sdltest::ColorDistance(centre, 255, 0, 255), 60);
    EXPECT_GT(sdltest::ColorDistance(centre, 0, 0, 0), 20);
}

TEST_F(PictureWarmupTest, APictureShownBeforeItIsInIsDrawnAtOnceAndTheLateCopyLetGo) {
    Background(Color::Black());
    const sdl::AtlasRegion& promo = NotDrawnYet("rewarded_promo");
    Eng().GetPlatform().pictures->Expect({"rewarded_promo"});
    // The very next frame shows it: it is made there, as any picture met first.
    Rect(Root(), {0, 0}, {800, 500}, Color::White(), "rewarded_promo");
    const sdl::PixelImage first = Shot("warmup_early");
    EXPECT_TRUE(promo.ready);
    const int x = promo.x, y = promo.y;
    const size_t ready = Atlas().ReadyCount(), pages = Atlas().PageCount();
    Win().Drawing().WaitForExpected();
    const sdl::PixelImage later = Shot("warmup_early_after");
    EXPECT_EQ(Atlas().ReadyCount(), ready);
    EXPECT_EQ(Atlas().PageCount(), pages);
    EXPECT_EQ(promo.x, x);
    EXPECT_EQ(promo.y, y);
    EXPECT_EQ(first.pixels, later.pixels);
}

// The first scene is built before its window opens, and a resize can make every picture
// again for the new scale: either way the pictures only the scene's hidden panel shows
// are made ahead. Nothing draws the panel, so only the warm-up can make its picture.
TEST_F(PictureWarmupTest, AScenesHiddenPicturesAreMadeAheadForANewWindowAndANewScale) {
    auto madeAhead = [] {
        for (int frame = 0; frame < 20; ++frame) {
            Win().Drawing().WaitForExpected();
            Win().Capture();  // a frame: it takes in what is ready
            const sdl::AtlasRegion* plate = Atlas().Find("panel_dark");
            if (plate && plate->ready) return true;
        }
        return false;
    };
    Background(Color::Black());
    Rect(Root(), {0, 0}, {600, 400}, Color::White(), "panel_dark").SetActive(false);
    Reopen(640, 360);
    NotDrawnYet("panel_dark");
    EXPECT_TRUE(madeAhead()) << "a window opened over a built scene";
    const int smallWidth = Atlas().Find("panel_dark")->w;

    SDL_SetWindowSize(Win().Window(), 1280, 720);
    for (int i = 0; i < 5 && View().pixelWidth != 1280; ++i) Win().Step(0.01);
    ASSERT_EQ(View().pixelWidth, 1280);
    const sdl::AtlasRegion* plate = Atlas().Find("panel_dark");
    ASSERT_NE(plate, nullptr);
    EXPECT_GT(plate->w, smallWidth) << "made again for the larger scale";
    EXPECT_FALSE(plate->ready) << "the pictures of the smaller scale are let go";
    EXPECT_TRUE(madeAhead()) << "the window resized to twice the scale";
    Reopen(1280, 720);  // the suite's other tests draw in a window of this size
}

}  // namespace
