// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of drawing a busy table with the SDL front end on the offscreen driver, and
// of rasterising the sprite atlas at start.
//
// Without the front end (QUORVEL_FRONTEND=OFF) this program has no benchmarks.
#include <benchmark/benchmark.h>

#ifdef QUORVEL_HAS_SDL
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/cold_caches.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/window_app.h"
#include "engine/core/widgets.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"

namespace {

using namespace engine;

// Opens the window hidden and without vsync at 1280 x 720; false (the benchmark
// skipped) when there is none.
bool OpenHidden(sdl::WindowApp& window, benchmark::State& state) {
    sdl::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    if (window.Open(options)) return true;
    state.SkipWithError("no window");
    return false;
}

// Reads a pixel back, so that the rasteriser's work on the frame is in the time.
void WaitForFrame(sdl::WindowApp& window) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(window.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// Forty cards of six layers, each turned a little, and twenty labels over them.
void BuildBusyTable(Element& root) {
    Element& felt = root.CreateChild("Felt");
    felt.SetAnchors({0, 0}, {1, 1});
    felt.SetSizeDelta({0, 0});
    felt.AddComponent<Image>(SpriteAsset{"table_felt"});
    const char* suits[] = {"spade", "heart", "club", "diamond"};
    for (int i = 0; i < 40; ++i) {
        Element& card = root.CreateChild("Card");
        card.SetSize({140, 200});
        card.SetAnchoredPosition({-800.f + (i % 10) * 170.f, -330.f + (i / 10) * 220.f});
        card.SetLocalEuler({0, 0, float(i % 7) * 5.f - 15.f});
        const std::string suit = suits[i % 4];
        for (const std::string& sprite :
             {std::string("card_shadow_overall"), std::string("card_front"), "suit_small_" + suit,
              "suit_big_" + suit,
              std::string(i % 4 == 1 || i % 4 == 3 ? "card_outline_red" : "card_outline_black")}) {
            Element& layer = card.CreateChild(sprite);
            layer.SetSize(sprite == "suit_small_" + suit ? Vec2{28, 28} : Vec2{140, 200});
            layer.AddComponent<Image>(SpriteAsset{sprite});
        }
        Element& value = card.CreateChild("Value");
        value.SetSize({44, 44});
        value.SetAnchoredPosition({-48, 72});
        value.AddComponent<TextLabel>(std::to_string(2 + i % 9), 38, Color::Black()).bold = true;
    }
}

void BM_DrawBusyTable(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // an X server, when one is set, is kept
    Engine engine;
    BuildBusyTable(engine.SceneRoot());
    sdl::WindowApp window(engine);
    sdl::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.renderDriver = state.range(0) ? "software" : "";
    if (!window.Open(options)) {
        state.SkipWithError("no window");
        return;
    }
    state.SetLabel(window.RendererName());
    // range(1): one card moves each frame (only its path is drawn again where the
    // renderer allows), else the whole table is drawn each time.
    const bool oneMoves = state.range(1) != 0;
    Element& moving = *engine.SceneRoot().GetChild(engine.SceneRoot().ChildCount() - 1);
    float x = 0;
    window.Drawing().Draw(*engine.SceneRoot().Parent());
    for (auto _ : state) {
        if (oneMoves) {
            x = x > 200 ? 0 : x + 3;
            moving.SetAnchoredPosition({x, 0});
            engine.Frame(0);
        } else {
            window.Drawing().Invalidate();
        }
        window.Drawing().Draw(*engine.SceneRoot().Parent());
        SDL_RenderFlush(window.Renderer());
    }
    state.counters["geometry_calls"] = window.Drawing().Stats().geometryCalls;
    state.counters["quads"] = window.Drawing().Stats().quads;
    state.counters["pixels_drawn"] = double(window.Drawing().Stats().pixels);
}
BENCHMARK(BM_DrawBusyTable)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// A panel fading in over the busy table at 1920 x 1080 under a dark overlay that covers
// the window, as the score card, trump and trading panels open: each frame the
// overlay darkens and the panel comes up. range(0): 1 draws only what changed (where
// the renderer allows: the table then comes from the layer cache), 0 draws every frame
// whole. Each frame is waited for (a pixel read back), so that the rasteriser's work is
// in the time; process CPU, as the window's measurements count it.
void BM_FadeOverBusyTable(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    BuildBusyTable(engine.SceneRoot());
    Element& overlay = engine.SceneRoot().CreateChild("DarkOverlay");
    overlay.SetAnchors({0, 0}, {1, 1});
    overlay.SetSizeDelta({0, 0});
    Image& dark = overlay.AddComponent<Image>(SpriteAsset{}, Color{0, 0, 0, 0.05f});
    Element& panel = engine.SceneRoot().CreateChild("Panel");
    panel.SetSize({900, 600});
    FadeGroup& fade = panel.AddComponent<FadeGroup>();
    panel.AddComponent<Image>(SpriteAsset{"panel"});
    Element& title = panel.CreateChild("Title");
    title.SetSize({600, 80});
    title.SetAnchoredPosition({0, 220});
    title.AddComponent<TextLabel>("Choose Trump", 56, Color::Black());
    sdl::WindowApp window(engine);
    sdl::WindowOptions options;
    options.width = 1920;
    options.height = 1080;
    options.hidden = true;
    options.vsync = false;
    options.redraw = state.range(0) ? sdl::RedrawMode::Auto : sdl::RedrawMode::Whole;
    if (!window.Open(options)) {
        state.SkipWithError("no window");
        return;
    }
    state.SetLabel(window.RendererName() +
                   (window.Drawing().DrawsChangesOnly() ? ", changes only" : ", whole frames"));
    sdl::TreeRenderer& drawing = window.Drawing();
    drawing.Draw(*engine.SceneRoot().Parent());
    // The table stands still for a few frames before the fade, as it does in the game.
    for (int i = 0; i < 4; ++i) {
        engine.Frame(0);
        drawing.Draw(*engine.SceneRoot().Parent());
    }
    int frame = 0;
    long long cached = 0;
    for (auto _ : state) {
        const float t = float(frame++ % 30) / 30.f;
        dark.color.a = 0.05f + 0.6f * t;
        fade.alpha = t;
        panel.SetAnchoredPosition({0, -40 * (1 - t)});
        engine.Frame(0);
        drawing.Draw(*engine.SceneRoot().Parent());
        WaitForFrame(window);
        cached += drawing.Stats().cached > 0;
    }
    state.counters["whole_frames"] = drawing.Stats().whole;
    state.counters["pixels_drawn"] = double(drawing.Stats().pixels);
    state.counters["cache_repaint"] = double(drawing.Stats().cacheRepaint);
    state.counters["frames_from_cache"] = double(cached) / double(std::max(frame, 1));
}
BENCHMARK(BM_FadeOverBusyTable)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A computer player's hand closing up after a play, as on the table at 1280 x 720: ten
// backs over their shadows, fanned round a point below them, each turned a little
// further every frame; only the hand's pixels change. Each frame is waited for.
void BM_FannedHandClosesUp(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    Element& felt = engine.SceneRoot().CreateChild("Felt");
    felt.SetAnchors({0, 0}, {1, 1});
    felt.SetSizeDelta({0, 0});
    felt.AddComponent<Image>(SpriteAsset{"table_felt"});
    Element& pivot = engine.SceneRoot().CreateChild("Hand");
    pivot.SetAnchoredPosition({-600, -150});
    pivot.SetLocalEuler({0, 0, -90});
    constexpr int kCards = 10;
    std::vector<Element*> cards;
    for (int i = 0; i < kCards; ++i) {
        Element& card = pivot.CreateChild("Card");
        card.SetSize({140, 200});
        card.SetPivot({0.5f, -1.5f});
        Element& shadow = card.CreateChild("OverallShadow");
        shadow.SetSize({152, 212});
        shadow.AddComponent<Image>(SpriteAsset{"card_shadow_overall"});
        Element& back = card.CreateChild("BackPicture");
        back.SetSize({130, 190});
        back.AddComponent<Image>(SpriteAsset{"card_back"});
        cards.push_back(&card);
    }
    sdl::WindowApp window(engine);
    if (!OpenHidden(window, state)) return;
    state.SetLabel(window.RendererName());
    sdl::TreeRenderer& drawing = window.Drawing();
    drawing.Draw(*engine.SceneRoot().Parent());
    // range(0) 1: the caches are gone over between frames, as in a game.
    ColdCaches caches(state.range(0) != 0);
    int frame = 0;
    for (auto _ : state) {
        caches.Flush(state);
        // From 4.5 degrees apart to 3.5 in about 18 frames, then over again, never at
        // the same angles twice (as in a game, where no picture comes back to a place).
        const float spread = 4.5f - std::fmod(float(frame++) * 0.0557f, 1.f);
        for (int i = 0; i < kCards; ++i)
            cards[size_t(i)]->SetLocalEuler({0, 0, (float(i) - (kCards - 1) / 2.f) * -spread});
        engine.Frame(0);
        drawing.Draw(*engine.SceneRoot().Parent());
        WaitForFrame(window);
    }
    state.counters["pixels_drawn"] = double(drawing.Stats().pixels);
    state.counters["area"] = double(drawing.Stats().area);
    state.counters["hidden"] = double(drawing.Stats().hidden);
    state.counters["pieces"] = double(drawing.Stats().drawnQuads);
}
BENCHMARK(BM_FannedHandClosesUp)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A frame's fixed work on the game's table: the tree listed and compared with the frame
// on screen, here with nothing changed (nothing is drawn), mid-round with the person's
// hand played by the autopilot, at 1280 x 720; with warm caches, and with cold ones.
void BM_ListGameTableUnchanged(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RandomFactory::SetReproducibleSeed(3);
    MemoryLogSink log;
    ScopedLogSink scoped(&log);
    Engine engine;
    HeadlessDriver driver(engine);
    GameSceneOptions scene;
    scene.reviewHumanDecisions = false;
    RegisterGameScene(engine, scene);
    sdl::WindowApp window(engine);
    if (!OpenHidden(window, state)) return;
    engine.LoadSceneNow(kGameSceneName);
    driver.Step(0);
    // Three of the person's cards into the first round: hands of seven cards or so.
    Autopilot pilot(driver);
    int played = 0;
    driver.RunUntil(
        [&] {
            return pilot.IsGameOver() ||
                   (pilot.Step() == Autopilot::Action::PlayedCard && ++played == 3);
        },
        600);
    driver.RunFor(1);
    sdl::TreeRenderer& drawing = window.Drawing();
    Element& canvas = *engine.SceneRoot().Parent();
    drawing.Draw(canvas);
    // range(0) 1: the caches are gone over between frames, as the window's pixels, the
    // pictures and the X server's copy go over them between two frames of a game.
    ColdCaches caches(state.range(0) != 0);
    for (auto _ : state) {
        caches.Flush(state);
        benchmark::DoNotOptimize(drawing.Draw(canvas));
    }
    state.counters["quads"] = drawing.Stats().quads;
    state.counters["texts"] = drawing.Stats().texts;
    RandomFactory::ClearReproducibleSeed();
}
BENCHMARK(BM_ListGameTableUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildAtlas(benchmark::State& state) {
    const std::string dir = sdl::FindAssetDir() + "/sprites";
    for (auto _ : state) {
        sdl::SpriteAtlas atlas;
        atlas.Build(dir, float(state.range(0)) / 100.f, 4096);
        benchmark::DoNotOptimize(atlas.SpriteCount());
    }
}
BENCHMARK(BM_BuildAtlas)->Arg(67)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
