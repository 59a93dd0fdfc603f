// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/game_scene_human_seat.h"

#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "engine/core/text_catalog.h"
#include "gameplay/hint_advisor.h"
#include "gameplay/player.h"
#include "scenes/game_scene_widgets.h"
#include "scenes/trading_panel.h"
#include "scenes/trump_panel.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

using game::HintAdvisor;
using game::Player;

namespace gamescene {

namespace {

// The row: its centre sits right of the seat's profile and score label; the spacing
// leaves each card's centre uncovered by the next card, so every card can be touched.
constexpr engine::Vec2 kRowHolderAt{130, -395};
constexpr float kRowSpacing = 82;
// Raised clear of the banner advertisement at the bottom of the screen (its top is 90
// units up): the cards' lower edge stays 15 units above it.
constexpr float kRowY = 60;

// The panels and the hand layer go just below the score card, which must still cover
// the human's row when it is opened during a hand.
void PlaceBelowScoreCard(engine::Element& root, std::initializer_list<engine::Element*> elements) {
    engine::Element* scoreCardBackdrop = root.Find(game_paths::kScoreCardBackdrop);
    if (!scoreCardBackdrop) return;
    for (engine::Element* e : elements) e->SetSiblingIndex(scoreCardBackdrop->SiblingIndex());
}

// The hint's places: its line above the panels, the table's button left of the
// human's profile, each panel's button beside the panel's own action.
constexpr engine::Vec2 kHintTextAt{0, 420};
constexpr engine::Vec2 kTableHintButtonAt{-820, -330};
constexpr engine::Vec2 kTrumpHintButtonAt{360, -175};
constexpr engine::Vec2 kTradingHintButtonAt{-672, -215};
constexpr engine::Vec2 kHintButtonSize{200, 80};

void BuildHints(engine::Element& root, Player& player, engine::Element& trumpPanel,
                engine::Element& tradingPanel, bool onMainThread) {
    HintAdvisor& advisor = player.GetElement().AddComponent<HintAdvisor>();
    advisor.mPlayer = &player;
    advisor.mSynchronous = onMainThread;
    advisor.mHintText = &AddLabel(root, names::kHintText, "", kHintTextAt, {1400, 60}, 36);
    advisor.mHintText->GetElement().SetActive(false);
    advisor.mMarker = &AddImage(root, names::kHintMarker, "tick", {0, 0}, {72, 72}).GetElement();
    advisor.mMarker->SetActive(false);
    auto ask = [&advisor] { advisor.OnHintClick(); };
    engine::Button& table =
        AddButton(root, names::kHintButton, "button_blue", engine::Tr("Hint"), kTableHintButtonAt, kHintButtonSize);
    table.AddListener(ask);
    table.GetElement().SetActive(false);
    advisor.mTableButton = &table.GetElement();
    AddButton(trumpPanel, names::kHintButton, "button_blue", engine::Tr("Hint"), kTrumpHintButtonAt, kHintButtonSize)
        .AddListener(ask);
    AddButton(tradingPanel, names::kHintButton, "button_blue", engine::Tr("Hint"), kTradingHintButtonAt,
              kHintButtonSize)
        .AddListener(ask);
    // Over the panels and the row, under the score card, the marker on top.
    PlaceBelowScoreCard(root, {&advisor.mHintText->GetElement(), advisor.mTableButton, advisor.mMarker});
}

void BuildHumanSeatPanels(GameSceneContext& ctx, GameSceneServices& services, Player& player) {
    engine::Element& root = *ctx.root;
    const TrumpPanelParts trump = BuildTrumpPanel(root, player);
    // Both computer seats keep their profile at the same place relative to the seat.
    const engine::Vec2 profileOffset = ctx.seats[1].profileHolder->AnchoredPosition();
    const TradingPanelParts trading = BuildTradingPanel(root, profileOffset);

    engine::Element& layer =
        AddElement(root, names::kHumanHand, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
    engine::Element& holder = *player.mCenterTrans;
    holder.SetParent(layer, false);
    holder.SetAnchoredPosition(kRowHolderAt);
    PlaceBelowScoreCard(root, {&trump.panel->GetElement(), &trading.panel->GetElement(), &layer});
    BuildHints(root, player, trump.panel->GetElement(), trading.panel->GetElement(),
               !ctx.options.expertOnWorker);

    player.mTrumpPanelCg = trump.panel;
    player.mTrumpPanelTickGo = trump.ticks;
    player.mTrumpPanelCardIDarkOverlayCg = trump.covers;
    player.mTradingCardHolderCg = trading.panel;
    player.mOtherPlayerTradingCardHolders = trading.slots;
    player.mTradingPlayerProfilePosTrans = trading.otherSeatPlace;
    player.mOtherPlayerDummyTrans = trading.dummy;
    player.mTradeCountLeftText = trading.label;

    if (services.panelAnimations) {
        services.panelAnimations->mAllPanelTransforms.push_back(&trump.panel->GetElement());
        services.panelAnimations->mAllPanelTransforms.push_back(&trading.panel->GetElement());
    }
}

}  // namespace

Player& BuildHumanSeat(GameSceneContext& ctx) {
    const SeatFrame& frame = ctx.seats[0];
    Player& player = frame.seat->AddComponent<Player>();
    WireSeatBase(ctx, player, frame);
    player.mCardsAnimation = ctx.cardsAnimation;
    player.mCardBuilder = ctx.cardBuilder;
    player.mCardXSpacing = kRowSpacing;
    player.mCardYPos = kRowY;
    ctx.players[0] = &player;
    // The panels lie over the shared dark overlay, which exists only once the services do.
    ctx.afterServices.push_back([&player](GameSceneContext& c, GameSceneServices& services) {
        BuildHumanSeatPanels(c, services, player);
    });
    return player;
}

}  // namespace gamescene
