// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/human_view.h"

#include <algorithm>

#include "gameplay/player.h"
#include "gameplay/rules/round_state.h"

namespace game {

rules::SeatView HumanView(const Player& player) {
    return player.mRound ? rules::MakeSeatView(*player.mRound, player.mPlayerIndex) : rules::SeatView{};
}

HumanTradeView HumanViewInTrade(const Player& player) {
    HumanTradeView trade;
    trade.view = HumanView(player);
    trade.givingSeat = player._takingCardsFromPlayerIndex;
    trade.exchangesLeft = player._tradeCountLeft;
    // The record still holds the hand as the trade found it: what left it was given,
    // what is new was taken.
    const std::vector<rules::CardValue> now = player.HandValues();
    const std::vector<rules::CardValue> given = rules::CardsNotIn(trade.view.hand, now);
    rules::AddTradeInProgress(trade.view, trade.givingSeat,
                              trade.exchangesLeft + static_cast<int>(given.size()),
                              rules::CardsNotIn(now, trade.view.hand), given);
    trade.view.hand = now;
    return trade;
}

}  // namespace game
