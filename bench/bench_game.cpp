// SPDX-License-Identifier: GPL-3.0-or-later
// A whole six-round game between computer seats on the virtual clock, and one bot
// card choice through the computer seat component.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "gameplay/ai.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/score_card_manager.h"
#include "playing_card_sdk/card_entry.h"
#include "scenes/game_scene.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

using game::AI;
using game::GameManager;
using game::HandManager;
using game::ScoreCardManager;

namespace {

// Builds the scene and plays until the game-over card shows; the next-round button
// is pressed as soon as it is offered. Returns the simulated seconds.
double PlayOneGame(engine::MemoryLogSink& sink) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterGameScene(engine, GameSceneOptions{true});
    engine.LoadSceneNow(kGameSceneName);
    engine::Element& root = engine.SceneRoot();
    engine::Element* scoreCard = engine::FindOrReport(root, game_paths::kScoreCard);
    auto* card = scoreCard ? scoreCard->GetComponent<ScoreCardManager>() : nullptr;
    engine::Element* nextRound = engine::FindOrReport(root, game_paths::kNextRoundButton);
    engine::Element* playAgain = engine::FindOrReport(root, game_paths::kPlayAgainButton);
    if (!card || !nextRound || !playAgain) return driver.Now();
    while (!playAgain->ActiveInHierarchy() && driver.Now() < 1000) {
        if (nextRound->ActiveInHierarchy() && card->_onNextRoundButtonClickCallback)
            driver.TouchElement(*nextRound);
        driver.Advance();
    }
    sink.Clear();
    return driver.Now();
}

void BM_WholeGameOfComputerSeats(benchmark::State& state) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    uint64_t seed = 1;
    double simulated = 0;
    for (auto _ : state) {
        engine::RandomFactory::SetReproducibleSeed(seed++);
        simulated += PlayOneGame(sink);
    }
    engine::RandomFactory::ClearReproducibleSeed();
    state.counters["simulated_s_per_game"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeGameOfComputerSeats)->Unit(benchmark::kMillisecond);

// GivePlayingCard on a seat following a led suit it holds, with a trump on the
// table: the legal set, the choice with its log lines, and the scheduled give.
void BM_BotCardChoiceThroughTheSeat(benchmark::State& state) {
    engine::Engine engine;
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    engine::Element& root = engine.SceneRoot();
    engine::Element& managers = root.CreateChild("Managers");
    auto& game = managers.AddComponent<GameManager>();
    auto& hand = managers.AddComponent<HandManager>();
    engine::Element& seatElement = root.CreateChild("Seat1");
    auto& ai = seatElement.AddComponent<AI>();
    ai.mPlayerIndex = 1;
    ai.mGameManager = &game;
    rules::RoundState round;
    ai.mRound = &round;
    for (int i = 0; i < 3; ++i) hand.mPlayerAndAis.push_back(&ai);
    round.trump = CardType::Club;
    const std::pair<CardType, int> cards[] = {
        {CardType::Spade, 15},   {CardType::Spade, 14}, {CardType::Spade, 11}, {CardType::Spade, 9},
        {CardType::Heart, 13},   {CardType::Heart, 8},  {CardType::Club, 12},  {CardType::Club, 10},
        {CardType::Diamond, 14}, {CardType::Diamond, 9}};
    for (auto [suit, value] : cards)
        ai.mPlayingCards.push_back({&root.CreateChild("card"), MakeCard(suit, value)});
    round.currentTrick.cards = {{0, {CardType::Spade, 10}}, {2, {CardType::Club, 8}}};

    int given = 0;
    for (auto _ : state) {
        ai.GivePlayingCard([&given](CardEntry) { ++given; });
        // The give is 0.4 s away; drop it so the hand stays as it is.
        engine.Tweens().KillAll();
        sink.Clear();
    }
    benchmark::DoNotOptimize(given);
}
BENCHMARK(BM_BotCardChoiceThroughTheSeat)->Unit(benchmark::kNanosecond);

}  // namespace
