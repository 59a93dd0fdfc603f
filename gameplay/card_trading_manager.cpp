// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/card_trading_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/player_and_ai.h"
#include "gameplay/rules/table_checks.h"
#include "gameplay/rules/trading_rules.h"

namespace game {

using engine::Log;

namespace {
// Works through the trades owed from the last round, one after another. TradeCardsIfNeeded fills
// the queue; DoTrade takes the front trade and hands it to the taking seat; that seat's callback
// writes the record and schedules DoTrade again until the queue is empty and the caller's callback
// runs. Both hands are copied as values before each trade, because the record is worked out from
// the difference between before and after.
constexpr float kPauseAfterTrade = 0.4f;

// Keeps hand order. Each entry must hold a card, since every one is dereferenced.
std::vector<rules::CardValue> HandValues(const PlayerAndAI& seat) {
    std::vector<rules::CardValue> values;
    values.reserve(seat.mPlayingCards.size());
    for (const CardEntry& entry : seat.mPlayingCards) values.push_back(rules::ValueOf(*entry.card));
    return values;
}

// The cards of `now` that were not in `before`.
std::vector<rules::CardValue> Arrived(const std::vector<rules::CardValue>& before,
                                      const std::vector<rules::CardValue>& now) {
    // Compares by value, so it relies on no value occurring twice among the cards in play. Cards
    // that left are not listed: going from {A, B, C} to {A, C, D} gives only {D}.
    std::vector<rules::CardValue> arrived;
    for (const rules::CardValue& c : now)
        if (std::find(before.begin(), before.end(), c) == before.end()) arrived.push_back(c);
    return arrived;
}
}  // namespace

void CardTradingManager::RecordTrade(int taker, int giver,
                                     const std::vector<rules::CardValue>& takerBefore,
                                     const std::vector<rules::CardValue>& giverBefore) {
    if (!mRound) return;
    rules::TradeRecord trade;
    trade.takingSeat = taker;
    trade.givingSeat = giver;
    trade.taken = Arrived(takerBefore, HandValues(*mPlayerAndAis[static_cast<std::size_t>(taker)]));
    trade.given = Arrived(giverBefore, HandValues(*mPlayerAndAis[static_cast<std::size_t>(giver)]));
    // The new hand orders are stored only if the record accepts the trade, but mOnRecordStep below
    // runs either way.
    if (mRound->Trade(trade)) {
        mRound->KeepHandOrder(taker, HandValues(*mPlayerAndAis[static_cast<std::size_t>(taker)]));
        mRound->KeepHandOrder(giver, HandValues(*mPlayerAndAis[static_cast<std::size_t>(giver)]));
    }
    if (mOnRecordStep) mOnRecordStep();
}

void CardTradingManager::TradeCardsIfNeeded(const std::vector<int>& playerIWonTrickCount,
                                            const std::vector<int>& playerITargetTrickCount,
                                            Callback callback) {
    _callback = std::move(callback);
    for (const rules::CardTrade& trade :
         rules::GetCardTrades(playerIWonTrickCount, playerITargetTrickCount))
        _playerCardTradesData.push_back({trade.takingSeat, trade.givingSeat, trade.cardCount});
    DoTrade();
}

void CardTradingManager::DoTrade() {
    if (_playerCardTradesData.empty()) {
        OnTradingComplete();
        return;
    }
    // The binding copies the three numbers, so they stay valid after the front element is erased
    // on the way to the next DoTrade.
    const auto [taker, giver, count] = _playerCardTradesData.front();
    Log::Line("__DoTrade: Player ", taker);
    _playerCardTradesData.erase(_playerCardTradesData.begin());
    // A trade naming a seat that is not at the table is reported and left out.
    if (!rules::CheckSeatIndex(taker, mPlayerAndAis.size(), "__DoTrade") ||
        !rules::CheckSeatIndex(giver, mPlayerAndAis.size(), "__DoTrade")) {
        // Goes straight on to the next trade, without a pause or a record entry.
        DoTrade();
        return;
    }
    _currentTrade = rules::CardTrade{taker, giver, count};
    std::vector<rules::CardValue> takerBefore =
        HandValues(*mPlayerAndAis[static_cast<std::size_t>(taker)]);
    std::vector<rules::CardValue> giverBefore =
        HandValues(*mPlayerAndAis[static_cast<std::size_t>(giver)]);
    mPlayerAndAis[static_cast<std::size_t>(taker)]->TradeCards(
        giver, count,
        [this, taker, giver, takerBefore = std::move(takerBefore),
         giverBefore = std::move(giverBefore)] {
            RecordTrade(taker, giver, takerBefore, giverBefore);
            // Cleared before the pause and after the record is written, so IsTrading() is still
            // true while mOnRecordStep runs and false between trades.
            _currentTrade.reset();
            engine::Tweens().Delay(*this, kPauseAfterTrade, [this] { DoTrade(); });
        });
}

void CardTradingManager::OnTradingComplete() {
    Log::Line("__OnTradingComplete: ");
    _playerCardTradesData.clear();
    // Cleared before the call: the callback starts the hand, which may in time start
    // the next settlement.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

}  // namespace game
