// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey: whole games in which random touches anywhere on the screen, touches on
// random cards and the back key come at random moments (during deals, trades, trick
// animations, panels sliding), mixed with the autopilot's plays so the games go on.
// Whatever is touched, no illegal card is played, no trade loses or doubles a card,
// and every game ends with a valid score card.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "scenes/autopilot.h"
#include "tests/scenes/human_game_observer.h"
#include "scenes/game_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace game_paths = gamescene::paths;
namespace shared_paths = sceneservices::paths;

namespace {

using gamerun::GameRun;

#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kGames = 6;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr uint64_t kGames = 6;
#else
constexpr uint64_t kGames = 20;
#endif
#else
constexpr uint64_t kGames = 20;
#endif

// Buttons that leave the game: the monkey stays off them, the rest of the screen is fair.
constexpr std::string_view kLeavingButtons[] = {shared_paths::kQuitButton, game_paths::kLobbyButton,
                                                game_paths::kPlayAgainButton};

struct MonkeyCounts {
    int pointTouches = 0;
    int cardTouches = 0;
    int backPresses = 0;
    int duringTrades = 0;  // acts while the trading panel was up
};

class Monkey {
  public:
    Monkey(GameRun& run, uint64_t seed) : run_(run), rng_(seed * 7919 + 17) {}

    // One random act, or none, for this frame.
    void Act() {
        const int roll = Roll(1000);
        const engine::Element* trading = run_.engine.SceneRoot().Find(game_paths::kTradingPanel);
        if (roll < 113 && trading && trading->ActiveSelf()) ++counts.duringTrades;
        if (roll < 60)
            TouchRandomPoint();
        else if (roll < 110)
            TouchRandomCard();
        else if (roll < 113)
            PressBack();
    }
    bool Chance(int percent) { return Roll(100) < percent; }
    MonkeyCounts counts;

  private:
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    bool OnLeavingButton(engine::Vec2 point) const {
        for (std::string_view path : kLeavingButtons) {
            const engine::Element* button = run_.engine.SceneRoot().Find(path);
            if (button && button->ActiveInHierarchy() && button->ContainsWorldPoint(point))
                return true;
        }
        return false;
    }

    void TouchRandomPoint() {
        const engine::Vec2 point{
            std::uniform_real_distribution<float>(0, engine::kCanvasWidth)(rng_),
            std::uniform_real_distribution<float>(0, engine::kCanvasHeight)(rng_)};
        if (OnLeavingButton(point)) return;
        run_.driver.TouchAt(point);
        ++counts.pointTouches;
    }
    void TouchRandomCard() {
        const std::vector<CardEntry>& deck = run_.deck->GameDeck();
        if (deck.empty()) return;
        const CardView& view =
            *deck[static_cast<std::size_t>(Roll(static_cast<int>(deck.size())))].view;
        // A touch aimed at a card lands on whatever lies over it, a leaving button too.
        if (OnLeavingButton(view.WorldCenter())) return;
        run_.driver.TouchElement(view);
        ++counts.cardTouches;
    }
    void PressBack() {
        run_.driver.PressBack();
        ++counts.backPresses;
    }

    GameRun& run_;
    std::mt19937 rng_;
};

void PlayMonkeyGame(uint64_t seed, MonkeyCounts& total) {
    GameRun run(seed, GameSceneOptions{false});
    gamerun::ProbeSink sink;
    humangame::HumanGameObserver observer(run);
    sink.probe = [&](std::string_view line) { observer.OnLine(line); };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    Autopilot pilot(run.driver);
    Monkey monkey(run, seed);

    // A game takes about four minutes of table time; an hour means it hangs.
    const double end = run.driver.Now() + 3600;
    while (!pilot.IsGameOver()) {
        ASSERT_LT(run.driver.Now(), end) << "seed " << seed << " hangs";
        run.driver.Advance();
        monkey.Act();
        if (monkey.Chance(80)) pilot.Step();
    }

    EXPECT_EQ(observer.handsStarted, 6) << "seed " << seed;
    EXPECT_EQ(observer.cardsChecked, 180) << "seed " << seed;
    EXPECT_EQ(observer.humanCardsChecked, 60) << "seed " << seed;
    humangame::ExpectFinishedScoreCard(run.engine.SceneRoot());
    for (const std::string& error : sink.errors)
        // The ads stand-in reports an interstitial that has not loaded yet; nothing else may fail.
        EXPECT_TRUE(error.starts_with("Interstitial")) << "seed " << seed << ": " << error;
    total.pointTouches += monkey.counts.pointTouches;
    total.cardTouches += monkey.counts.cardTouches;
    total.backPresses += monkey.counts.backPresses;
    total.duringTrades += monkey.counts.duringTrades;
}

TEST(HumanMonkey, RandomTouchesNeverBreakAGame) {
    MonkeyCounts total;
    int played = 0;
    for (uint64_t seed = 1; seed <= kGames; ++seed) {
        PlayMonkeyGame(seed, total);
        ++played;
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "first failing seed: " << seed;
            break;
        }
    }
    // The monkey was really there.
    EXPECT_GT(total.pointTouches, 50 * played);
    EXPECT_GT(total.cardTouches, 40 * played);
    EXPECT_GT(total.backPresses, 0);
    EXPECT_GT(total.duringTrades, 0);
    std::printf(
        "monkey: %d point touches, %d card touches, %d back presses, %d acts during trades in %d "
        "games\n",
        total.pointTouches, total.cardTouches, total.backPresses, total.duringTrades, played);
}

}  // namespace
