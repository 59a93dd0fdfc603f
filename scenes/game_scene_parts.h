// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces of the game scene builder and what they hand each other. The builder
// lays the table out in drawing order: table, deck, trick area, seats, managers,
// services, then the pop-up panels (so those are drawn over the shared dark overlay).
#include <array>
#include <functional>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/trick_rules.h"
#include "scenes/game_scene.h"
#include "scenes/scene_services.h"

class CardBuilder;
class CardsAnimation;
class CardsHelper;
namespace game {
class CardTradingManager;
class DeckManager;
class GameFlowWatch;
class GameManager;
class HandManager;
class PlayerAndAI;
}  // namespace game
class PlayerProfile;
namespace game {
class PlayerTurnIndicationManager;
class ScoreCardManager;
class UIManager;
}  // namespace game

namespace gamescene {

inline constexpr int kSeatCount = rules::kSeatCount;

// What every seat shows on the table, whatever kind of seat sits there.
struct SeatFrame {
    int index = 0;
    engine::Element* seat = nullptr;  // "SeatN": the seat component goes here
    engine::Element* hand = nullptr;  // "SeatN/Hand": mCenterTrans
    engine::Element* profileHolder = nullptr;
    PlayerProfile* profile = nullptr;
    engine::Element* avatar = nullptr;  // where won tricks disappear
    engine::TextLabel* score = nullptr;
    engine::FadeGroup* dealerBadge = nullptr;
    game::PlayerTurnIndicationManager* turn = nullptr;
};

struct GameSceneContext {
    engine::Element* root = nullptr;
    GameSceneOptions options;
    // The level of the computer seats 1 and 2: the options' or the stored setting.
    OpponentLevel opponents = OpponentLevel::Normal;

    // Card toolkit and managers, made before the seats are filled in.
    CardsHelper* cardsHelper = nullptr;
    CardBuilder* cardBuilder = nullptr;
    CardsAnimation* cardsAnimation = nullptr;
    game::GameManager* gameManager = nullptr;
    game::HandManager* handManager = nullptr;
    game::CardTradingManager* cardTradingManager = nullptr;
    game::DeckManager* deckManager = nullptr;
    game::UIManager* uiManager = nullptr;
    game::ScoreCardManager* scoreCardManager = nullptr;
    game::GameFlowWatch* flowWatch = nullptr;

    engine::Element* deck = nullptr;
    std::array<engine::Element*, kSeatCount> playedCardPlaces{};
    std::array<SeatFrame, kSeatCount> seats{};
    std::array<game::PlayerAndAI*, kSeatCount> players{};

    // Run after the services exist (the dark overlay is in place), in order: where a
    // seat adds its own pop-up panels and lists them with the panel animations.
    std::vector<std::function<void(GameSceneContext&, GameSceneServices&)>> afterServices;
};

// Table content, in drawing order.
void BuildTableBackground(GameSceneContext& ctx);
void BuildDeckAndTrickArea(GameSceneContext& ctx);
void BuildTrumpIndicator(GameSceneContext& ctx);
void BuildSeatFrames(GameSceneContext& ctx);
void BuildCardToolkitAndManagers(GameSceneContext& ctx);

// The seats. Seat 0 is the seam where the human seat plugs in: it fills
// ctx.players[0] and may queue its panels in ctx.afterServices.
game::PlayerAndAI& BuildSeatZero(GameSceneContext& ctx);
game::PlayerAndAI& BuildBotSeat(GameSceneContext& ctx, int seatIndex);
// Wires the seat fields every kind of seat shares.
void WireSeatBase(GameSceneContext& ctx, game::PlayerAndAI& seat, const SeatFrame& frame);

// The score card panel and its backdrop; lists the panel with the panel animations.
void BuildScoreCard(GameSceneContext& ctx, GameSceneServices& services);

// The round review over the score card, opened by its Review button.
void BuildRoundReview(GameSceneContext& ctx);

// Connects the managers to the seats and to each other.
void WireManagers(GameSceneContext& ctx);

}  // namespace gamescene
