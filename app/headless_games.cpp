// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless_games.h"

#include <array>
#include <memory>

#include "app/data_store_gate.h"
#include "app/quit_signals.h"
#include "app/translations.h"
#include "common/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/random.h"
#include "engine/services/platform_services.h"
#include "engine/store/prefs_store.h"
#include "gameplay/game_start_request.h"
#include "gameplay/saved_game.h"
#include "gameplay/game_result.h"
#include "gameplay/round_rotation.h"
#include "gameplay/score_card_manager.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"
#include "scenes/score_card_reading.h"

namespace app {

namespace {

constexpr int kSeats = rules::kSeatCount;
// A game takes about four minutes of table time; far more means it is stuck.
constexpr float kGameTimeLimit = 3600;
constexpr std::array<const char*, kSeats> kSeatNames{"You", "Seat 1", "Seat 2"};

struct SeatTally {
    int score = 0;      // tricks taken
    int target = 0;     // tricks the seat had to take
    int roundsMet = 0;  // rounds with at least the target
    int rounds = 0;
};

struct Tally {
    std::array<SeatTally, kSeats> seats{};
    int wins = 0, losses = 0, draws = 0;

    void Add(const ScoreCardReading& card, const rules::GameResult& result) {
        for (std::size_t r = 0; r < card.rounds.size(); ++r) {
            const rules::RoundRoles roles = rules::GetRoundRoles(static_cast<int>(r));
            for (std::size_t s = 0; s < kSeats; ++s) {
                SeatTally& t = seats[s];
                t.score += card.rounds[r][s];
                t.target += roles.targets[s];
                t.roundsMet += card.rounds[r][s] >= roles.targets[s] ? 1 : 0;
                ++t.rounds;
            }
        }
        if (result.isWin)
            ++wins;
        else if (result.isDraw)
            ++draws;
        else
            ++losses;
    }
};

void WriteScores(std::ostream& out, const Tally& tally) {
    for (std::size_t s = 0; s < kSeats; ++s)
        out << (s ? ", " : "") << kSeatNames[s] << ' ' << tally.seats[s].score;
}

void WriteTargets(std::ostream& out, const Tally& tally) {
    out << "  tricks against targets:";
    for (std::size_t s = 0; s < kSeats; ++s) {
        const SeatTally& t = tally.seats[s];
        out << (s ? ", " : " ") << kSeatNames[s] << ' ' << t.score << '/' << t.target
            << " (target met in " << t.roundsMet << " of " << t.rounds << " rounds)";
    }
    out << '\n';
}

// The result the game booked, not its title: that is in the reader's language.
std::optional<rules::GameResult> BookedResult(const engine::Element& sceneRoot) {
    const engine::Element* card = sceneRoot.Find("ScoreCard");
    const auto* manager = card ? card->GetComponent<ScoreCardManager>() : nullptr;
    return manager ? manager->BookedResult() : std::nullopt;
}

}  // namespace

int PlayHeadlessGames(engine::Engine& engine, int games, std::ostream& out,
                      const HeadlessDeals& deals) {
    engine::HeadlessDriver driver(engine, engine::HeadlessDriver::Mode::EventJump);
    int status = 0;
    Tally total;
    int played = 0;
    // SIGINT or SIGTERM ends the run after the game in progress; the totals are those
    // of the games played.
    for (int game = 1; game <= games && !QuitSignal(); ++game) {
        if (game == 1 && deals.continueSaved && HasSavedGame(engine.Prefs()))
            RequestGameStart({GameStartRequest::Kind::Continue, 0});
        else if (deals.firstDeal)
            RequestGameStart({GameStartRequest::Kind::Deal,
                              *deals.firstDeal + static_cast<uint64_t>(game - 1)});
        engine.LoadSceneNow(kGameSceneName);
        Autopilot pilot(driver);
        const bool finished = pilot.PlayToGameOver(kGameTimeLimit);
        const std::optional<ScoreCardReading> card = ReadScoreCard(engine.SceneRoot());
        const std::optional<rules::GameResult> result = BookedResult(engine.SceneRoot());
        // The game over brought up the interstitial; a person closes it to play on.
        pilot.CloseFullScreenAd();
        if (!finished || !card || !result) {
            out << "Game " << game << (driver.Stalled() ? ": stalled\n" : ": did not finish\n");
            status = 1;
            break;
        }
        Tally one;
        one.Add(*card, *result);
        total.Add(*card, *result);
        out << "Game " << game << ": ";
        WriteScores(out, one);
        out << " - " << result->title << '\n';
        WriteTargets(out, one);
        ++played;
    }

    out << "Total over " << played << (played == 1 ? " game: " : " games: ");
    WriteScores(out, total);
    out << "\n  results: You Win " << total.wins << ", You Lose " << total.losses << ", Draw! "
        << total.draws << '\n';
    WriteTargets(out, total);
    return status;
}

int RunHeadlessGames(int games, std::optional<uint64_t> seed, std::ostream& out,
                     const std::string& dataDir, bool continueSaved) {
    // Without a data directory nothing is meant to be kept; with one, it is held for
    // the whole run, and a run that cannot keep its progress does not start.
    GateResult gate;
    if (!dataDir.empty()) {
        gate = OpenStoreOrExplain(dataDir, StoreAudience::Terminal);
        if (!gate.goOn) return 1;
    }
    // Before the engine exists: its own random source is the first one made.
    if (seed) engine::RandomFactory::SetReproducibleSeed(*seed);
    int status = 0;
    {
        // The same ad and event paths as in the window, with the recording share
        // sheet and link opener; made first, so they outlive the engine's components.
        engine::PlatformServices services;
        engine::Engine engine(dataDir.empty() ? engine::MakeMemoryPrefsStore()
                                              : std::move(gate.data.store));
        if (!dataDir.empty()) ReportSaveProblems(engine, gate.data.directory, /*onScreen=*/false);
        // The tables are the person's language; this report stays in English.
        StartTranslations(engine.Prefs().GetString(kLanguageSettingKey, ""));
        services.Install(engine.GetPlatform());
        RegisterGameScene(engine);
        // With a seed, game k plays deal seed + k - 1: `--seed N` plays deal N first.
        status = PlayHeadlessGames(engine, games, out, {seed, continueSaved});
        engine.Shutdown();
        // Told already when it began; a run that ends with progress unsaved is a failure.
        if (!engine.Prefs().SaveProblem().empty()) status = 1;
    }
    if (seed) engine::RandomFactory::ClearReproducibleSeed();
    return status;
}

}  // namespace app
