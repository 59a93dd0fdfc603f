// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/trading_rules.h"

#include "engine/core/log.h"

using engine::Log;

namespace rules {

// Seats are split by comparing tricks won with the target, then each seat above target is paired
// with each seat below it. The two losing lists run in parallel: entry k of one is the seat, entry
// k of the other its shortfall. With won {5, 3, 2} and targets {3, 4, 3}, seat 0 is above and
// seats 1 and 2 are one short, giving {0, 1, 1} and {0, 2, 1}.
std::vector<CardTrade> GetCardTrades(std::span<const int> wonTrickCounts,
                                     std::span<const int> targetTrickCounts) {
    // The shorter span sets the range, so a seat lacking either figure is left out.
    const std::size_t seats = std::min(wonTrickCounts.size(), targetTrickCounts.size());
    std::vector<int> losingPlayers;
    std::vector<int> losingPlayerCardTradeCount;
    std::vector<int> playersWhoWentAboveTarget;
    for (std::size_t s = 0; s < seats; ++s) {
        const int won = wonTrickCounts[s];
        const int target = targetTrickCounts[s];
        if (won < target) {
            losingPlayers.push_back(static_cast<int>(s));
            losingPlayerCardTradeCount.push_back(target - won);
        } else if (won > target) {
            playersWhoWentAboveTarget.push_back(static_cast<int>(s));
        }
    }
    Log::Line("__TradeCardsIfNeeded: playersWhoWentAboveTarget len = ",
              playersWhoWentAboveTarget.size());
    Log::Line("__TradeCardsIfNeeded: losingPlayerCardTradeCount len = ",
              losingPlayerCardTradeCount.size());

    std::vector<CardTrade> trades;
    for (int taker : playersWhoWentAboveTarget) {
        for (std::size_t k = 0; k < losingPlayers.size(); ++k) {
            trades.push_back({taker, losingPlayers[k], losingPlayerCardTradeCount[k]});
            // This reference lasts until the next push_back, which may move the entries.
            const CardTrade& t = trades.back();
            Log::Line("__TradeCardsIfNeeded: Trade #", trades.size(),
                      " Data: Player trading cards = ", t.takingSeat,
                      ", Player giving cards = ", t.givingSeat,
                      ", Cards being traded = ", t.cardCount);
            Log::Line("__TradeCardsIfNeeded: ");
        }
    }
    return trades;
}

}  // namespace rules
