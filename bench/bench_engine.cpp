// SPDX-License-Identifier: GPL-3.0-or-later
// Engine hot paths: tween updates and world transforms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"

namespace {

// One frame of 1,000 running position tweens.
void BM_UpdateThousandTweens(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Element*> cards;
    for (int i = 0; i < 1000; ++i) cards.push_back(&engine.SceneRoot().CreateChild("card"));
    auto restart = [&] {
        for (size_t i = 0; i < cards.size(); ++i)
            engine.Tweens().AnchorPos(*cards[i], {float(i % 40), float(i / 40)}, 1e9f);
    };
    restart();
    for (auto _ : state) engine.Tweens().Update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateThousandTweens)->Unit(benchmark::kMicrosecond);

// Moving the root of a 500-element tree and reading every world transform again.
void BM_WorldTransformsAfterRootMove(benchmark::State& state) {
    engine::Engine engine;
    engine::Element& root = engine.SceneRoot().CreateChild("root");
    std::vector<engine::Element*> all{&root};
    // 20 holders of 24 cards, each card with a child: 1 + 20 * (1 + 24) = 501 elements.
    for (int h = 0; h < 20; ++h) {
        engine::Element& holder = root.CreateChild("holder");
        holder.SetLocalEuler({0, 0, float(h * 7)});
        all.push_back(&holder);
        for (int c = 0; c < 12; ++c) {
            engine::Element& card = holder.CreateChild("card");
            card.SetAnchoredPosition({float(c * 10), 0});
            all.push_back(&card);
            all.push_back(&card.CreateChild("front"));
        }
    }
    float x = 0;
    for (auto _ : state) {
        root.SetAnchoredPosition({x += 1, 0});
        float sum = 0;
        for (engine::Element* e : all) sum += e->WorldMatrix().tx;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["elements"] = static_cast<double>(all.size());
}
BENCHMARK(BM_WorldTransformsAfterRootMove)->Unit(benchmark::kMicrosecond);

}  // namespace
