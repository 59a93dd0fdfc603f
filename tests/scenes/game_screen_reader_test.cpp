// SPDX-License-Identifier: GPL-3.0-or-later
// The screen reader and the scenes' path headers: what the reader hands out is what the
// builder wired into the seats, panels and managers (so a path that drifts from the
// builder fails here, not as an autopilot that silently waits for ever), and a reading
// lasts exactly as long as the scene it was taken from.
#include <gtest/gtest.h>

#include "gameplay/player.h"
#include "gameplay/player_turn_indication_manager.h"
#include "gameplay/ui_manager.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/game_scene_paths.h"
#include "scenes/game_screen_reader.h"
#include "scenes/scene_services_paths.h"
#include "tests/scenes/game_run.h"

namespace {

using gamerun::GameRun;
using Reading = GameScreenReader::Reading;

// Paths are spelt from names when the program is compiled, parts of parts included.
inline constexpr char kPanel[] = "Panel";
inline constexpr char kRow[] = "Row";
inline constexpr char kOk[] = "OkButton";
inline constexpr std::string_view kPanelRow = scenepaths::kJoinedPath<kPanel, kRow>;
inline constexpr std::string_view kPanelRowOk = scenepaths::kJoinedPath<kPanelRow, kOk>;
static_assert(scenepaths::kJoinedPath<kPanel> == "Panel");
static_assert(kPanelRowOk == "Panel/Row/OkButton");
static_assert(kPanelRowOk.data()[kPanelRowOk.size()] == '\0', "usable as a C string");

TEST(GameScreenReader, HandsOutTheElementsTheBuilderWiredIntoTheHumanSeat) {
    GameRun run{6, GameSceneOptions{false}};
    run.Load();
    auto* player = dynamic_cast<game::Player*>(run.game->mPlayerAndAis[0]);
    ASSERT_NE(player, nullptr);
    GameScreenReader reader;
    ASSERT_EQ(reader.Refresh(run.engine.SceneRoot()), Reading::Fresh);
    const GameScreen& s = reader.Screen();

    EXPECT_TRUE(s.IsGameScene());
    EXPECT_EQ(s.managers.Get(), &run.game->GetElement());
    EXPECT_EQ(s.humanSeat.Get(), &player->GetElement());
    EXPECT_EQ(s.humanHand.Get(), player->mCenterTrans);
    ASSERT_NE(player->mCenterTrans, nullptr);
    EXPECT_EQ(s.humanLayer.Get(), player->mCenterTrans->Parent());
    ASSERT_NE(player->mPlayerTurnIndicationManager, nullptr);
    EXPECT_EQ(s.turn.Get(), &player->mPlayerTurnIndicationManager->GetElement());
    ASSERT_NE(s.cardToolkit.Get(), nullptr);
    EXPECT_EQ(s.cardToolkit->GetComponent<CardBuilder>(), player->mCardBuilder);

    // The human seat's panels, the suits in suit order.
    EXPECT_EQ(s.trumpPanel.Get(), &player->mTrumpPanelCg->GetElement());
    EXPECT_EQ(s.tradingPanel.Get(), &player->mTradingCardHolderCg->GetElement());
    ASSERT_EQ(s.ticks.size(), player->mTrumpPanelTickGo.size());
    for (int suit = 0; suit < static_cast<int>(s.ticks.size()); ++suit) {
        EXPECT_EQ(s.Tick(suit), player->mTrumpPanelTickGo[static_cast<std::size_t>(suit)]) << suit;
        ASSERT_NE(s.SuitButton(suit), nullptr) << suit;
        EXPECT_EQ(s.Tick(suit)->Parent(), s.SuitButton(suit)) << suit;
    }
    EXPECT_EQ(s.Tick(-1), nullptr);
    EXPECT_EQ(s.SuitButton(static_cast<int>(s.suitButtons.size())), nullptr);
    ASSERT_NE(s.confirm.Get(), nullptr);
    EXPECT_EQ(s.confirm->Parent(), s.trumpPanel.Get());

    // The score card's buttons are the ones its manager shows and hides.
    ASSERT_NE(run.scoreCard, nullptr);
    EXPECT_EQ(s.scoreCard.Get(), &run.scoreCard->GetElement());
    EXPECT_EQ(s.nextRound.Get(), run.scoreCard->mNextRoundButtonGo);
    EXPECT_EQ(s.continueButton.Get(), run.scoreCard->mContinueButtonGo);
    EXPECT_EQ(s.lobbyButton.Get(), run.scoreCard->mLobbyButtonGo);
    EXPECT_EQ(s.playAgain.Get(), run.scoreCard->mPlayAgainButtonGo);
    ASSERT_NE(s.scoreCardTitleText.Get(), nullptr);
    EXPECT_NE(s.scoreCardTitleText->GetComponent<engine::TextLabel>(), nullptr);

    // The trump indicator and the trick as the table's manager draws them.
    auto* ui = run.FindComponent<game::UIManager>(gamescene::paths::kManagers);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(s.trump.Get(), &ui->mTrumpHolderCg->GetElement());
    EXPECT_EQ(s.trumpIcon.Get(), &ui->mTrumpCardIcon->GetElement());
    EXPECT_EQ(s.trickArea.Get(), ui->mPlayerIPlayedCardPosition[0]->Parent());

    // The back panel's two answers lie on its panel.
    ASSERT_NE(s.backPanel.Get(), nullptr);
    EXPECT_EQ(s.quitButton->Parent(), s.backPanel.Get());
    EXPECT_EQ(s.stayButton->Parent(), s.backPanel.Get());

    EXPECT_EQ(reader.Refresh(run.engine.SceneRoot()), Reading::Same);
}

TEST(GameScreenReader, AReadingLastsAsLongAsItsScene) {
    GameRun run{3};  // computer seats only: no panels of a human seat
    run.engine.RegisterScene("Bare", [](engine::Element& root) { root.CreateChild("Nothing"); });
    run.engine.RegisterScene("WithBackPanel", [](engine::Element& root) {
        namespace names = sceneservices::names;
        root.CreateChild(names::kBackPanel).CreateChild(names::kPanel).CreateChild(names::kStayButton);
    });
    engine::Element& root = run.engine.SceneRoot();
    run.Load();
    GameScreenReader reader;
    ASSERT_EQ(reader.Refresh(root), Reading::Fresh);
    EXPECT_TRUE(reader.Screen().IsGameScene());
    EXPECT_FALSE(reader.Screen().trumpPanel);
    EXPECT_EQ(reader.Screen().Tick(0), nullptr);
    const engine::Ref<engine::Element> firstGame = reader.Screen().managers;

    // Play again: the same scene name, a new table.
    run.engine.LoadSceneNow(kGameSceneName);
    ASSERT_EQ(reader.Refresh(root), Reading::Fresh);
    EXPECT_FALSE(reader.Screen().managers == firstGame);
    EXPECT_EQ(reader.Screen().managers.Get(), root.Find(gamescene::paths::kManagers));
    EXPECT_EQ(reader.Refresh(root), Reading::Same);

    // Another scene with the back panel reads as the back panel alone.
    run.engine.LoadSceneNow("WithBackPanel");
    ASSERT_EQ(reader.Refresh(root), Reading::Fresh);
    EXPECT_FALSE(reader.Screen().IsGameScene());
    EXPECT_FALSE(reader.Screen().scoreCard);
    EXPECT_EQ(reader.Screen().stayButton.Get(), root.Find(sceneservices::paths::kStayButton));
    EXPECT_EQ(reader.Refresh(root), Reading::Same);

    run.engine.LoadSceneNow("Bare");
    EXPECT_EQ(reader.Refresh(root), Reading::None);
}

}  // namespace
