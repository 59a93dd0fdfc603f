// SPDX-License-Identifier: GPL-3.0-or-later
// The card toolkit on the virtual clock: how long the host takes to simulate the
// animations the game plays every round.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/cards_animation.h"
#include "playing_card_sdk/demo/card_demo_scene.h"
#include "playing_card_sdk/demo/playing_card_demo_manager.h"

namespace {

// Loading the demo scene (52 views built, shuffled in data) and playing it to the
// end of the green tint, 7.35 s of virtual time.
void BM_DemoSceneToTheTint(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        engine::HeadlessDriver driver(engine);
        RegisterCardDemoScene(engine);
        engine.LoadSceneNow(kCardDemoSceneName);
        driver.RunFor(7.4f);
        benchmark::DoNotOptimize(engine.GetTime().frameCount);
    }
}
BENCHMARK(BM_DemoSceneToTheTint)->Unit(benchmark::kMicrosecond);

// One round's riffle of the game's 30 cards (4.3 s of virtual time), by event
// jumps or at 60 frames a second.
void BM_Shuffle30Sideways(benchmark::State& state) {
    engine::Engine engine;
    const auto mode = state.range(0) ? engine::HeadlessDriver::Mode::FixedStep
                                     : engine::HeadlessDriver::Mode::EventJump;
    engine::HeadlessDriver driver(engine, mode);
    RegisterCardDemoScene(engine);
    engine.LoadSceneNow(kCardDemoSceneName);
    driver.RunFor(7.4f);
    engine::Element* toolkitElement = engine::FindOrReport(engine.SceneRoot(), "CardToolkit");
    if (!toolkitElement) {
        state.SkipWithError("the demo scene has no card toolkit");
        return;
    }
    engine::Element& toolkit = *toolkitElement;
    auto& animation = *toolkit.GetComponent<CardsAnimation>();
    const auto& views = toolkit.GetComponent<PlayingCardDemoManager>()->Views();
    const std::vector<CardView*> deck(views.begin(), views.begin() + 30);
    for (auto _ : state) {
        bool ended = false;
        animation.ShuffleDeckAnim(deck, true, [&] { ended = true; });
        driver.RunUntil([&] { return ended; }, 10);
    }
}
BENCHMARK(BM_Shuffle30Sideways)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
