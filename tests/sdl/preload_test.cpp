// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures rasterised ahead of the window: which ones, and that only fitting ones are used.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/sprite_preload.h"
#include "engine/sdl/text_cache.h"
#include "engine/core/widgets.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine;
using namespace engine::sdl;

// Returns the new element, so a call can nest a picture under it or chain a setter onto it.
Element& Picture(Element& parent, const std::string& sprite) {
    Element& e = parent.CreateChild(sprite);
    e.AddComponent<Image>(SpriteAsset{sprite});
    return e;
}

// The result is compared as an ordered list: "tick" comes first because it is the first child, and
// its second use under "panel" adds nothing. "lock" is inactive itself, "logo" only through its
// parent, and "star" has an x scale of 0, so none of the three is expected.
TEST(SpritePreload, CollectsWhatIsDrawnOnceEach) {
    Engine engine;
    Element& root = engine.SceneRoot();
    Picture(root, "tick");
    Picture(Picture(root, "panel"), "tick");  // again, nested
    Picture(root, "lock").SetActive(false);
    Picture(root, "star").SetLocalScale({0, 1, 1});
    Element& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);
    Picture(hidden, "logo");
    root.CreateChild("Plain").AddComponent<Image>();  // a plain rectangle needs no picture
    EXPECT_EQ(SpritePreload::SpritesIn(*root.Parent()),
              (std::vector<std::string>{"tick", "panel"}));
}

TEST(SpritePreload, PicturesMadeAheadAreTakenWhenTheScaleMatches) {
    Engine engine;
    Picture(engine.SceneRoot(), "tick");
    Picture(engine.SceneRoot(), "card_front");
    sdltest::SoftwareTarget target;
    SDL_Renderer* renderer = target.renderer;
    ASSERT_NE(renderer, nullptr);
    {
        SpritePreload preload;
        // The scale given here has to equal the one given to Layout below, 0.5 in both, or Adopt
        // takes nothing.
        preload.Start(*engine.SceneRoot().Parent(), FindAssetDir(), 0.5f);
        SpriteAtlas atlas;
        atlas.Layout(FindAssetDir() + "/sprites", 0.5f, 4096);
        ASSERT_TRUE(atlas.Upload(renderer));
        std::vector<RasterJob> pictures = preload.TakePictures();
        // Both sprites of the scene are counted, so neither was dropped on the way from the
        // preload to the atlas.
        EXPECT_EQ(atlas.Adopt(pictures), 2);
        ASSERT_NE(atlas.Find("card_front"), nullptr) << "card_front";
        EXPECT_TRUE(atlas.Find("card_front")->ready);
        EXPECT_EQ(preload.TakeIcon().width, 64);

        SpritePreload other;  // made for a window of another scale: of no use
        // Same scene and same assets, so the scale of 0.75 against the atlas's 0.5 is the one
        // difference that can make Adopt refuse.
        other.Start(*engine.SceneRoot().Parent(), FindAssetDir(), 0.75f);
        SpriteAtlas atlas2;
        atlas2.Layout(FindAssetDir() + "/sprites", 0.5f, 4096);
        ASSERT_TRUE(atlas2.Upload(renderer));
        std::vector<RasterJob> wrong = other.TakePictures();
        EXPECT_EQ(atlas2.Adopt(wrong), 0);
        EXPECT_EQ(atlas2.ReadyCount(), 0u);
    }
}

TEST(SpritePreload, FontsOfTheTextsDrawnAreOpenedAheadAndTakenByTheTextCache) {
    Engine engine;
    Element& root = engine.SceneRoot();
    root.CreateChild("Title").AddComponent<TextLabel>("Quorvel", 40.f).bold = true;
    root.CreateChild("Name").AddComponent<TextLabel>("Player", 32.f);
    root.CreateChild("Again").AddComponent<TextLabel>("Same size", 32.f);
    Element& half = root.CreateChild("Half");  // drawn at half size: half the pixels
    half.SetLocalScale({0.5f, 0.5f, 1});
    half.AddComponent<TextLabel>("Small", 32.f);
    Element& off = root.CreateChild("Off");
    off.SetActive(false);
    off.AddComponent<TextLabel>("Not drawn", 90.f);
    root.CreateChild("Field").AddComponent<InputField>().fontSize = 30;
    // Font size times element scale times window scale, in the order met: 40 x 0.5 = 20 in bold,
    // 32 x 0.5 = 16, 32 x 0.5 x 0.5 = 8, and 30 x 0.5 = 15 for the input field. The second 32
    // merges with the first, and the inactive 90 is left out.
    const std::vector<FontSize> expected{{20, true}, {16, false}, {8, false}, {15, false}};
    EXPECT_EQ(SpritePreload::FontSizesIn(*root.Parent(), 0.5f), expected);

    sdltest::SoftwareTarget target;
    SDL_Renderer* renderer = target.renderer;
    ASSERT_NE(renderer, nullptr);
    {
        // The preload and the text cache live in this inner block so that both are destroyed
        // before the TTF_WasInit check after it.
        SpritePreload preload;
        preload.Start(*root.Parent(), FindAssetDir(), 0.5f);
        preload.TakePictures();
        TextCache texts;
        ASSERT_TRUE(texts.Open(renderer));
        texts.AdoptFonts(preload.TakeFonts());
        EXPECT_EQ(texts.FontCount(), 4u);
        TextKey key;
        key.text = "Player";
        // The size in pixels, not the label's 32: it matches the {16, false} entry, so Get can
        // draw without opening a fifth font.
        key.pixelSize = 16;
        const TextTexture* t = texts.Get(key);
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->width, 0);
        EXPECT_EQ(texts.FontCount(), 4u);  // drawn with the adopted font
        EXPECT_TRUE(preload.TakeFonts().fonts.empty());  // handed over once
    }
    // Every TTF_Init reference was given back with the cache.
    EXPECT_EQ(TTF_WasInit(), 0);
}

}  // namespace
