// SPDX-License-Identifier: GPL-3.0-or-later
// A game's bookings (its last round, the completed game, a win, the XP) reach the
// store in one commit, so an app killed between two frames never keeps half of them.
// The kill test finds a split only when a kill lands between the two frames; this
// one looks at every commit of a whole game.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/player_stats_manager.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/store/prefs_store.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"
#include "scenes/score_card_reading.h"
#include "tests/app/e2e_app.h"

namespace {

// A memory store that notes which keys each commit made durable.
class CommitRecordingStore final : public engine::PrefsStore {
  public:
    // The list of commits belongs to the caller and is held by reference, so it must outlive this
    // store. The test declares it outside the block in which the engine, and with it the store,
    // lives.
    explicit CommitRecordingStore(std::vector<std::set<std::string>>& commits)
        : inner_(engine::MakeMemoryPrefsStore()), commits_(commits) {}
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return inner_->GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return inner_->GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override {
        // Only the key is noted, the value goes straight to the inner store. As a set, it counts a
        // key written twice before a commit once, and it counts a write that leaves the value as
        // it was.
        pending_.emplace(key);
        inner_->SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        pending_.emplace(key);
        inner_->SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override {
        // A deletion changes the store too, so it belongs to the next commit like a write.
        pending_.emplace(key);
        inner_->DeleteKey(key);
    }
    bool Commit() override {
        // A commit with no writes before it leaves no entry, so each entry names at least one key.
        // The clear below is needed because a moved-from set has no guaranteed content.
        if (!pending_.empty()) commits_.push_back(std::move(pending_));
        pending_.clear();
        return inner_->Commit();
    }
    // The inner store is in memory, but whoever asks is given the answer of a store that lasts.
    bool IsMemoryOnly() const override { return false; }

  private:
    std::unique_ptr<engine::PrefsStore> inner_;
    std::set<std::string> pending_;
    std::vector<std::set<std::string>>& commits_;
};

// The enum's value is the index into the default keys, so both must keep the same order.
std::string StatKey(Statistics s) {
    return PlayerStatsManager::DefaultKeys()[static_cast<std::size_t>(s)];
}

struct BookedGame {
    uint64_t seed;
    const char* title;  // what this seed's game ends in
};
// Found by gtest through the argument's namespace; failure messages then show seed and title
// instead of raw bytes.
void PrintTo(const BookedGame& g, std::ostream* os) {
    *os << "seed " << g.seed << " (" << g.title << ")";
}

class GameBookingCommit : public ::testing::TestWithParam<BookedGame> {};

// Plays one whole game, then sorts the recorded commits by the keys they hold and compares their
// positions in the list.
TEST_P(GameBookingCommit, TheLastRoundTheGameAndItsXpAreOneCommit) {
    const BookedGame& game = GetParam();
    e2e::SeedScope seed(game.seed);
    std::vector<std::set<std::string>> commits;
    std::string title;
    {
        // The engine owns the store and both go at the end of the block, while the commits and the
        // title stay for the checks.
        engine::Engine engine(std::make_unique<CommitRecordingStore>(commits));
        engine::HeadlessDriver driver(engine);
        RegisterGameScene(engine);
        engine.LoadSceneNow(kGameSceneName);
        Autopilot pilot(driver);
        ASSERT_TRUE(pilot.PlayToGameOver());
        const std::optional<ScoreCardReading> card = ReadScoreCard(engine.SceneRoot());
        ASSERT_TRUE(card);
        title = card->title;
        // The win check below depends on how this seed's game ends. If a change to the game alters
        // that, the test stops here and another seed has to be chosen.
        ASSERT_EQ(title, game.title) << "the seed's game changed";
        // One more frame in which no time passes, before the engine goes and the commits are read.
        driver.Step(0);
    }
    const std::string xpKey = XpSystem().xpCountKey;
    // Each list holds the positions of the commits that contain one key, in the order they were
    // made.
    std::vector<std::size_t> withGame, withXp, withRound, withWin;
    for (std::size_t i = 0; i < commits.size(); ++i) {
        if (commits[i].contains(StatKey(Statistics::GAME_COMPLETE))) withGame.push_back(i);
        if (commits[i].contains(xpKey)) withXp.push_back(i);
        if (commits[i].contains(StatKey(Statistics::ROUND_COMPLETE))) withRound.push_back(i);
        if (commits[i].contains(StatKey(Statistics::GAME_WIN))) withWin.push_back(i);
    }
    ASSERT_EQ(withGame.size(), 1u);
    const std::size_t gameOver = withGame[0];
    EXPECT_EQ(withXp, std::vector<std::size_t>{gameOver});
    // Six rounds give six commits with the round key. The first five come before the end of the
    // game, and the sixth must be the very commit that books the game.
    ASSERT_EQ(withRound.size(), 6u);
    EXPECT_EQ(withRound.back(), gameOver);
    EXPECT_EQ(withWin,
              title == "You Win" ? std::vector<std::size_t>{gameOver} : std::vector<std::size_t>{})
        << title;
}

// One game won and one lost, so both outcomes of the win key are covered: in the game's commit, or
// in none.
INSTANTIATE_TEST_SUITE_P(Seeds, GameBookingCommit,
                         ::testing::Values(BookedGame{1, "You Win"}, BookedGame{13, "You Lose"}));

}  // namespace
