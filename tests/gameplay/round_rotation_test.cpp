// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/round_rotation.h"

#include <gtest/gtest.h>

namespace {

// Checks the seat rotation of a game against a hand-written table in two ways: by stepping a
// position counter from round to round, and by asking for the roles of a zero-based round index.
// Both must agree. The dealers run 2, 0, 1 and repeat, the trump setter is the seat after the
// dealer, wrapping from 2 to 0, and the targets follow from the dealer.
TEST(RoundRotation, SixRoundsOfAGame) {
    struct Row {
        int dealer;
        int trumpSetter;
        std::array<int, 3> targets;  // per seat
    };
    const Row table[rules::kMaxRoundCount] = {
        {2, 0, {5, 3, 2}}, {0, 1, {2, 5, 3}}, {1, 2, {3, 2, 5}},
        {2, 0, {5, 3, 2}}, {0, 1, {2, 5, 3}}, {1, 2, {3, 2, 5}},
    };
    // Walk the position counter as the controller does, one step per round.
    int seq = 0;
    for (int round = 0; round < rules::kMaxRoundCount; ++round) {
        SCOPED_TRACE(round + 1);
        const int dealer = rules::GetDealerIndex(seq);
        EXPECT_EQ(dealer, table[round].dealer);
        EXPECT_EQ(rules::GetTrumpSetter(dealer), table[round].trumpSetter);
        EXPECT_EQ(rules::GetTargetTrickCounts(dealer), table[round].targets);
        const auto roles = rules::GetRoundRoles(round);
        EXPECT_EQ(roles.dealer, table[round].dealer);
        EXPECT_EQ(roles.trumpSetter, table[round].trumpSetter);
        EXPECT_EQ(roles.targets, table[round].targets);
        seq = rules::GetNextSeqRoundCount(seq);
        // The counter has to wrap inside 0 to 2, since it is fed back into GetDealerIndex.
        EXPECT_GE(seq, 0);
        EXPECT_LT(seq, 3);
    }
}

TEST(RoundRotation, TargetsAlwaysSumToTheTricksOfAHand) {
    for (int dealer = 0; dealer < 3; ++dealer) {
        const auto t = rules::GetTargetTrickCounts(dealer);
        EXPECT_EQ(t[0] + t[1] + t[2], 10);
        EXPECT_EQ(t[static_cast<std::size_t>(dealer)], 2) << "the dealer takes two";
    }
}

}  // namespace
