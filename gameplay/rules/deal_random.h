// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random numbers of a numbered deal. Every random choice of a game (each round's
// shuffle, each computer seat's trade) draws from its own generator, seeded from the
// deal number, the round and the step, never from one generator that runs on through
// the game: a game resumed in its third round goes on exactly as it would have, and
// two people given the same deal number get the same cards.
#include <cstdint>

namespace rules {

// The steps of a round that draw random numbers. A trade is kTradeStep + its index in
// the round's trades.
inline constexpr int kShuffleStep = 0;
inline constexpr int kTradeStep = 16;
// The face-down slots the human's trade partner's cards are laid in: this + the trade.
inline constexpr int kFaceDownSlotStep = 32;

// Deal numbers a person is given and can type back: 1..kMaxDealNumber.
inline constexpr std::uint64_t kMaxDealNumber = 999999;

// A small, fast generator (SplitMix64) for one step's draws: a step draws a few
// numbers at most, so a generator with a large state would cost more to seed than
// to use.
class DealRandom {
  public:
    using result_type = std::uint64_t;
    explicit DealRandom(std::uint64_t seed) : state_(seed) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()();

  private:
    std::uint64_t state_;
};

DealRandom DealGenerator(std::uint64_t dealNumber, int round, int step);

}  // namespace rules
