// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a game and continuing it: a game of computer seats on a numbered deal is
// left at many moments (mid-shuffle, mid-deal, trump choice, mid-trade, mid-trick,
// score card open), the engine torn down, a new one started on the same data
// directory continues the saved game and plays it out. The rows must equal those of
// the game played without a break, and the statistics count one game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "common/player_stats_manager.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/rules/decision_review.h"
#include "gameplay/expert_note.h"
#include "gameplay/human_decision_log.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_start_request.h"
#include "gameplay/rules/round_state_text.h"
#include "gameplay/saved_game.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::CardTradingManager;
using game::GameManager;
using game::GameStartRequest;
using game::RequestGameStart;
using game::HasSavedGame;
using game::kSavedGameKey;
using game::kUnreadableSavedGameKey;

using game::ExpertNote;
using game::HumanDecisionLog;

namespace {

constexpr uint64_t kDeal = 777;
using Rows = std::vector<std::array<int, rules::kSeatCount>>;

struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/quorvel-resume-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// One process's life on the data directory: the game scene, driven on.
// With `human`, seat 0 is the human seat, answered by the autopilot's touches.
struct Session {
    engine::Engine engine;
    engine::HeadlessDriver driver;
    std::optional<Autopilot> pilot;
    Session(const std::string& dir, bool human)
        : engine(engine::OpenPrefsStore(dir)), driver(engine, engine::HeadlessDriver::Mode::EventJump) {
        RegisterGameScene(engine, GameSceneOptions{!human});
        if (human) pilot.emplace(driver);
    }
    GameManager& Game() {
        return *testfind::ElementAt(engine.SceneRoot(), game_paths::kManagers).GetComponent<GameManager>();
    }
    bool GameOver() {
        engine::Element* b = engine.SceneRoot().Find(game_paths::kPlayAgainButton);
        return b && b->ActiveInHierarchy();
    }
    void Frame() {
        if (pilot) {
            pilot->Step();
            driver.Advance();
            return;
        }
        engine::Element* next = engine.SceneRoot().Find(game_paths::kNextRoundButton);
        if (next && next->ActiveInHierarchy()) driver.Touch(game_paths::kNextRoundButton);
        driver.Advance();
    }
    bool PlayOut() {
        for (int i = 0; i < 200000 && !GameOver(); ++i) Frame();
        return GameOver();
    }
    // The names the seats show, in seat order.
    std::string SeatNames() {
        std::string names;
        for (int s = 0; s < 3; ++s)
            names += testfind::ComponentAt<engine::TextLabel>(engine.SceneRoot(), game_paths::SeatNamePath(s)).text + ";";
        return names;
    }
    int GamesCompleted() {
        return PlayerStatsManager::instance
                   ? PlayerStatsManager::instance->GetStatistic(Statistics::GAME_COMPLETE, 0)
                   : -1;
    }
};

Rows UninterruptedRows(bool human) {
    TempDir dir;
    Session s(dir.path, human);
    RequestGameStart({GameStartRequest::Kind::Deal, kDeal});
    s.engine.LoadSceneNow(kGameSceneName);
    EXPECT_TRUE(s.PlayOut());
    return s.Game().Round().rows;
}

// Where the game stood when it was left, for the message.
std::string Moment(Session& s) {
    const rules::RoundState& r = s.Game().Round();
    const CardTradingManager* trading =
        testfind::ElementAt(s.engine.SceneRoot(), game_paths::kManagers).GetComponent<CardTradingManager>();
    return engine::Log::Join("round ", r.round, " phase ", static_cast<int>(r.phase), " tricks ",
                             r.tricks.size(), " trick cards ", r.currentTrick.cards.size(),
                             trading->IsTrading() ? " mid-trade" : "");
}

class ResumeGame : public ::testing::TestWithParam<bool> {};

TEST_P(ResumeGame, LeftAtAnyMomentTheContinuedGameEndsAsTheUnbrokenOne) {
    const bool human = GetParam();
    const Rows expected = UninterruptedRows(human);
    ASSERT_EQ(expected.size(), 6u);
    std::set<std::string> kinds;
    // Frame counts spread over the whole game (a game is some 2500 event frames).
    for (int leaveAt : {1, 3, 8, 15, 30, 47, 90, 160, 333, 520, 777, 1001, 1400, 1800, 2222}) {
        TempDir dir;
        std::string moment;
        int leftInRound = 0;
        std::string names;
        {
            Session first(dir.path, human);
            RequestGameStart({GameStartRequest::Kind::Deal, kDeal});
            first.engine.LoadSceneNow(kGameSceneName);
            for (int i = 0; i < leaveAt && !first.GameOver(); ++i) first.Frame();
            if (first.GameOver()) break;
            moment = Moment(first);
            leftInRound = first.Game().Round().round;
            names = first.SeatNames();
            kinds.insert(moment.substr(0, moment.find(" tricks")) +
                         (moment.find("mid-trade") != std::string::npos ? " mid-trade" : ""));
            first.engine.Prefs().Commit();
        }
        Session second(dir.path, human);
        ASSERT_TRUE(HasSavedGame(second.engine.Prefs())) << moment;
        RequestGameStart({GameStartRequest::Kind::Continue, 0});
        second.engine.LoadSceneNow(kGameSceneName);
        second.Frame();
        EXPECT_EQ(second.SeatNames(), names) << "the same opponents, " << moment;
        // It goes on in the round it was left in (or the next, left on the score card).
        EXPECT_GE(second.Game().Round().round, leftInRound) << moment;
        EXPECT_LE(second.Game().Round().round, leftInRound + 1) << moment;
        ASSERT_TRUE(second.PlayOut()) << moment;
        EXPECT_EQ(second.Game().Round().rows, expected) << "left at " << moment;
        EXPECT_EQ(second.Game().Round().dealNumber, kDeal);
        EXPECT_EQ(second.GamesCompleted(), 1) << moment;
        EXPECT_FALSE(second.engine.Prefs().HasKey(kSavedGameKey)) << "a finished game is not saved";
    }
    EXPECT_GE(kinds.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Seats, ResumeGame, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "HumanOnAutopilot" : "ComputerSeats");
                         });

