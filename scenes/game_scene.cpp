// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/game_scene.h"

#include "common/game_settings.h"
#include "engine/store/prefs_store.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/deck_manager.h"
#include "gameplay/game_flow_watch.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/player_and_ai.h"
#include "gameplay/score_card_manager.h"
#include "gameplay/ui_manager.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/card_template.h"
#include "playing_card_sdk/cards_animation.h"
#include "playing_card_sdk/cards_helper.h"
#include "playing_card_sdk/default_card_sprites.h"
#include "scenes/desktop_extras.h"
#include "scenes/game_scene_parts.h"
#include "scenes/game_scene_widgets.h"
#include "scenes/seat_profiles_keeper.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

using game::CardTradingManager;
using game::DeckManager;
using game::GameFlowWatch;
using game::GameManager;
using game::HandManager;
using game::PlayerAndAI;
using game::ScoreCardManager;
using game::UIManager;

namespace gamescene {

namespace {

// Only places the button. ctx.scoreCardManager is still null at this stage, so the click is
// connected later by WireScoreButton, which finds the button again by its path.
void BuildScoreButton(GameSceneContext& ctx) {
    AddButton(*ctx.root, names::kScoreButton, "button_blue", engine::Tr("Score Card"), {-760, 405}, {260, 70});
}

// The score card is made after the services; its button on the table is wired then.
void WireScoreButton(GameSceneContext& ctx) {
    // The listener keeps a copy of this pointer and not ctx, because ctx is a local of
    // BuildGameScene and is gone by the time anyone clicks.
    ScoreCardManager* card = ctx.scoreCardManager;
    engine::Element* element = engine::FindOrReport(*ctx.root, game_paths::kScoreButton);
    if (auto* button = element ? element->GetComponent<engine::Button>() : nullptr)
        button->AddListener([card] { card->ShowScoreCard(); });
}

}  // namespace

// Needs ctx.deck to be set already, and must run before the seats are built: BuildHumanSeat copies
// ctx.cardsAnimation and ctx.cardBuilder into the player, and would copy nulls if it came first.
void BuildCardToolkitAndManagers(GameSceneContext& ctx) {
    engine::Element& toolkit = ctx.root->CreateChild(names::kCardToolkit);
    // The gathered deck's look from the first round on: no overall shadows.
    engine::Element& cardTemplate = BuildCardTemplate(toolkit, kCardViewSize, false);
    cardTemplate.SetName(names::kCardTemplate);
    cardTemplate.SetActive(false);

    ctx.cardBuilder = &toolkit.AddComponent<CardBuilder>();
    ApplyDefaultCardSprites(*ctx.cardBuilder);
    // The four-colour sprites go on after the default ones, so they have the last word when the
    // stored flag is on.
    if (game_settings::ReadFlag(engine::Engine::Current().Prefs(), game_settings::kFourColourKey))
        ApplyFourColourCardSprites(*ctx.cardBuilder);
    ctx.cardBuilder->uiCardsParent = ctx.deck;
    ctx.cardBuilder->uiCardPr = &cardTemplate;
    ctx.cardsAnimation = &toolkit.AddComponent<CardsAnimation>();
    ctx.cardsAnimation->cardBuilder = ctx.cardBuilder;
    ctx.cardsAnimation->initialCardsTransform = ctx.deck;
    ctx.cardsHelper = &toolkit.AddComponent<CardsHelper>();
    ctx.cardsHelper->cardAnimation = ctx.cardsAnimation;
    ctx.cardsHelper->cardbuilder = ctx.cardBuilder;

    // The managers are only created here. Most of their links wait for WireManagers, since the
    // seats and the score card do not exist yet.
    engine::Element& managers = ctx.root->CreateChild(names::kManagers);
    ctx.gameManager = &managers.AddComponent<GameManager>();
    ctx.handManager = &managers.AddComponent<HandManager>();
    ctx.cardTradingManager = &managers.AddComponent<CardTradingManager>();
    ctx.deckManager = &managers.AddComponent<DeckManager>();
    ctx.uiManager = &managers.AddComponent<UIManager>();
    ctx.flowWatch = &managers.AddComponent<GameFlowWatch>();
}

// Copies pointers out of ctx as they are now, so it has to come after the seats, the score card
// and the managers are made; a field still null here stays null in the manager.
void WireManagers(GameSceneContext& ctx) {
    GameManager& game = *ctx.gameManager;
    // Seats are appended in seat order, so index 2 in each of the three lists is seat 2. A second
    // call on the same managers would append them all again.
    for (PlayerAndAI* seat : ctx.players) {
        game.mPlayerAndAis.push_back(seat);
        ctx.handManager->mPlayerAndAis.push_back(seat);
        ctx.cardTradingManager->mPlayerAndAis.push_back(seat);
    }
    game.mCardTradingManager = ctx.cardTradingManager;
    game.mScoreCardManager = ctx.scoreCardManager;
    game.mDeckManager = ctx.deckManager;
    game.mHandManager = ctx.handManager;
    game.mUIManager = ctx.uiManager;
    engine::Element* roundLabel = engine::FindOrReport(*ctx.root, game_paths::kRoundLabel);
    game.mRoundCountText = roundLabel ? roundLabel->GetComponent<engine::TextLabel>() : nullptr;

    ctx.flowWatch->mGameManager = &game;

    auto& keeper = game.GetElement().AddComponent<SeatProfilesKeeper>();
    keeper.mGameManager = &game;
    for (int i = 0; i < kSeatCount; ++i)
        keeper.mSeatProfiles[static_cast<std::size_t>(i)] = ctx.seats[static_cast<std::size_t>(i)].profile;

    ctx.handManager->mUIManager = ctx.uiManager;

    ctx.deckManager->mCardsHelper = ctx.cardsHelper;
    ctx.deckManager->mCardsAnimation = ctx.cardsAnimation;

    UIManager& ui = *ctx.uiManager;
    ui.mGameManager = &game;
    ui.mCardBuilder = ctx.cardBuilder;
    ui.mCardsAnimation = ctx.cardsAnimation;
    // Both lists are filled in step, so one seat index picks a seat's card place and its avatar.
    for (int i = 0; i < kSeatCount; ++i) {
        ui.mPlayerIPlayedCardPosition.push_back(ctx.playedCardPlaces[static_cast<std::size_t>(i)]);
        ui.mPlayerIAvatarTrans.push_back(ctx.seats[static_cast<std::size_t>(i)].avatar);
    }
    if (engine::Element* trump = engine::FindOrReport(*ctx.root, game_paths::kTrump)) {
        ui.mTrumpHolderCg = trump->GetComponent<engine::FadeGroup>();
        // Looked up from the Trump element and not from the root, hence the bare names instead of
        // the full paths.
        engine::Element* frame = engine::FindOrReport(*trump, names::kFrame);
        engine::Element* icon = engine::FindOrReport(*trump, names::kIcon);
        ui.mTrumpCardFrameImage = frame ? frame->GetComponent<engine::Image>() : nullptr;
        ui.mTrumpCardIcon = icon ? icon->GetComponent<engine::Image>() : nullptr;
    }
    ui.mTrumpCardBlackFrameSprite = {"trump_frame_black"};
    ui.mTrumpCardRedFrameSprite = {"trump_frame_red"};
    ui.mPlayedCardScale = {1, 1, 1};
}

}  // namespace gamescene

