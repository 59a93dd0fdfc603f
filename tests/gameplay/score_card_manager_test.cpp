// SPDX-License-Identifier: GPL-3.0-or-later
// The score card: rows and totals, the game's result with its statistics, XP and
// events, the buttons of each form and the one-time copy of the header profiles.
#include <gtest/gtest.h>

#include "common/analytics_manager.h"
#include "common/game_text.h"
#include "common/panel_animations.h"
#include "common/player_profile.h"
#include "common/player_stats_manager.h"
#include "common/rating_flags.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "gameplay/score_card_manager.h"
#include "gameplay/score_card_round_data_holder.h"

using game::ScoreCardManager;
using game::ScoreCardRoundDataHolder;

namespace {

// Builds a score card with its services, seats and row template on a headless engine, then drives
// it through its public calls. Round scores go in through AddRoundScore, OnRoundEnd or
// ShowScoreCard opens the card in one of its forms, and the button handlers close it. Results are
// read from labels, active flags, stored statistics, XP and the captured log. Opening and closing
// take simulated time, so the tests run the driver before they check that the card is gone.
engine::TextLabel& Label(engine::Element& parent, const std::string& name) {
    return parent.CreateChild(name).AddComponent<engine::TextLabel>();
}

// Makes a profile with its own avatar and name label. The same helper serves the header, with
// empty strings, and the seats, with real values, so a copy from seat to header is visible.
PlayerProfile& Profile(engine::Element& parent, const std::string& name, const std::string& sprite,
                       const std::string& text) {
    engine::Element& e = parent.CreateChild(name);
    auto& profile = e.AddComponent<PlayerProfile>();
    profile.mIsSettingProfileByDefault = false;
    profile.playerAvatarImage =
        &e.CreateChild("Avatar").AddComponent<engine::Image>(engine::SpriteAsset{sprite});
    profile.playerNameText = &Label(e, "Name");
    profile.playerNameText->text = text;
    return profile;
}

// Builds one row under the given parent, wired as the card expects it. The row template calls this
// for its copies, so a field left out here would be missing in every row of the tests.
engine::Element& BuildRow(engine::Element& parent) {
    engine::Element& row = parent.CreateChild("Row");
    // The height of 50 enters the expected content height: with spacing 8, three rounds give 3 *
    // (50 + 8) = 174.
    row.SetSize({900, 50});
    auto& holder = row.AddComponent<ScoreCardRoundDataHolder>();
    holder.mRoundDataHolderTrans = &row;
    holder.mRoundCountText = &Label(row, "Round");
    // Labels are pushed in seat order, so index i in the list is the score of seat i.
    for (int i = 0; i < 3; ++i)
        holder.mPlayerIScoreCountText.push_back(&Label(row, engine::Log::Join("Score", i)));
    return row;
}

// The engine is declared first and so destroyed last, after the driver that refers to it. The raw
// pointers own nothing; they point at elements in the engine's scene, filled in by SetUp.
struct ScoreCardTest : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::Element& root = engine.SceneRoot();
    engine::MemoryLogSink sink;
    // Declared after the sink it points to, so it is destroyed first and never outlives it.
    engine::ScopedLogSink scoped{&sink};
    ScoreCardManager* card = nullptr;
    engine::Element* panel = nullptr;
    engine::Element* backdrop = nullptr;

