// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless_games.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <memory>
#include <random>

#include "app/data_store_gate.h"
#include "app/quit_signals.h"
#include "app/translations.h"
#include "common/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/random.h"
#include "engine/services/platform_services.h"
#include "engine/store/prefs_store.h"
#include "gameplay/rules/deal_random.h"
#include "gameplay/game_start_request.h"
#include "gameplay/saved_game.h"
#include "gameplay/rules/game_result.h"
#include "gameplay/rules/round_rotation.h"
#include "gameplay/score_card_manager.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"
#include "scenes/score_card_reading.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

using game::GameStartRequest;
using game::ScoreCardManager;
using game::RequestGameStart;
using game::HasSavedGame;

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
    const engine::Element* card = sceneRoot.Find(game_paths::kScoreCard);
    const auto* manager = card ? card->GetComponent<ScoreCardManager>() : nullptr;
    return manager ? manager->BookedResult() : std::nullopt;
}

// The scene's seats for the chosen seat-0 player.
GameSceneOptions SceneOptions(SeatZeroPlayer you, std::optional<OpponentLevel> opponents) {
    GameSceneOptions options;
    options.botAtSeatZero = you != SeatZeroPlayer::Autopilot;
    options.seatZeroLevel = you == SeatZeroPlayer::Expert ? OpponentLevel::Expert : OpponentLevel::Normal;
    options.opponents = opponents;
    options.reviewHumanDecisions = false;
    return options;
}

const char* PlayerName(SeatZeroPlayer you) {
    switch (you) {
        case SeatZeroPlayer::Autopilot: return "autopilot";
        case SeatZeroPlayer::Normal: return "normal";
        case SeatZeroPlayer::Expert: return "expert";
    }
    return "autopilot";
}

void WritePercent(std::ostream& out, double rate) {
    out << std::fixed << std::setprecision(1) << 100 * rate << '%' << std::defaultfloat;
}

// A deal number for a duplicate run without a seed: both passes must play it.
uint64_t DrawFirstDeal(int games) {
    std::random_device device;
    const uint64_t room = rules::kMaxDealNumber - static_cast<uint64_t>(games) + 1;
    return 1 + (static_cast<uint64_t>(device()) << 32 | device()) % std::max<uint64_t>(room, 1);
}

}  // namespace

PairedWins PairWins(const std::vector<int>& first, const std::vector<int>& second) {
    PairedWins p;
    const std::size_t n = std::min(first.size(), second.size());
    p.deals = static_cast<int>(n);
    if (n == 0) return p;
    double sum = 0, sumSquares = 0;
    for (std::size_t k = 0; k < n; ++k) {
        p.firstRate += first[k];
        p.secondRate += second[k];
        const double d = first[k] - second[k];
        sum += d;
        sumSquares += d * d;
    }
    const double count = static_cast<double>(n);
    p.firstRate /= count;
    p.secondRate /= count;
    p.difference = sum / count;
    if (n > 1) {
        const double variance = (sumSquares - sum * sum / count) / (count - 1);
        // The normal approximation of the mean's spread: fair from a few dozen deals up.
        p.halfInterval95 = 1.96 * std::sqrt(std::max(variance, 0.0) / count);
    }
    return p;
}

int PlayHeadlessGames(engine::Engine& engine, int games, std::ostream& out,
                      const HeadlessDeals& deals, std::vector<int>* wins) {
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
        if (wins) wins->push_back(result->isWin ? 1 : 0);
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
                     const std::string& dataDir, bool continueSaved, const HeadlessSeats& seats) {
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
        RegisterGameScene(engine, SceneOptions(seats.you, seats.opponents));
        // With a seed, game k plays deal seed + k - 1: `--seed N` plays deal N first.
        if (!seats.duplicate) {
            status = PlayHeadlessGames(engine, games, out, {seed, continueSaved});
        } else {
            const uint64_t firstDeal = seed ? *seed : DrawFirstDeal(games);
            std::vector<int> chosen, normal;
            out << "Seat 0 " << PlayerName(seats.you) << ", deals " << firstDeal << " on:\n";
            status = PlayHeadlessGames(engine, games, out, {firstDeal, false}, &chosen);
            if (status == 0 && !QuitSignal()) {
                RegisterGameScene(engine, SceneOptions(SeatZeroPlayer::Normal, seats.opponents));
                out << "Seat 0 normal, the same deals:\n";
                status = PlayHeadlessGames(engine, games, out, {firstDeal, false}, &normal);
            }
            const PairedWins paired = PairWins(chosen, normal);
            out << "Duplicate over " << paired.deals << " deals: seat 0 " << PlayerName(seats.you)
                << " won ";
            WritePercent(out, paired.firstRate);
            out << ", normal won ";
            WritePercent(out, paired.secondRate);
            out << "; difference ";
            WritePercent(out, paired.difference);
            out << " +- ";
            WritePercent(out, paired.halfInterval95);
            out << " (95% interval)\n";
        }
        engine.Shutdown();
        // Told already when it began; a run that ends with progress unsaved is a failure.
        if (!engine.Prefs().SaveProblem().empty()) status = 1;
    }
    if (seed) engine::RandomFactory::ClearReproducibleSeed();
    return status;
}

}  // namespace app
