// SPDX-License-Identifier: GPL-3.0-or-later
// The human seat in the real "GameScene": what the builder puts where, the drawing
// order of the panels and the human's row, the trump panel through touches, and a
// trade as the screen shows it.
#include <gtest/gtest.h>

#include "common/panel_animations.h"
#include "gameplay/ai.h"
#include "gameplay/player.h"
#include "scenes/autopilot.h"
#include "tests/scenes/game_run.h"
#include "tests/support/element_at.h"
#include "scenes/game_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace game_paths = gamescene::paths;
namespace shared_paths = sceneservices::paths;

using game::AI;
using game::Player;
using game::PlayerAndAI;

namespace {

using gamerun::GameRun;

// Each test gets its own run with seed 6 and a human in seat 0, already loaded, with that seat
// held as a Player. The tests move the game on through the run's driver, by frames, touches or the
// autopilot, then read the result from two sides: the player's fields and the element tree, looked
// up by path from the scene root. What the screen shows is thereby compared with what the game
// holds at the same moment.
struct HumanSceneTest : ::testing::Test {
    GameRun run{6, GameSceneOptions{false}};
    Player* player = nullptr;
    engine::Element& Root() { return run.engine.SceneRoot(); }
    engine::Element& At(std::string_view path) { return testfind::ElementAt(Root(), path); }
    // The seat is read only after Load, which fills the game's seats. A fatal failure here makes
    // gtest skip the test body, so the tests use player without a null check.
    void SetUp() override {
        run.Load();
        player = dynamic_cast<Player*>(run.game->mPlayerAndAis[0]);
        ASSERT_NE(player, nullptr);
    }
    // Being active is not enough: a panel part way through its fade, say at alpha 0.5, still
    // counts as not up.
    bool TrumpPanelUp() {
        engine::Element& panel = At(game_paths::kTrumpPanel);
        return panel.ActiveSelf() && panel.GetComponent<engine::FadeGroup>()->alpha >= 0.99f;
    }
};

TEST(HumanSceneVariants, SeatZeroIsTheHumanUnlessAComputerIsAsked) {
    {
        // The inner block destroys this run before the second is built, so the two scenes never
        // exist side by side.
        GameRun human(1, GameSceneOptions{false});
        human.Load();
        EXPECT_NE(dynamic_cast<Player*>(human.game->mPlayerAndAis[0]), nullptr);
    }
    GameRun bots(1, GameSceneOptions{true});
    bots.Load();
    EXPECT_NE(dynamic_cast<AI*>(bots.game->mPlayerAndAis[0]), nullptr);
    // With a computer in seat 0 the trump panel is absent from the tree, not just hidden, so the
    // lookup by path finds nothing.
    EXPECT_EQ(bots.engine.SceneRoot().Find(game_paths::kTrumpPanel), nullptr);
}

TEST_F(HumanSceneTest, PanelsAreWiredAndListed) {
    run.driver.Step(0);  // the scene starts: the slots' places are recorded
    ASSERT_EQ(player->mTrumpPanelTickGo.size(), 4u);
    ASSERT_EQ(player->mTrumpPanelCardIDarkOverlayCg.size(), 4u);
    for (int suit = 0; suit < 4; ++suit) {
        const std::string button = game_paths::TrumpSuitPath(suit);
        // Addresses are compared, so entry 0 must be the very tick under suit button 0, and so on.
        // A list in another order would fail.
        EXPECT_EQ(player->mTrumpPanelTickGo[static_cast<std::size_t>(suit)],
                  &At((button + "/Tick").c_str()));
        // The list holds fade components, so the check goes back to the element each one sits on.
        EXPECT_EQ(
            &player->mTrumpPanelCardIDarkOverlayCg[static_cast<std::size_t>(suit)]->GetElement(),
            &At((button + "/Cover").c_str()));
    }
    // There is one slot for each card of a ten-card hand; the trade test below indexes the
    // positions by slot number.
    EXPECT_EQ(player->mOtherPlayerTradingCardHolders.size(), 10u);
    EXPECT_EQ(player->mOtherPlayerTradingCardPositions.size(), 10u);
    EXPECT_EQ(player->mTradeCountLeftText,
              At(game_paths::kTradingLabel).GetComponent<engine::TextLabel>());
    EXPECT_EQ(player->mOtherPlayerDummyTrans, &At(game_paths::kOtherPlayerDummy));
    EXPECT_EQ(player->mCenterTrans, &At(game_paths::kHumanHand));

    const auto& listed = PanelAnimations::instance->mAllPanelTransforms;
    for (std::string_view panel : {game_paths::kTrumpPanel, game_paths::kTradingPanel}) {
        // Both panels must be in the shared animation list even while they are inactive.
        EXPECT_NE(std::find(listed.begin(), listed.end(), &At(panel)), listed.end()) << panel;
        EXPECT_FALSE(At(panel).ActiveSelf()) << panel;
    }
}

TEST_F(HumanSceneTest, HumanRowLiesOverThePanelsAndTheOverlayButUnderTheScoreCard) {
    // Among siblings, a higher index is drawn later and so lies on top. Each neighbouring pair is
    // compared, which fixes the whole order from the overlay up to the score card.
    const int overlay = At(shared_paths::kDarkOverlay).SiblingIndex();
    const int trump = At(game_paths::kTrumpPanel).SiblingIndex();
    const int trading = At(game_paths::kTradingPanel).SiblingIndex();
    const int hand = At(game_paths::kHumanHandLayer).SiblingIndex();
    const int scoreCard = At(game_paths::kScoreCardBackdrop).SiblingIndex();
    EXPECT_LT(overlay, trump);
    EXPECT_LT(trump, trading);
    EXPECT_LT(trading, hand);
    EXPECT_LT(hand, scoreCard);
    // This is the seat's place outside a trade; the trade test shows the partner's seat moved
    // under the human's hand layer.
    EXPECT_LT(At(game_paths::SeatPath(1)).SiblingIndex(), overlay);
}

TEST_F(HumanSceneTest, TrumpChosenThroughThePanel) {
    // Round 1: the dealer is seat 2, so the human sets trump after its first five cards.
    ASSERT_TRUE(run.driver.RunUntil([&] { return TrumpPanelUp(); }, 30));
    // Only half the hand is dealt at this point. The other five cards come after the choice is
    // confirmed.
    EXPECT_EQ(player->mPlayingCards.size(), 5u);
    for (const CardEntry& e : player->mPlayingCards)
        EXPECT_EQ(e.view->Parent(), &At(game_paths::kHumanHand));

    // The overlay covers the table: the score button beneath it takes no touch.
    EXPECT_FALSE(run.driver.Touch(game_paths::kScoreButton));
    // A card of the row lies over the overlay; touching it plays nothing.
    ASSERT_TRUE(run.driver.TouchElement(*player->mPlayingCards.back().view));
    EXPECT_EQ(player->mPlayingCards.size(), 5u);

    // Confirm without a choice: nothing happens.
    ASSERT_TRUE(run.driver.Touch(game_paths::kTrumpConfirmButton));
    // Half a second gives a wrongly accepted confirm time to start fading the panel, which the
    // next check would notice.
    run.driver.RunFor(0.5f);
    EXPECT_TRUE(TrumpPanelUp());
    EXPECT_EQ(run.game->GetTrumpType(), CardType::None);

    // Suit 1 is touched first and suit 0 second, so the last choice has to replace the earlier
    // one: tick 0 on, tick 1 off, and cover 1 back at its dimmed alpha.
    ASSERT_TRUE(run.driver.Touch(game_paths::TrumpSuitPath(1)));
    ASSERT_TRUE(run.driver.Touch(game_paths::TrumpSuitPath(0)));
    // The cover's alpha is compared with an exact value below, so its fade must have ended first.
    run.driver.RunFor(0.4f);
    EXPECT_TRUE(At(game_paths::TrumpTickPath(0)).ActiveSelf());
    EXPECT_FALSE(At(game_paths::TrumpTickPath(1)).ActiveSelf());
    EXPECT_FLOAT_EQ(At(game_paths::TrumpCoverPath(1)).GetComponent<engine::FadeGroup>()->alpha, 0.7f);
    ASSERT_TRUE(run.driver.Touch(game_paths::kTrumpConfirmButton));
    // Trump is read straight after the touch, with no frame run in between: the confirm sets it at
    // once, not when the panel has gone.
    EXPECT_EQ(run.game->GetTrumpType(), CardType::Spade);

    // The rest is dealt; the panel and the overlay go.
    run.driver.RunFor(1.5f);
    EXPECT_FALSE(At(game_paths::kTrumpPanel).ActiveSelf());
    EXPECT_EQ(player->mPlayingCards.size(), 10u);
    EXPECT_EQ(PanelAnimations::instance->ActivePanelCount(), 0);
    EXPECT_TRUE(At(shared_paths::kDarkOverlay).IsCollapsed());
}

TEST_F(HumanSceneTest, TradeShowsTheOtherSeatsCardsOverThePanel) {
    Autopilot pilot(run.driver);
    engine::Element& panel = At(game_paths::kTradingPanel);
    // An hour of the driver's time bounds the loop, so a stalled game ends in a failed assertion
    // instead of hanging.
    const double end = run.driver.Now() + 3600;
    auto panelUp = [&] {
        return panel.ActiveSelf() && panel.GetComponent<engine::FadeGroup>()->alpha >= 0.99f;
    };
    // The panel is checked again after every frame, before the pilot's next step, so the loop
    // stops with the trade on screen before the pilot acts on the fully shown panel.
    while (!panelUp() && !pilot.IsGameOver() && run.driver.Now() < end) {
        pilot.Step();
        run.driver.Advance();
    }
    ASSERT_TRUE(panelUp()) << "no trade for the human in this game";
    run.driver.RunFor(0.1f);

    // The index names the trade partner, so the checks work for whichever computer seat the human
    // is taking from.
    const PlayerAndAI& other =
        *run.game->mPlayerAndAis[static_cast<std::size_t>(player->_takingCardsFromPlayerIndex)];
    // The partner's whole seat hangs under the hand layer during the trade. That layer has a
    // higher sibling index than the trading panel, which is what lifts the cards over it.
    EXPECT_EQ(other.GetElement().Parent(), &At(game_paths::kHumanHandLayer));
    // The label follows the count still to trade, with a singular form: 1 gives "Trade 1 Card", 3
    // gives "Trade 3 Cards".
    EXPECT_EQ(At(game_paths::kTradingLabel).GetComponent<engine::TextLabel>()->text,
              player->_tradeCountLeft == 1 ? std::string("Trade 1 Card")
                                           : "Trade " + std::to_string(player->_tradeCountLeft) + " Cards");
    ASSERT_EQ(other.mPlayingCards.size(), 10u);
    ASSERT_EQ(player->_faceDownSlots.size(), 10u);
    // Cards do not lie in hand order: _faceDownSlots maps a card's index to its slot. If entry 0
    // is 7, the first card must lie at position 7. Only x and y are compared, with a small
    // tolerance.
    for (std::size_t i = 0; i < other.mPlayingCards.size(); ++i) {
        const engine::Vec3 at = other.mPlayingCards[i].view->WorldPosition();
        const auto slot = static_cast<std::size_t>(player->_faceDownSlots[i]);
        EXPECT_NEAR(at.x, player->mOtherPlayerTradingCardPositions.at(slot).x, 1e-2f) << i;
        EXPECT_NEAR(at.y, player->mOtherPlayerTradingCardPositions.at(slot).y, 1e-2f) << i;
    }
    // Drawn over the panel and the overlay: a touch at a card's centre reaches the card
    // (and takes it).
    const CardView& card = *other.mPlayingCards[4].view;
    // DispatchTouch returns the element that took the touch, so a panel or overlay lying above the
    // card would show up here as a different address.
    EXPECT_EQ(run.engine.DispatchTouch(card.WorldCenter()), &card);
    EXPECT_FALSE(player->_isTakingTradingCard);

    // The autopilot finishes the trade and the game.
    EXPECT_TRUE(pilot.PlayToGameOver());
}

}  // namespace