    void SetUp() override {
        // The services come before the card because the result is booked through them, and Stat()
        // and Xp() read it back through their static instances.
        engine::Element& services = root.CreateChild("Services");
        auto& stats = services.AddComponent<PlayerStatsManager>();
        stats.statIPlayerPrefName = PlayerStatsManager::DefaultKeys();
        services.AddComponent<XpSystem>();
        services.AddComponent<AnalyticsManager>(true);
        auto& panels = services.AddComponent<PanelAnimations>();

        backdrop = &root.CreateChild("Backdrop");
        auto& backdropGroup = backdrop->AddComponent<engine::FadeGroup>();
        // Backdrop and panel both start inactive, so a test that finds them active knows the card
        // opened them.
        backdrop->SetActive(false);
        panel = &root.CreateChild("ScoreCard");
        auto& panelGroup = panel->AddComponent<engine::FadeGroup>();
        panel->SetActive(false);
        panels.mAllPanelTransforms.push_back(panel);

        card = &panel->AddComponent<ScoreCardManager>();
        card->mScoreCardDarkOverlayCg = &backdropGroup;
        card->mScoreCardCg = &panelGroup;
        engine::Element& title = panel->CreateChild("Title");
        auto& text = title.AddComponent<GameText>();
        text.blackText = &Label(title, "Shadow");
        text.coloredText = &Label(title, "Text");
        card->mScoreCardTopText = &text;
        engine::Element& header = panel->CreateChild("Header");
        engine::Element& seats = root.CreateChild("Seats");
        for (int i = 0; i < 3; ++i) {
            // Header and seat profiles are added in the same pass, which keeps index i the same
            // player in both lists and in the totals.
            card->mScoreCardPlayerProfiles.push_back(
                &Profile(header, engine::Log::Join("Profile", i), "", ""));
            card->mGamePlayerProfiles.push_back(&Profile(seats, engine::Log::Join("Seat", i),
                                                         engine::Log::Join("avatar_bot_", i),
                                                         engine::Log::Join("Name", i)));
            card->mPlayerITotalScoreCountTexts.push_back(
                &Label(*panel, engine::Log::Join("Total", i)));
        }
        engine::Element& content = panel->CreateChild("Content");
        // Height starts at zero, so whatever is measured later comes from the added rounds alone.
        content.SetSize({900, 0});
        auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
        layout.spacing = 8;
        card->mLayoutGroup = &layout;
        card->mScoreRoundDataHolder = &content;
        card->mContentTrans = &content;
        engine::Element& rowTemplate = panel->CreateChild("RowTemplate");
        // The template holds a function instead of a finished row; each call creates a fresh row
        // under the parent it is given.
        rowTemplate.SetPrefab(
            [](engine::Element& parent) -> engine::Element& { return BuildRow(parent); });
        card->mScoreCardRoundDataHolderPr = &rowTemplate;
        card->mContinueButtonGo = &panel->CreateChild("ContinueButton");
        card->mNextRoundButtonGo = &panel->CreateChild("NextRoundButton");
        card->mLobbyButtonGo = &panel->CreateChild("LobbyButton");
        card->mPlayAgainButtonGo = &panel->CreateChild("PlayAgainButton");
        // A frame of zero length comes last, once the fields above are assigned, and leaves
        // simulated time at the start.
        driver.Step(0);
    }

    int Stat(Statistics s) { return PlayerStatsManager::instance->GetStatistic(s, 0); }
    int Xp() { return XpSystem::instance->GetXp(XpSystem::instance->xpCountKey); }
    bool Shown(engine::Element* e) { return e->ActiveSelf(); }
};

TEST_F(ScoreCardTest, TotalsStartAtZero) {
    for (engine::TextLabel* total : card->mPlayerITotalScoreCountTexts) EXPECT_EQ(total->text, "0");
}

TEST_F(ScoreCardTest, RowsCarryTheRoundNumberAndTricksAndTotalsGrow) {
    // The three rounds add up per seat: 5 + 1 + 4 = 10, 3 + 4 + 2 = 9 and 2 + 5 + 4 = 11.
    card->AddRoundScore({5, 3, 2}, 1);
    card->AddRoundScore({1, 4, 5}, 2);
    card->AddRoundScore({4, 2, 4}, 3);
    ASSERT_EQ(card->Rows().size(), 3u);
    const ScoreCardRoundDataHolder& third = *card->Rows()[2];
    EXPECT_EQ(third.mRoundCountText->text, "3.");
    EXPECT_EQ(third.mPlayerIScoreCountText[0]->text, "4");
    EXPECT_EQ(third.mPlayerIScoreCountText[1]->text, "2");
    EXPECT_EQ(third.mPlayerIScoreCountText[2]->text, "4");
    EXPECT_EQ(card->mPlayerITotalScoreCountTexts[0]->text, "10");
    EXPECT_EQ(card->mPlayerITotalScoreCountTexts[1]->text, "9");
    EXPECT_EQ(card->mPlayerITotalScoreCountTexts[2]->text, "11");
    EXPECT_EQ(card->_playerITotalScoreCount, (std::vector<int>{10, 9, 11}));
    // The content grows by a row and the spacing per round, so it can scroll.
    EXPECT_FLOAT_EQ(card->mContentTrans->Size().y, 3 * (50 + 8));
}

