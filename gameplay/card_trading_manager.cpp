#include "gameplay/card_trading_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/player_and_ai.h"
#include "gameplay/table_checks.h"
#include "gameplay/trading_rules.h"

using engine::Log;

namespace {
constexpr float kPauseAfterTrade = 0.4f;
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
    mPlayerAndAis[static_cast<std::size_t>(taker)]->TradeCards(giver, count, [this] {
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
