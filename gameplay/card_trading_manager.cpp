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
constexpr float kPauseAfterTrade = 0.4f;
}  // namespace

void CardTradingManager::RecordTrade(int taker, int giver,
                                     const std::vector<rules::CardValue>& takerBefore,
                                     const std::vector<rules::CardValue>& giverBefore) {
    if (!mRound) return;
    rules::TradeRecord trade;
    trade.takingSeat = taker;
    trade.givingSeat = giver;
    trade.taken = rules::CardsNotIn(mPlayerAndAis[static_cast<std::size_t>(taker)]->HandValues(), takerBefore);
    trade.given = rules::CardsNotIn(mPlayerAndAis[static_cast<std::size_t>(giver)]->HandValues(), giverBefore);
    if (mRound->Trade(trade)) {
        mRound->KeepHandOrder(taker, mPlayerAndAis[static_cast<std::size_t>(taker)]->HandValues());
        mRound->KeepHandOrder(giver, mPlayerAndAis[static_cast<std::size_t>(giver)]->HandValues());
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
    const auto [taker, giver, count] = _playerCardTradesData.front();
    Log::Line("__DoTrade: Player ", taker);
    _playerCardTradesData.erase(_playerCardTradesData.begin());
    // A trade naming a seat that is not at the table is reported and left out.
    if (!rules::CheckSeatIndex(taker, mPlayerAndAis.size(), "__DoTrade") ||
        !rules::CheckSeatIndex(giver, mPlayerAndAis.size(), "__DoTrade")) {
        DoTrade();
        return;
    }
    _currentTrade = rules::CardTrade{taker, giver, count};
    std::vector<rules::CardValue> takerBefore =
        mPlayerAndAis[static_cast<std::size_t>(taker)]->HandValues();
    std::vector<rules::CardValue> giverBefore =
        mPlayerAndAis[static_cast<std::size_t>(giver)]->HandValues();
    mPlayerAndAis[static_cast<std::size_t>(taker)]->TradeCards(
        giver, count,
        [this, taker, giver, takerBefore = std::move(takerBefore),
         giverBefore = std::move(giverBefore)] {
            RecordTrade(taker, giver, takerBefore, giverBefore);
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
