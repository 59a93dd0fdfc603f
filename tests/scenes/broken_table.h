// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables with a fault built in, for the checks and the stall watch: a seat swapped for
// another kind after the scene is built (a bare seat that never answers, a seat that
// breaks the rules), wired into the managers as the builder wires a seat.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "gameplay/ai.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/rules/legal_play.h"
#include "gameplay/player_and_ai.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace brokentable {

// Puts a `Seat` in place of seat `index` of the scene under `root`, before the
// scene's first frame. The old seat component is destroyed.
template <typename Seat>
Seat& ReplaceSeat(engine::Element& root, int index) {
    engine::Element& managers = testfind::ElementAt(root, gamescene::paths::kManagers);
    auto* game = managers.GetComponent<game::GameManager>();
    const auto slot = static_cast<std::size_t>(index);
    game::PlayerAndAI* old = game->mPlayerAndAis[slot];
    Seat& seat = old->GetElement().template AddComponent<Seat>();
    seat.mPlayerIndex = old->mPlayerIndex;
    seat.mCardsHelper = old->mCardsHelper;
    seat.mGameManager = old->mGameManager;
    seat.mRound = old->mRound;
    seat.mPlayerTurnIndicationManager = old->mPlayerTurnIndicationManager;
    seat.mProfileHolderTrans = old->mProfileHolderTrans;
    seat.mCenterTrans = old->mCenterTrans;
    seat.mDealerIconCg = old->mDealerIconCg;
    seat.mScoreCountText = old->mScoreCountText;
    seat.mCardScale = old->mCardScale;
    seat.mCardXSpacing = old->mCardXSpacing;
    if constexpr (std::is_base_of_v<game::AI, Seat>) {
        const auto* ai = dynamic_cast<const game::AI*>(old);
        seat.mCenterTransPosition = ai->mCenterTransPosition;
        seat.mCenterTransRotation = ai->mCenterTransRotation;
        seat.mZRot = ai->mZRot;
    }
    game->mPlayerAndAis[slot] = &seat;
    managers.GetComponent<game::HandManager>()->mPlayerAndAis[slot] = &seat;
    managers.GetComponent<game::CardTradingManager>()->mPlayerAndAis[slot] = &seat;
    old->GetEngine().Destroy(*old);
    return seat;
}

// A computer seat that, whenever it can, plays a card the rules do not allow it.
class RuleBreakingSeat : public game::AI {
  public:
    void GivePlayingCard(GiveCardCallback callback) override {
        game::PlayerAndAI::GivePlayingCard(std::move(callback));
        std::vector<CardRef> hand;
        for (const CardEntry& entry : mPlayingCards) hand.push_back(entry.card);
        const std::vector<int> legal = rules::SetPlayableCards(
            hand, rules::ToCardRefs(mRound->currentTrick.cards), mRound->TrumpInForce());
        int pick = 0;
        while (pick < static_cast<int>(hand.size()) &&
               std::find(legal.begin(), legal.end(), pick) != legal.end())
            ++pick;
        SendPlayingCard(pick < static_cast<int>(hand.size()) ? pick : 0);
    }
};

// Keeps the messages of the checks that fail while it lives, instead of aborting.
struct RecordedChecks {
    std::vector<std::string> messages;
    engine::ScopedCheckFailureHandler scope{
        [this](std::string_view message) { messages.emplace_back(message); }};
};

}  // namespace brokentable
