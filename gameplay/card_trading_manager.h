#pragma once
// CardTradingManager: settles the last round before the first trick. Each seat that
// took more tricks than its target exchanges cards with each seat that fell short,
// one trade at a time, with a 0.4 s pause after every trade (the last included).
// The exchange itself is the taking seat's TradeCards.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "gameplay/callback.h"

class PlayerAndAI;

class CardTradingManager : public engine::Component {
  public:
    std::vector<PlayerAndAI*> mPlayerAndAis;
    // Pending trades in the order they run: [taking seat, giving seat, card count].
    std::vector<std::array<int, 3>> _playerCardTradesData;
    Callback _callback;

    // With nothing to trade the callback runs within this call.
    void TradeCardsIfNeeded(const std::vector<int>& playerIWonTrickCount,
                            const std::vector<int>& playerITargetTrickCount, Callback callback);
    void DoTrade();
    void OnTradingComplete();

    const char* TypeName() const override { return "CardTradingManager"; }
};