// One finished game: the totals per seat and what must follow from them. The winner is a seat
// index, or -1 for a draw, and the title and won are seen from seat 0.
struct ResultCase {
    std::vector<int> totals;
    int winner;
    const char* title;
    int xp;
    bool won;
};

class ScoreCardResultTest : public ScoreCardTest,
                            public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ScoreCardResultTest, GameOverBooksTheResult) {
    const ResultCase& c = GetParam();
    // Books the whole game as a single round, which is enough because the result depends on the
    // totals. Each case sums to 60, six rounds of ten tricks.
    card->AddRoundScore(c.totals, 1);
    EXPECT_EQ(card->GetGameWinner(), c.winner);
    card->OnRoundEnd(true, nullptr);
    EXPECT_EQ(card->mScoreCardTopText->coloredText->text, c.title);
    EXPECT_EQ(card->mScoreCardTopText->blackText->text, c.title);
    EXPECT_EQ(Xp(), c.xp);
    EXPECT_EQ(Stat(Statistics::GAME_COMPLETE), 1);
    // A draw counts as a completed game but not as a win, so the win statistic, the event and the
    // rating flag all stay unset for it.
    EXPECT_EQ(Stat(Statistics::GAME_WIN), c.won ? 1 : 0);
    EXPECT_EQ(sink.Count("LogEvent(_): Game_Win"), c.won ? 1u : 0u);
    EXPECT_EQ(engine.Prefs().GetInt(RatingFlags::kIsGameWonKey, 0), c.won ? 1 : 0);
}

// A shared top total is a draw only where seat 0 shares it. With 22, 22, 16 the winner is -1, but
// with 16, 22, 22 seat 0 has lost anyway and the first of the tied seats, 1, is returned. XP is 4
// for a win, 3 for a draw and 1 for a loss.
INSTANTIATE_TEST_SUITE_P(Totals, ScoreCardResultTest,
                         ::testing::Values(ResultCase{{22, 20, 18}, 0, "You Win", 4, true},
                                           ResultCase{{20, 22, 18}, 1, "You Lose", 1, false},
                                           ResultCase{{22, 22, 16}, -1, "Draw!", 3, false},
                                           ResultCase{{20, 20, 20}, -1, "Draw!", 3, false},
                                           ResultCase{{16, 22, 22}, 1, "You Lose", 1, false},
                                           ResultCase{{18, 20, 22}, 2, "You Lose", 1, false}));

// One card passes through the forms in turn without being rebuilt, so each step also checks that
// buttons left over from the form before are switched as needed.
TEST_F(ScoreCardTest, ButtonsPerForm) {
    card->OnRoundEnd(false, [] {});
    EXPECT_FALSE(Shown(card->mContinueButtonGo));
    EXPECT_TRUE(Shown(card->mNextRoundButtonGo));
    EXPECT_FALSE(Shown(card->mLobbyButtonGo));
    EXPECT_FALSE(Shown(card->mPlayAgainButtonGo));

    // Opening the card on demand between rounds offers continue in place of next round, so looking
    // at the scores cannot start a round.
    card->ShowScoreCard();
    EXPECT_TRUE(Shown(card->mContinueButtonGo));
    EXPECT_FALSE(Shown(card->mNextRoundButtonGo));

    card->OnRoundEnd(true, nullptr);
    EXPECT_FALSE(Shown(card->mContinueButtonGo));
    EXPECT_FALSE(Shown(card->mNextRoundButtonGo));
    EXPECT_TRUE(Shown(card->mLobbyButtonGo));
    EXPECT_TRUE(Shown(card->mPlayAgainButtonGo));

    // Opened on demand after the game: continue shows, lobby and play again stay.
    card->ShowScoreCard();
    EXPECT_TRUE(Shown(card->mContinueButtonGo));
    EXPECT_FALSE(Shown(card->mNextRoundButtonGo));
    EXPECT_TRUE(Shown(card->mLobbyButtonGo));
    EXPECT_TRUE(Shown(card->mPlayAgainButtonGo));
}

