// SPDX-License-Identifier: GPL-3.0-or-later
// The human's hints in the game scene: pressed on the human's decision, the expert's
// choice from the human's own view is marked with its reason, and the mark goes once
// the decision is made.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gameplay/rules/expert_advice.h"
#include "gameplay/expert_note.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/hint_advisor.h"
#include "gameplay/player.h"
#include "gameplay/round_review_panel.h"
#include "gameplay/rules/round_state.h"
#include "scenes/autopilot.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::ExpertNote;
using game::HintAdvisor;
using game::Player;
using game::RoundReviewPanel;

namespace {

using Kind = HintAdvisor::Advice::Kind;

// Each test loads a game with a human seat, lets the autopilot bring it to some decision, asks for
// a hint by touch or key, and compares what the advisor shows with what the expert functions give
// for seat 0's view of the same round. The marker's position and the hint text are checked against
// the same answer. PlayUntil must come before the request, since a hint needs an open decision,
// and WaitForHint is needed only when the advisor answers from a worker. The player and advisor
// pointers are borrowed from the loaded scene and last no longer than it.
struct HintTest : ::testing::Test {
    gamerun::GameRun run{8, GameSceneOptions{false}};
    Player* player = nullptr;
    HintAdvisor* advisor = nullptr;

    void SetUp() override {
        run.Load();
        player = dynamic_cast<Player*>(run.game->mPlayerAndAis[0]);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_NE(player, nullptr);
        advisor = player->GetElement().GetComponent<HintAdvisor>();
        ASSERT_NE(advisor, nullptr);
    }
    // The autopilot plays the human seat until `open` holds, and then the decision
    // waits (its panel up or its turn shown) for a hint.
    bool PlayUntil(const std::function<bool()>& open) {
        Autopilot pilot(run.driver);
        // The bound turns a decision that never comes into a false return instead of an endless
        // loop.
        for (int step = 0; step < 200000; ++step) {
            if (open()) {
                run.driver.RunFor(1.0f);  // the panel settles; nothing answers it
                // Asked again after the pause, so a decision that closed by itself during that
                // second counts as not reached.
                return open();
            }
            pilot.Step();
            run.driver.Advance();
        }
        return false;
    }
    // On a worker (as in the window) the answer arrives on a later frame, found by the
    // advisor's poll.
    void WaitForHint() {
        // The deadline is in real time because the worker runs in real time, while the driver's
        // clock moves only when it is stepped.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (advisor->Shown().kind == Kind::None && std::chrono::steady_clock::now() < end) {
            // Stepping a whole poll interval lets the advisor's poll come due on the virtual
            // clock; the sleep below gives the worker real time to finish. On a timeout the kind
            // is still None and the caller's assertion fails.
            run.driver.Step(game::ExpertJob<int>::kPollInterval);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    engine::Element* Marker() { return run.engine.SceneRoot().Find(game_paths::kHintMarker); }
    std::string HintText() {
        return testfind::ComponentAt<engine::TextLabel>(run.engine.SceneRoot(), game_paths::kHintText).Text();
    }
};

TEST_F(HintTest, TheCardToPlayIsTheExpertsFromTheHumansView) {
    ASSERT_TRUE(PlayUntil([&] { return player->_isPlayingCard && player->mGivePlayingCardCallback; }));
    advisor->mSynchronous = false;  // the window's way: on a worker
    engine::Element* button = advisor->mTableButton;
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    EXPECT_EQ(button->Parent(), &run.engine.SceneRoot());
    // Taken before the card is played, because playing changes the round; the reason text below is
    // worked out from this same view.
    const rules::SeatView view = rules::MakeSeatView(*player->mRound, 0);
    const rules::CardValue expected = expert::ChooseCard(view, [] {
        expert::ExpertOptions o;
        o.givenCardsAppended = false;
        return o;
    }());
    ASSERT_TRUE(run.driver.TouchElement(*button));
    WaitForHint();
    ASSERT_EQ(advisor->Shown().kind, Kind::Card);
    EXPECT_EQ(advisor->Shown().card, expected);
    EXPECT_EQ(HintText(), "Hint: " + std::string(expert::ToText(expert::CardReason(view, expected))));
    // The marker stands over that card.
    ASSERT_TRUE(Marker()->ActiveSelf());
    // Points into the player's hand, so it holds only until the hand changes; its last use is the
    // touch that plays the card.
    const CardEntry* marked = nullptr;
    for (const CardEntry& e : player->mPlayingCards)
        if (rules::ValueOf(*e.card) == expected) marked = &e;
    ASSERT_NE(marked, nullptr);
    EXPECT_NEAR(Marker()->WorldPosition().x, marked->view->WorldPosition().x, 0.5f);

    // Played: the mark goes with the decision.
    ASSERT_TRUE(run.driver.TouchElement(*marked->view));
    run.driver.RunFor(0.2f);
    EXPECT_EQ(advisor->Shown().kind, Kind::None);
    EXPECT_FALSE(Marker()->ActiveSelf());
    EXPECT_FALSE(testfind::ElementAt(run.engine.SceneRoot(), game_paths::kHintText).ActiveSelf());
}

TEST_F(HintTest, TheTrumpPanelsHintMarksTheExpertsSuit) {
    ASSERT_TRUE(PlayUntil([&] {
        return static_cast<bool>(player->mSetTrumpCallback) &&
               player->mTrumpPanelCg->GetElement().ActiveSelf();
    }));
    // With the answer worked out within the touch, the kind can be checked on the next line
    // without WaitForHint.
    advisor->mSynchronous = true;
    ASSERT_TRUE(run.driver.Touch(game_paths::kTrumpHintButton));
    ASSERT_EQ(advisor->Shown().kind, Kind::Trump);
    const rules::SeatView view = rules::MakeSeatView(*player->mRound, 0);
    // The suit is decided on a hand of five cards, so the expected suit below rests on those five
    // alone.
    ASSERT_EQ(view.hand.size(), 5u);
    expert::ExpertOptions options;
    options.givenCardsAppended = false;
    const CardType suit = expert::DecideTrump(view, options).suit;
    EXPECT_EQ(advisor->Shown().suit, suit);
    EXPECT_EQ(HintText(), "Hint: " + std::string(expert::ToText(expert::TrumpReason(view, suit))));
    const engine::Element* button =
        run.engine.SceneRoot().Find(game_paths::TrumpSuitPath(static_cast<int>(suit)));
    EXPECT_NEAR(Marker()->WorldPosition().x, button->WorldPosition().x, 0.5f);
    // Outside a decision the hint does nothing.
}

TEST_F(HintTest, NoDecisionNoHint) {
    // Called directly because the button is hidden outside a decision and could not be touched.
    advisor->OnHintClick();
    run.driver.Step(0);
    EXPECT_EQ(advisor->Shown().kind, Kind::None);
    EXPECT_FALSE(advisor->mTableButton->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(HintTest, TheGameOverCardSaysHowManyCardsTheExpertWouldHavePlayedOtherwise) {
    Autopilot pilot(run.driver);
    ASSERT_TRUE(pilot.PlayToGameOver());
    ExpertNote* note = run.FindComponent<ExpertNote>(game_paths::kScoreCard);
    ASSERT_NE(note, nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Count() is empty until the expert has gone through the game, so frames are run against a
    // real-time limit; Step(0) runs them without moving the virtual clock.
    while (!note->Count() && std::chrono::steady_clock::now() < end) {
        run.driver.Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(note->Count());
    // The autopilot plays by the computer seats' rule: the expert differs somewhere.
    EXPECT_GT(*note->Count(), 0);
    // Six rounds of ten tricks, with one card from the human in each, give at most 60.
    EXPECT_LE(*note->Count(), 60);
    engine::Element* line = run.engine.SceneRoot().Find(game_paths::kExpertNote);
    ASSERT_TRUE(line && line->ActiveSelf());
    EXPECT_EQ(line->GetComponent<engine::TextLabel>()->Text(),
              "The expert would have made " + std::to_string(*note->Count()) + " of your decisions differently.");

    // The last round's review marks those tricks.
    pilot.CloseFullScreenAd();
    run.driver.RunFor(1);
    ASSERT_TRUE(run.driver.Touch(game_paths::kReviewButton));
    auto* review = run.FindComponent<RoundReviewPanel>(game_paths::kRoundReview);
    ASSERT_NE(review, nullptr);
    ASSERT_EQ(review->Verdicts().size(), 10u);
    for (const expert::CardPlayVerdict& v : review->Verdicts()) {
        review->ShowTrick(v.trick);
        const std::string& text =
            testfind::ComponentAt<engine::TextLabel>(run.engine.SceneRoot(), game_paths::kReviewTrickWinner).Text();
        // Checked in both directions: the phrase must appear for a trick with a better card and
        // must be absent for one without.
        EXPECT_EQ(text.find(" would have taken about ") != std::string::npos, v.better.has_value()) << text;
        if (v.better) {
            EXPECT_NE(text.find(RoundReviewPanel::BetterText(v)), std::string::npos) << text;
        }
    }
}

}  // namespace

namespace {

TEST_F(HintTest, InATradeTheTakeIsBlindAndTheGiveIsTheExpertsCard) {
    ASSERT_TRUE(PlayUntil([&] { return player->_isTradingCards && player->_isTakingTradingCard; }));
    advisor->mSynchronous = true;
    ASSERT_TRUE(run.driver.Touch(game_paths::kTradingHintButton));
    EXPECT_EQ(advisor->Shown().kind, Kind::Take);
    EXPECT_EQ(HintText(), "Hint: take any face-down card: they lie shuffled");
    EXPECT_FALSE(Marker()->ActiveSelf());

    // A copy, made before a card is taken, because the trade changes the hand. A hint to give away
    // the newly taken card would not be found in it.
    const std::vector<rules::CardValue> before = player->mRound->hands[0];
    // The autopilot resumes here and takes a card, which moves the trade on from taking to giving.
    ASSERT_TRUE(PlayUntil([&] { return player->_isTradingCards && !player->_isTakingTradingCard; }));
    ASSERT_TRUE(run.driver.Touch(game_paths::kTradingHintButton));
    ASSERT_EQ(advisor->Shown().kind, Kind::Give);
    // One of the cards held when the trade began, still in the hand.
    const rules::CardValue card = advisor->Shown().card;
    EXPECT_NE(std::find(before.begin(), before.end(), card), before.end());
    const auto held = std::find_if(player->mPlayingCards.begin(), player->mPlayingCards.end(),
                                   [&](const CardEntry& e) { return rules::ValueOf(*e.card) == card; });
    ASSERT_NE(held, player->mPlayingCards.end());
    ASSERT_TRUE(Marker()->ActiveSelf());
    EXPECT_NEAR(Marker()->WorldPosition().x, held->view->WorldPosition().x, 0.5f);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(HintText().rfind("Hint: ", 0), 0u);
}

}  // namespace

namespace {

TEST_F(HintTest, TheHKeyAsksForTheHintAsTheButtonDoes) {
    ASSERT_TRUE(PlayUntil([&] { return player->_isPlayingCard && player->mGivePlayingCardCallback; }));
    run.driver.PressKey(engine::KeyEvent{engine::Key::H, /*ctrl=*/true});
    run.driver.Step(0);
    EXPECT_EQ(advisor->Shown().kind, Kind::None);  // Ctrl+H is not the hint
    // Set before the key press, since the press is what starts the search.
    advisor->mSynchronous = false;
    run.driver.PressKey(engine::Key::H);
    WaitForHint();
    EXPECT_EQ(advisor->Shown().kind, Kind::Card);
}

}  // namespace
