// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/round_rotation.h"

#include "gameplay/rules/trick_rules.h"

namespace rules {

int GetDealerIndex(int seqRoundCount) {
    const auto n = static_cast<int>(kDealerSequence.size());
    // The second modulo brings a negative count back into 0..2: 4 gives position 1 and seat 0, -1
    // gives position 2 and seat 1.
    return kDealerSequence[static_cast<std::size_t>(((seqRoundCount % n) + n) % n)];
}

int GetNextSeqRoundCount(int seqRoundCount) {
    const int next = seqRoundCount + 1;
    return next >= static_cast<int>(kDealerSequence.size()) ? 0 : next;
}

std::array<int, kSeatCount> GetTargetTrickCounts(int dealerIndex) {
    std::array<int, kSeatCount> targets{};
    // A dealer that is no seat yields all-zero targets and is never used as an index.
    if (dealerIndex < 0 || dealerIndex >= static_cast<int>(targets.size())) return targets;
    int seat = dealerIndex;
    for (int target : kTargetTrickCounts) {
        // Steps on before storing, so the seat after the dealer gets the 5 and the dealer itself
        // comes last with the 2.
        seat = GetNextPlayer(seat);
        targets[static_cast<std::size_t>(seat)] = target;
    }
    return targets;
}

int GetTrumpSetter(int dealerIndex) {
    return GetNextPlayer(dealerIndex);
}

RoundRoles GetRoundRoles(int roundIndex) {
    const int dealer = GetDealerIndex(roundIndex);
    return {dealer, GetTrumpSetter(dealer), GetTargetTrickCounts(dealer)};
}

}  // namespace rules
