// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of drawing a busy table with the SDL front end on the offscreen driver, and
// of rasterising the sprite atlas at start.
//
// Without the front end (QUORVEL_FRONTEND=OFF) this program has no benchmarks.
#include <benchmark/benchmark.h>

#ifdef QUORVEL_HAS_SDL
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/window_app.h"
#include "engine/core/widgets.h"

namespace {

using namespace engine;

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
