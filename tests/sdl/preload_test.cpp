// Pictures rasterised ahead of the window: which ones, and that only fitting ones are used.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/sprite_preload.h"
#include "engine/ui/widgets.h"

namespace {

using namespace engine;
using namespace engine::sdl;

Element& Picture(Element& parent, const std::string& sprite) {
    Element& e = parent.CreateChild(sprite);
    e.AddComponent<Image>(SpriteAsset{sprite});
    return e;
}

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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SpritePreload preload;
        preload.Start(*engine.SceneRoot().Parent(), FindAssetDir(), 0.5f);
        SpriteAtlas atlas;
        atlas.Layout(FindAssetDir() + "/sprites", 0.5f, 4096);
        ASSERT_TRUE(atlas.Upload(renderer));
        std::vector<RasterJob> pictures = preload.TakePictures();
        EXPECT_EQ(atlas.Adopt(pictures), 2);
        EXPECT_TRUE(atlas.Find("card_front")->ready);
        EXPECT_EQ(preload.TakeIcon().width, 64);

        SpritePreload other;  // made for a window of another scale: of no use
        other.Start(*engine.SceneRoot().Parent(), FindAssetDir(), 0.75f);
        SpriteAtlas atlas2;
        atlas2.Layout(FindAssetDir() + "/sprites", 0.5f, 4096);
        ASSERT_TRUE(atlas2.Upload(renderer));
        std::vector<RasterJob> wrong = other.TakePictures();
        EXPECT_EQ(atlas2.Adopt(wrong), 0);
        EXPECT_EQ(atlas2.ReadyCount(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