TEST_F(ScoreCardTest, BetweenRoundsNothingIsBooked) {
    // Seat 0 leads by ten, so a result worked out too early would show up as a win with XP and a
    // title.
    card->AddRoundScore({10, 0, 0}, 1);
    card->OnRoundEnd(false, [] {});
    EXPECT_EQ(Stat(Statistics::GAME_COMPLETE), 0);
    EXPECT_EQ(Xp(), 0);
    EXPECT_EQ(card->mScoreCardTopText->coloredText->text, "");
}

TEST_F(ScoreCardTest, NextRoundRunsTheActionOnceAndCloses) {
    int rounds = 0;
    card->OnRoundEnd(false, [&] { ++rounds; });
    // Gives the card time to open before the press, so the closing starts from a fully shown card.
    driver.RunFor(1);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(backdrop->ActiveSelf());
    card->OnNextRoundButtonClick();
    // A second press while the card slides away must not start another round.
    card->OnNextRoundButtonClick();
    // Checked before time moves on: the action runs within the click itself, not at the end of the
    // closing animation.
    EXPECT_EQ(rounds, 1);
    driver.RunFor(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(ScoreCardTest, ContinueOnlyClosesTheCard) {
    int rounds = 0;
    card->OnRoundEnd(false, [&] { ++rounds; });
    driver.RunFor(1);
    // The action from OnRoundEnd has not run yet when the card is shown again, so this proves that
    // continue leaves it alone.
    card->ShowScoreCard();
    card->OnContinueButtonClick();
    driver.RunFor(1);
    EXPECT_EQ(rounds, 0);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ScoreCardTest, HeadersAreCopiedAtTheFirstShowingOnly) {
    card->ShowScoreCard();
    // The log line carries the name of seat 1, which shows that the copy was taken from the seat
    // profiles.
    EXPECT_TRUE(sink.Contains("__SetProfile: mGamePlayerProfiles[i].playerNameText.text = Name1"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card->mScoreCardPlayerProfiles[static_cast<std::size_t>(i)]->playerNameText->text,
                  engine::Log::Join("Name", i));
        EXPECT_EQ(card->mScoreCardPlayerProfiles[static_cast<std::size_t>(i)]
                      ->playerAvatarImage->sprite.name,
                  engine::Log::Join("avatar_bot_", i));
    }
    // Changing the source after the first copy makes a second copy detectable: the header would
    // then read Renamed instead of Name1.
    card->mGamePlayerProfiles[1]->playerNameText->text = "Renamed";
    card->HideScoreboard();
    // Opens the card by the other route, since the one-time copy has to hold for OnRoundEnd as
    // well as ShowScoreCard.
    card->OnRoundEnd(false, nullptr);
    EXPECT_TRUE(sink.Contains("__SetProfile: _isPlayerProfilesSet = True"));
    EXPECT_EQ(card->mScoreCardPlayerProfiles[1]->playerNameText->text, "Name1");
}

// A null action is a valid argument between rounds; the press must skip the call and still close
// the card.
TEST_F(ScoreCardTest, NextRoundWithoutActionOnlyCloses) {
    card->OnRoundEnd(false, nullptr);
    driver.RunFor(1);
    card->OnNextRoundButtonClick();
    driver.RunFor(1);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
