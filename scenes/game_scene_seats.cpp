// SPDX-License-Identifier: GPL-3.0-or-later
// The seat components of the game scene.
#include "gameplay/ai.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "scenes/game_scene_human_seat.h"
#include "scenes/game_scene_parts.h"

using game::AI;
using game::PlayerAndAI;

namespace gamescene {

namespace {

struct BotSeatLayout {
    engine::Vec3 holderRotation;  // the hand holder's resting rotation
    float zRot;                   // the cards' z rotation inside the holder
    engine::Vec3 cardScale;
    float cardXSpacing;
};

// The fan runs along the holder's y axis and bends its ends towards the holder's
// negative x: upright on the left seat with the cards' tops towards the table, turned
// half round on the right seat, and turned a quarter on a computer seat 0 so the fan
// lies flat along the bottom.
constexpr std::array<BotSeatLayout, kSeatCount> kBotSeatLayouts{{
    {{0, 0, 90}, -90, {1, 1, 1}, 60},
    {{0, 0, 0}, -90, {0.8f, 0.8f, 0.8f}, 50},
    {{0, 0, 180}, -90, {0.8f, 0.8f, 0.8f}, 50},
}};

}  // namespace

void WireSeatBase(GameSceneContext& ctx, PlayerAndAI& seat, const SeatFrame& frame) {
    seat.mPlayerIndex = frame.index;
    seat.mCardsHelper = ctx.cardsHelper;
    seat.mGameManager = ctx.gameManager;
    seat.mPlayerTurnIndicationManager = frame.turn;
    seat.mProfileHolderTrans = frame.profileHolder;
    seat.mCenterTrans = frame.hand;
    seat.mDealerIconCg = frame.dealerBadge;
    seat.mScoreCountText = frame.score;
}

PlayerAndAI& BuildBotSeat(GameSceneContext& ctx, int seatIndex) {
    const SeatFrame& frame = ctx.seats[static_cast<std::size_t>(seatIndex)];
    const BotSeatLayout& layout = kBotSeatLayouts[static_cast<std::size_t>(seatIndex)];
    AI& ai = frame.seat->AddComponent<AI>();
    WireSeatBase(ctx, ai, frame);
    ai.mLevel = seatIndex == 0 ? ctx.options.seatZeroLevel : ctx.opponents;
    ai.mDecideOnMainThread = !ctx.options.expertOnWorker;
    ai.mCardScale = layout.cardScale;
    ai.mCardXSpacing = layout.cardXSpacing;
    ai.mZRot = layout.zRot;
    ai.mCenterTransPosition = frame.hand->AnchoredPosition();
    ai.mCenterTransRotation = layout.holderRotation;
    frame.hand->SetLocalEuler(layout.holderRotation);
    ctx.players[static_cast<std::size_t>(seatIndex)] = &ai;
    return ai;
}

PlayerAndAI& BuildSeatZero(GameSceneContext& ctx) {
    // The computer-only variant (tests, benchmarks) puts a computer seat here.
    if (ctx.options.botAtSeatZero) return BuildBotSeat(ctx, 0);
    return BuildHumanSeat(ctx);
}

}  // namespace gamescene