// The game-over count of the human's decisions the expert would have made otherwise.
int ExpertCount(Session& s) {
    const ExpertNote* note = testfind::ElementAt(s.engine.SceneRoot(), game_paths::kScoreCard).GetComponent<ExpertNote>();
    EXPECT_TRUE(note && note->Count());
    return note && note->Count() ? *note->Count() : -1;
}

TEST(ResumeGame, TheExpertsCountCoversTheRoundsPlayedBeforeTheGameWasLeft) {
    // A deal on which the autopilot's give in round 2 and trump in round 4 are not the
    // expert's.
    constexpr uint64_t kReviewDeal = 331620;
    int unbroken = 0;
    int differedBeforePlay = 0;  // the first round in which a trump or a give differed
    {
        TempDir dir;
        Session s(dir.path, true);
        RequestGameStart({GameStartRequest::Kind::Deal, kReviewDeal});
        s.engine.LoadSceneNow(kGameSceneName);
        ASSERT_TRUE(s.PlayOut());
        unbroken = ExpertCount(s);
        const auto* log = testfind::ElementAt(s.engine.SceneRoot(), game_paths::SeatPath(0)).GetComponent<HumanDecisionLog>();
        for (int r = 6; r >= 2; --r)
            if (expert::ReviewBeforePlay(log->ForRound(r)).Differences() > 0) differedBeforePlay = r;
    }
    ASSERT_GT(differedBeforePlay, 0) << "the expert agreed with every trump and give of this deal";
    // Left on the score card after round 3, and in the middle of a round whose trump
    // or trades went otherwise than the expert's (decided before it was left, their
    // views are gone; their count is in the record).
    for (int leftInRound : {3, differedBeforePlay}) {
        TempDir dir;
        std::vector<int> counted;
        {
            Session first(dir.path, true);
            RequestGameStart({GameStartRequest::Kind::Deal, kReviewDeal});
            first.engine.LoadSceneNow(kGameSceneName);
            auto stop = [&] {
                const rules::RoundState& r = first.Game().Round();
                return leftInRound == 3 ? r.round == 3 && r.phase == rules::RoundPhase::RoundOver
                                        : r.round == leftInRound && r.tricks.size() == 4;
            };
            for (int i = 0; i < 200000 && !stop(); ++i) first.Frame();
            ASSERT_TRUE(stop());
            counted = first.Game().Round().differentDecisions;
            first.engine.Prefs().Commit();
        }
        // Every finished round's count went into the saved game, and the count of the
        // trump chosen in the round in play.
        ASSERT_EQ(counted.size(), static_cast<std::size_t>(leftInRound));
        EXPECT_TRUE(std::all_of(counted.begin(), counted.end(), [](int n) { return n >= 0; }));
        if (leftInRound == differedBeforePlay) {
            EXPECT_GT(counted.back(), 0);
        }
        Session second(dir.path, true);
        RequestGameStart({GameStartRequest::Kind::Continue, 0});
        second.engine.LoadSceneNow(kGameSceneName);
        second.Frame();  // the scene starts: the saved game is read
        EXPECT_EQ(second.Game().Round().differentDecisions, counted);
        ASSERT_TRUE(second.PlayOut());
        EXPECT_EQ(ExpertCount(second), unbroken) << "left in round " << leftInRound;
    }
}

struct BadSave {
    const char* name;
    std::string text;
};

class DamagedSave : public ::testing::TestWithParam<BadSave> {};

TEST_P(DamagedSave, IsSetAsideWithAnErrorLineAndANewGameStarts) {
    TempDir dir;
    {
        Session s(dir.path, false);
        s.engine.Prefs().SetString(kSavedGameKey, GetParam().text);
        s.engine.Prefs().Commit();
    }
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    Session s(dir.path, false);
    EXPECT_FALSE(HasSavedGame(s.engine.Prefs()));
    ASSERT_EQ(sink.Errors().size(), 1u);
    EXPECT_NE(sink.Errors()[0].find("The saved game cannot be continued"), std::string::npos);
    EXPECT_TRUE(s.engine.Prefs().HasKey(kUnreadableSavedGameKey));
    // Asked to continue all the same, the scene starts a new game.
    RequestGameStart({GameStartRequest::Kind::Continue, 0});
    s.engine.LoadSceneNow(kGameSceneName);
    s.Frame();
    EXPECT_EQ(s.Game().Round().round, 1);
}

std::string ValidText() {
    rules::RoundState r;
    r.BeginGame(12);
    r.BeginRound(1, 2);
    return rules::WriteRoundText(r);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSave,
    ::testing::Values(BadSave{"Truncated", ValidText().substr(0, ValidText().size() / 2)},
                      BadSave{"RandomBytes", std::string("\x8f\x01zq\xff\x10 3 9 -1", 12)},
                      BadSave{"FutureVersion", "quorvel-game 99 1 2 3 end"},
                      BadSave{"OneFigureChanged", [] {
                                  std::string t = ValidText();
                                  t[t.size() - 8] = t[t.size() - 8] == '1' ? '2' : '1';
                                  return t;
                              }()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
