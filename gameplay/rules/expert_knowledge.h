// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a seat knows of the hidden hands, read from its SeatView alone, and deals of
// the hidden cards that agree with it. The expert player samples these deals; since
// nothing but the view goes in, two rounds that look the same to the seat give the
// same samples for the same random stream, whatever the other hands really hold.
#include <array>
#include <cstdint>

#include "gameplay/rules/seat_view.h"
#include "gameplay/rules/value_cards.h"

namespace expert {

// A small, fast random stream (SplitMix64); a UniformRandomBitGenerator.
class Stream {
  public:
    using result_type = std::uint64_t;
    explicit Stream(std::uint64_t seed) : state_(seed) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()();
    // Uniform in [0, n); n > 0.
    int Below(int n);

  private:
    std::uint64_t state_;
};

// Mixes values into one seed (order matters).
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b);

struct Knowledge {
    int seat = -1;
    int trump = vcards::kNoSuit;
    vcards::CardList own;     // this seat's hand, in its order
    vcards::Mask played = 0;  // every card down this round, current trick too
    std::array<vcards::Mask, rules::kSeatCount> known{};  // cards seen going to another seat
    // The cards this seat gave another seat in a trade, in the order given: when given
    // by touch they stand at the end of that seat's list.
    std::array<vcards::CardList, rules::kSeatCount> givenInOrder{};
    std::array<int, rules::kSeatCount> handSizes{};
    std::array<unsigned, rules::kSeatCount> voidSuits{};  // bit s: shown to hold no suit s
    vcards::Mask unseen = 0;                              // the cards whose seat is not known
};

// Reads the view. The voids are the view's, joined with those its finished tricks and
// current trick show (a seat that did not follow holds none of the led suit; one that
// neither followed nor trumped holds no trump either).
Knowledge ReadKnowledge(const rules::SeatView& view);

// The hands of a sample: this seat's as it holds it, every other seat's in hand order
// with the cards this seat gave it by touch at the end (givenCardsAppended), or fully
// sorted. Cards that only one seat may hold (the other shows a void in their suit) are
// dealt first; the rest uniformly.
std::array<vcards::CardList, rules::kSeatCount> SampleHands(const Knowledge& k, Stream& rng,
                                                            bool givenCardsAppended);

// True when the hands agree with the knowledge: this seat's hand, the known cards, the
// hand sizes and the voids (for tests and debug checks).
bool AgreesWith(const Knowledge& k, const std::array<vcards::CardList, rules::kSeatCount>& hands);

}  // namespace expert
