// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Card trading between rounds: who exchanges how many cards with whom, and which
// hand positions a computer seat trades.
#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <vector>

namespace rules {

// One exchange: takingSeat went above its target, givingSeat fell short; cardCount is
// the giving seat's shortfall (target - won), not the taker's surplus.
struct CardTrade {
    int takingSeat;
    int givingSeat;
    int cardCount;
    friend bool operator==(const CardTrade&, const CardTrade&) = default;
};

// The trades of one settlement, in the order they run: for each seat above target
// in seat order, each short seat in seat order. Seats on target take no part; the
// first round (all zeros) yields nothing. Writes the settlement's log lines:
// the two list lengths, then per entry "__TradeCardsIfNeeded: Trade #<n> Data: ..."
// followed by "__TradeCardsIfNeeded: ".
std::vector<CardTrade> GetCardTrades(std::span<const int> wonTrickCounts,
                                     std::span<const int> targetTrickCounts);

// The hand positions a computer seat trades: positions drawn without repetition,
// each uniformly from what is left of the pool 0..poolSize-1.
struct TradePositions {
    std::vector<int> drawn;  // in draw order: pair k is (other's card, own card) at drawn[k]
    std::vector<int>
        removalOrder;  // the same positions, descending, so removals keep the rest valid
};

// A count above the pool size draws the whole pool (a hand cannot give more cards
// than it holds).
template <class URBG>
TradePositions DrawTradePositions(int cardTradeCount, URBG&& rng, int poolSize = 10) {
    std::vector<int> pool(static_cast<std::size_t>(std::max(poolSize, 0)));
    for (std::size_t k = 0; k < pool.size(); ++k) pool[k] = static_cast<int>(k);
    TradePositions out;
    const int count = std::clamp(cardTradeCount, 0, static_cast<int>(pool.size()));
    for (int k = 0; k < count; ++k) {
        std::uniform_int_distribution<std::size_t> draw(0, pool.size() - 1);
        const std::size_t r = draw(rng);
        out.drawn.push_back(pool[r]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
    }
    out.removalOrder = out.drawn;
    std::sort(out.removalOrder.begin(), out.removalOrder.end(), std::greater<int>());
    return out;
}

// The slots the giving seat's face-down cards lie in during the human's trade: card i
// of that seat's hand goes to slot slots[i]. The hand is sorted, so laying card i in
// slot i would tell the taker where the best cards are; a uniform permutation drawn
// for each trade tells nothing. Only the drawing place changes: card i still answers
// to index i.
template <class URBG>
std::vector<int> ShuffleTradeSlots(int count, URBG& rng) {
    std::vector<int> slots(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k] = static_cast<int>(k);
    // Fisher-Yates with the library's uniform draw.
    for (std::size_t k = slots.size(); k > 1; --k) {
        std::uniform_int_distribution<std::size_t> draw(0, k - 1);
        std::swap(slots[k - 1], slots[draw(rng)]);
    }
    return slots;
}

// The computer seat's trade timetable, in seconds after its TradeCards call, for a
// card move duration moveDuration (mCardDistributeMoveDur).
struct TradeTimetable {
    float delayPerTrade;  // moveDuration + 0.15
    float PairStart(int k) const { return static_cast<float>(k) * (2 * delayPerTrade + 0.15f); }
    float GiveTime(int k) const { return PairStart(k) + delayPerTrade + 0.15f; }
    float CompletionTime(int cardCount) const { return PairStart(cardCount) + 0.3f; }
};

inline TradeTimetable MakeTradeTimetable(float moveDuration) {
    return {moveDuration + 0.15f};
}

}  // namespace rules
