// SPDX-License-Identifier: GPL-3.0-or-later
// The rule layer's hot calls, with no log sink attached (as in a headless run):
// one computer-seat card choice, and one trick judgement.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gameplay/rules/bot_play.h"
#include "gameplay/rules/trick_rules.h"
#include "playing_card_sdk/card.h"

namespace {

std::vector<CardRef> Make(std::initializer_list<std::pair<CardType, int>> cards) {
    std::vector<CardRef> out;
    for (auto [suit, value] : cards) out.push_back(MakeCard(suit, value));
    return out;
}

const std::vector<CardRef> kHand = Make({{CardType::Spade, 15},
                                         {CardType::Spade, 12},
                                         {CardType::Spade, 9},
                                         {CardType::Heart, 14},
                                         {CardType::Heart, 10},
                                         {CardType::Club, 13},
                                         {CardType::Club, 11},
                                         {CardType::Club, 8},
                                         {CardType::Diamond, 12},
                                         {CardType::Diamond, 9}});

void RunChoice(benchmark::State& state, const std::vector<CardRef>& trick, CardType trump) {
    const rules::PlayedValuesBySuit played{};
    for (auto _ : state) {
        auto choice = rules::GetPlayingCards(kHand, trick, trump, 3, 1, "AI1", played);
        benchmark::DoNotOptimize(choice);
    }
}

// Leading with several suits: the longest walk (trump check, ace search, lowest card).
void BM_BotChoice_Lead(benchmark::State& state) {
    RunChoice(state, {}, CardType::Diamond);
}
BENCHMARK(BM_BotChoice_Lead);

// Following in the middle of a trick with the led suit held.
void BM_BotChoice_Follow(benchmark::State& state) {
    RunChoice(state, Make({{CardType::Club, 10}}), CardType::Heart);
}
BENCHMARK(BM_BotChoice_Follow);

// Playing last: the beat test and its fall-backs.
void BM_BotChoice_Last(benchmark::State& state) {
    RunChoice(state, Make({{CardType::Club, 10}, {CardType::Diamond, 14}}), CardType::Heart);
}
BENCHMARK(BM_BotChoice_Last);

void BM_GetWinnerIndex(benchmark::State& state) {
    const auto trick = Make({{CardType::Spade, 13}, {CardType::Spade, 14}, {CardType::Club, 9}});
    for (auto _ : state) {
        int winner = rules::GetWinnerIndex(trick, CardType::Club);
        benchmark::DoNotOptimize(winner);
    }
}
BENCHMARK(BM_GetWinnerIndex);

}  // namespace
