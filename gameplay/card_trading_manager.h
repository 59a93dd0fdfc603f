// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CardTradingManager: settles the last round before the first trick. Each seat that
// took more tricks than its target exchanges cards with each seat that fell short,
// one trade at a time, with a 0.4 s pause after every trade (the last included).
// The exchange itself is the taking seat's TradeCards; when it is done, the cards
// that moved are written to the round record as one trade.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "gameplay/callback.h"
#include "gameplay/rules/round_state.h"
#include "gameplay/rules/trading_rules.h"

namespace game {

class PlayerAndAI;

class CardTradingManager : public engine::Component {
  public:
    std::vector<PlayerAndAI*> mPlayerAndAis;
    rules::RoundState* mRound = nullptr;
    // Runs after each trade is written to the record (the game is saved then).
    Callback mOnRecordStep;
    // Pending trades in the order they run: [taking seat, giving seat, card count].
    std::vector<std::array<int, 3>> _playerCardTradesData;
    Callback _callback;

    // With nothing to trade the callback runs within this call.
    void TradeCardsIfNeeded(const std::vector<int>& playerIWonTrickCount,
                            const std::vector<int>& playerITargetTrickCount, Callback callback);
    void DoTrade();
    void OnTradingComplete();
    // A trade is running (the hands on the table are between two states).
    bool IsTrading() const { return _currentTrade.has_value(); }
    // The trade running now: from the taking seat's TradeCards call until it reports
    // the exchange done; none in the pauses between trades.
    const std::optional<rules::CardTrade>& CurrentTrade() const { return _currentTrade; }

    const char* TypeName() const override { return "CardTradingManager"; }

  private:
    void RecordTrade(int taker, int giver, const std::vector<rules::CardValue>& takerBefore,
                     const std::vector<rules::CardValue>& giverBefore);
    std::optional<rules::CardTrade> _currentTrade;
};

}  // namespace game
