// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One game scene on the virtual clock with computer seats only, and the helpers the
// scene tests share: the managers, the seats, and a loop that plays on, pressing the
// score card's next-round button whenever it is offered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "gameplay/ai.h"
#include "gameplay/deck_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/score_card_manager.h"
#include "scenes/game_scene.h"
#include "scenes/game_screen_reader.h"
#include "scenes/game_scene_paths.h"

namespace gamerun {

// Sets the reproducible seed before anything random is made, and clears it after.
struct SeedScope {
    explicit SeedScope(std::optional<uint64_t> seed) {
        if (seed) engine::RandomFactory::SetReproducibleSeed(*seed);
    }
    ~SeedScope() { engine::RandomFactory::ClearReproducibleSeed(); }
};

// A log sink that hands every line to a probe while the game is in the middle of the
// step that wrote it, so the probe sees the state at that exact moment.
class ProbeSink : public engine::LogSink {
  public:
    std::function<void(std::string_view)> probe;
    void Write(engine::LogLevel level, std::string_view text) override {
        // Without an ads SDK on the platform the game-over interstitial is never
        // loaded; that error line is expected, any other is a fault.
        if (level == engine::LogLevel::Error && text != "Interstitial ad is not ready yet.")
            errors.emplace_back(text);
        if (probe) probe(text);
    }
    std::vector<std::string> errors;
};

class GameRun {
  public:
    explicit GameRun(std::optional<uint64_t> seed = std::nullopt, GameSceneOptions options = {true})
        : seed_(seed), driver(engine) {
        RegisterGameScene(engine, options);
    }

    // Builds the scene; its components start in the first frame.
    void Load() {
        engine.LoadSceneNow(kGameSceneName);
        game = FindComponent<game::GameManager>(gamescene::paths::kManagers);
        hand = FindComponent<game::HandManager>(gamescene::paths::kManagers);
        deck = FindComponent<game::DeckManager>(gamescene::paths::kManagers);
        scoreCard = FindComponent<game::ScoreCardManager>(gamescene::paths::kScoreCard);
    }

    template <typename T>
    T* FindComponent(std::string_view path) {
        engine::Element* e = engine.SceneRoot().Find(path);
        return e ? e->GetComponent<T>() : nullptr;
    }

    // Offered once per round: the button shows and the action is still waiting.
    // The scene's elements as a person sees them (read again after a scene change).
    const GameScreen& Screen() {
        screen_.Refresh(engine.SceneRoot());
        return screen_.Screen();
    }

    bool NextRoundOffered() {
        engine::Element* button = Screen().nextRound.Get();
        return button && button->ActiveInHierarchy() && scoreCard &&
               scoreCard->_onNextRoundButtonClickCallback;
    }
    bool GameOverShown() {
        engine::Element* button = Screen().playAgain.Get();
        return button && button->ActiveInHierarchy();
    }

    // Plays on until `stop` holds (checked after every frame), pressing next round
    // when it is offered. False when the time limit ran out or the game stalled first.
    bool PlayUntil(const std::function<bool()>& stop, float timeLimit = 600) {
        const double end = driver.Now() + timeLimit;
        while (!stop()) {
            if (driver.Now() >= end) return false;
            if (NextRoundOffered()) driver.TouchElement(*Screen().nextRound.Get());
            driver.Advance();
            // A table that can no longer move never gets there.
            if (driver.Stalled()) return stop();
        }
        return true;
    }
    bool PlayToGameOver(float timeLimit = 600) {
        return PlayUntil([this] { return GameOverShown(); }, timeLimit);
    }

  private:
    SeedScope seed_;
    GameScreenReader screen_;

  public:
    engine::Engine engine;
    engine::HeadlessDriver driver;
    game::GameManager* game = nullptr;
    game::HandManager* hand = nullptr;
    game::DeckManager* deck = nullptr;
    game::ScoreCardManager* scoreCard = nullptr;
};

}  // namespace gamerun
