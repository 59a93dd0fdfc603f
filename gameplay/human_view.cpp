// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/human_view.h"

#include <algorithm>

#include "gameplay/player.h"
#include "gameplay/rules/round_state.h"

namespace game {

namespace {

// Builds the human seat's view from the round record and, in a trade, works out the exchanges so
// far by comparing the recorded hand with the present one in both directions.
std::vector<rules::CardValue> Missing(const std::vector<rules::CardValue>& from,
                                      const std::vector<rules::CardValue>& in) {
    std::vector<rules::CardValue> missing;
    for (const rules::CardValue& c : from)
        if (std::find(in.begin(), in.end(), c) == in.end()) missing.push_back(c);
    return missing;
}

std::vector<rules::CardValue> HandValues(const PlayerAndAI& seat) {
    std::vector<rules::CardValue> values;
    for (const CardEntry& entry : seat.mPlayingCards)
        if (entry.card) values.push_back(rules::ValueOf(*entry.card));
    return values;
}

}  // namespace

rules::SeatView HumanView(const Player& player) {
    // A seat without a record gets an empty view.
    return player.mRound ? rules::MakeSeatView(*player.mRound, player.mPlayerIndex) : rules::SeatView{};
}

HumanTradeView HumanViewInTrade(const Player& player) {
    HumanTradeView trade;
    trade.view = HumanView(player);
    trade.givingSeat = player._takingCardsFromPlayerIndex;
    trade.exchangesLeft = player._tradeCountLeft;
    // The record still holds the hand as the trade found it: what left it was given,
    // what is new was taken.
    const std::vector<rules::CardValue> now = HandValues(player);
    const std::vector<rules::CardValue> given = Missing(trade.view.hand, now);
    // The third argument adds the cards already given to the exchanges left: 1 left and 2 given
    // make 3. A card given and then taken back is in both hands and so counts as neither.
    rules::AddTradeInProgress(trade.view, trade.givingSeat,
                              trade.exchangesLeft + static_cast<int>(given.size()),
                              Missing(now, trade.view.hand), given);
    // Replaced last, because both comparisons above need the hand as recorded.
    trade.view.hand = now;
    return trade;
}

}  // namespace game