void BuildGameScene(engine::Element& root, const GameSceneOptions& options) {
    using namespace gamescene;
    GameSceneContext ctx;
    ctx.root = &root;
    ctx.options = options;
    // The argument of value_or is evaluated either way: the stored setting is read even when the
    // options name a level, and is then dropped.
    ctx.opponents = options.opponents.value_or(OpponentLevelFromSetting(
        engine::Engine::Current().Prefs().GetString(kOpponentsSettingKey)));

    BuildTableBackground(ctx);
    BuildDeckAndTrickArea(ctx);
    BuildTrumpIndicator(ctx);
    BuildSeatFrames(ctx);
    BuildCardToolkitAndManagers(ctx);
    BuildSeatZero(ctx);
    // Starts at 1 because BuildSeatZero has already filled seat 0, with three seats leaving 1 and
    // 2.
    for (int i = 1; i < kSeatCount; ++i) BuildBotSeat(ctx, i);
    BuildScoreButton(ctx);

    GameSceneServices services = AddGameSceneServices(root);
    BuildScoreCard(ctx, services);
    ctx.scoreCardManager->mOpponentLevel = ctx.opponents;
    BuildRoundReview(ctx);
    WireScoreButton(ctx);
    // Runs after BuildScoreCard because the human seat's panels are slotted in just below the
    // score card's backdrop, and stay where they were added if it is not found. A queued function
    // must not add to this list, as growing the vector would invalidate the loop.
    for (auto& build : ctx.afterServices) build(ctx, services);

    WireManagers(ctx);
    AddGameDesktopExtras(root, *services.panelAnimations);
}

// The options are captured by value, since the builder runs later, when the caller's object may no
// longer exist. With no opponent level given, each build reads the stored setting afresh.
void RegisterGameScene(engine::Engine& engine, const GameSceneOptions& options) {
    engine.RegisterScene(kGameSceneName,
                         [options](engine::Element& root) { BuildGameScene(root, options); });
}
