// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dealer rotation and the round targets. Round r (0-based) deals from position
// r % 3 of the sequence [2, 0, 1]; the seat after the dealer must take 5 tricks and
// chooses trump, the next seat 3, the dealer 2.
#include <array>
#include <numeric>

#include "gameplay/rules/trick_rules.h"

namespace rules {

inline constexpr int kMaxRoundCount = 6;
inline constexpr std::array<int, kSeatCount> kDealerSequence{2, 0, 1};
inline constexpr std::array<int, kSeatCount> kTargetTrickCounts{
    5, 3, 2};  // to the seats after the dealer, in turn

// Every trick of a round goes to some seat, so the targets share out exactly the round's tricks.
static_assert(std::accumulate(kTargetTrickCounts.begin(), kTargetTrickCounts.end(), 0) ==
              kMaxTrickCount);
// Each seat deals equally often over a game.
static_assert(kMaxRoundCount % kSeatCount == 0);

// The dealer for a position in the sequence (_currSeqRoundCount, 0..2).
int GetDealerIndex(int seqRoundCount);

// The position after seqRoundCount: one on, back to 0 once it reaches 3.
int GetNextSeqRoundCount(int seqRoundCount);

// Target tricks per seat (index = seat) for a dealer.
std::array<int, kSeatCount> GetTargetTrickCounts(int dealerIndex);

// The seat that must take 5 tricks and chooses trump: the seat after the dealer.
int GetTrumpSetter(int dealerIndex);

struct RoundRoles {
    int dealer;
    int trumpSetter;
    std::array<int, kSeatCount> targets;  // per seat
};

// The roles of round roundIndex (0-based: 0 is the first round).
RoundRoles GetRoundRoles(int roundIndex);

}  // namespace rules
