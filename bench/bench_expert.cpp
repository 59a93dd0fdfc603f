// SPDX-License-Identifier: GPL-3.0-or-later
// The expert's decisions on one thread with their default sampled deals (64 for a
// card, 256 for trump and trades), over positions taken
// from seeded expert games: every card decision that had a choice, every trump
// choice and both halves of every trade. Each benchmark times its decisions one by
// one and reports the median and the worst as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/game_simulator.h"
#include "gameplay/rules/value_cards.h"

namespace {

using Kind = sim::DecisionPoint::Kind;

struct Position {
    rules::SeatView view;
    sim::DecisionPoint point;
};

// Enough positions of each kind from seeded games between three experts.
const std::vector<Position>& Positions() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> out;
        int cards = 0;
        for (std::uint64_t deal = 1; cards < 1000; ++deal) {
            sim::GameSetup setup;
            setup.seats = {sim::SeatKind::Expert, sim::SeatKind::Expert, sim::SeatKind::Expert};
            setup.dealNumber = deal;
            setup.expert.samples = 4;  // only the positions are wanted here
            setup.expert.tradeAndTrumpSamples = 4;
            setup.probe = [&](const rules::SeatView& view, const sim::TableState& truth,
                              const sim::DecisionPoint& point) {
                if (point.kind == Kind::Card) {
                    vcards::CardList hand = truth.hands[static_cast<std::size_t>(view.seat)];
                    if (vcards::LegalPlays(hand, truth.trick, truth.trump).size < 2 ||
                        cards >= 1000)
                        return;
                    ++cards;
                }
                out.push_back({view, point});
            };
            sim::SeededDeals deals(deal);
            sim::PlayGame(setup, deals);
        }
        return out;
    }();
    return positions;
}

void Decide(const Position& p, const expert::ExpertOptions& options) {
    switch (p.point.kind) {
        case Kind::Trump:
            benchmark::DoNotOptimize(expert::DecideTrump(p.view, options).suit);
            return;
        case Kind::Take:
            benchmark::DoNotOptimize(
                expert::DecideTake(p.view, p.point.givingSeat, p.point.exchangesLeft, options)
                    .position);
            return;
        case Kind::Give:
            benchmark::DoNotOptimize(
                expert::DecideGive(p.view, p.point.givingSeat, p.point.exchangesLeft, options)
                    .card);
            return;
        case Kind::Card:
            benchmark::DoNotOptimize(expert::DecideCard(p.view, options).card);
            return;
    }
}

void TimeDecisions(benchmark::State& state, Kind kind) {
    expert::ExpertOptions options;
    options.threads = 1;
    std::vector<const Position*> chosen;
    for (const Position& p : Positions())
        if (p.point.kind == kind) chosen.push_back(&p);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (const Position* p : chosen) {
            const auto start = std::chrono::steady_clock::now();
            Decide(*p, options);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["decisions"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
}

void BM_ExpertCardDecision(benchmark::State& state) {
    TimeDecisions(state, Kind::Card);
}
void BM_ExpertTrumpDecision(benchmark::State& state) {
    TimeDecisions(state, Kind::Trump);
}
void BM_ExpertTakeDecision(benchmark::State& state) {
    TimeDecisions(state, Kind::Take);
}
void BM_ExpertGiveDecision(benchmark::State& state) {
    TimeDecisions(state, Kind::Give);
}

BENCHMARK(BM_ExpertCardDecision)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpertTrumpDecision)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpertTakeDecision)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpertGiveDecision)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
