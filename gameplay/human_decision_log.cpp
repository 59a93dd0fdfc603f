// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/human_decision_log.h"

#include "gameplay/human_view.h"
#include "gameplay/player.h"

namespace game {

// Hooks into the seat's decisions and stores each one under its round with a snapshot of what the
// seat could see, which ForRound hands back by value.
void HumanDecisionLog::Watch(Player& player) {
    _player = &player;
    // The seat and this log live on the same element: neither outlives the other's hooks.
    player.mOnTrumpChosen = [this](CardType suit) { TrumpChosen(suit); };
    player.mOnCardGiven = [this](const rules::CardValue& card) { CardGiven(card); };
}

expert::RoundDecisions HumanDecisionLog::ForRound(int round) const {
    const auto it = _rounds.find(round);
    // A plain lookup, so asking about a round without decisions gives an empty result and adds no
    // entry.
    return it == _rounds.end() ? expert::RoundDecisions{} : it->second;
}

void HumanDecisionLog::TrumpChosen(CardType suit) {
    if (!_player || !_player->mRound) return;
    const int round = _player->mRound->round;
    // A second trump choice in the same round replaces the first, while given cards are appended
    // in the order they were given.
    _rounds[round].trump = expert::TrumpChoiceMade{HumanView(*_player), suit};
    if (mOnDecision) mOnDecision(round);
}

void HumanDecisionLog::CardGiven(const rules::CardValue& card) {
    if (!_player || !_player->mRound) return;
    HumanTradeView trade = HumanViewInTrade(*_player);
    const int round = _player->mRound->round;
    _rounds[round].gives.push_back({std::move(trade.view), trade.givingSeat, trade.exchangesLeft, card});
    if (mOnDecision) mOnDecision(round);
}

}  // namespace game
