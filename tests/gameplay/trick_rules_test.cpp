// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/trick_rules.h"

#include <gtest/gtest.h>

#include "tests/support/card_notation.h"

namespace {

TEST(GetWinnerIndex, TableOfTricks) {
    struct Case {
        const char* name;
        // Cards in playing order. The first one leads, and the winner is a position in this list,
        // not a seat number.
        const char* trick;
        CardType trump;
        int winner;
    };
    // S15 and H16 are the sevens that stand above trumps: S15 beats C14 with clubs as trump, and
    // H16 beats S15. Otherwise a card has to beat the best so far, not just the led card: in D9 C8
    // D14 with clubs as trump, C8 takes over from D9 and D14 then loses to it.
    const Case cases[] = {
        {"spades led, a low club trumps both spades", "S13 S14 C9", CardType::Club, 2},
        {"hearts led, the seven of spades wins", "H14 S15 H10", CardType::Diamond, 1},
        {"diamonds led, no trump played, the led queen holds", "D12 S11 D8", CardType::Heart, 0},
        {"seven of spades beats the ace of trumps", "C14 S15 C13", CardType::Club, 1},
        {"seven of hearts beats the seven of spades", "S15 D9 H16", CardType::Diamond, 2},
        {"seven of hearts wins when led", "H16 H14 S15", CardType::Spade, 0},
        {"highest led card wins, a higher off-suit card does not", "H10 S14 H12", CardType::Club,
         2},
        {"a low trump beats the ace of the led suit", "S14 C8 S13", CardType::Club, 1},
        {"a later, higher trump beats the first", "S14 C8 C10", CardType::Club, 2},
        {"a lower trump after a trump does not win", "S14 C10 C8", CardType::Club, 1},
        {"led suit is trump: highest of it wins", "H9 H12 S14", CardType::Heart, 1},
        {"the led card wins against two off-suit aces", "D9 S14 C14", CardType::Heart, 0},
        {"after a trump, a high led card cannot win back", "D9 C8 D14", CardType::Club, 1},
        {"no trump chosen: highest led card", "S9 S12 H14", CardType::None, 1},
        {"one card", "D8", CardType::Club, 0},
    };
    for (const auto& c : cases) {
        const auto trick = testcards::Cards(c.trick);
        EXPECT_EQ(rules::GetWinnerIndex(trick, c.trump), c.winner) << c.name;
    }
}

TEST(GetWinnerIndex, EmptyTrickHasNoWinner) {
    // The result is -1, which is no valid position, so it must be tested before it is used as an
    // index.
    EXPECT_EQ(rules::GetWinnerIndex({}, CardType::Spade), -1);
}

TEST(GetNextPlayer, RotatesThroughThreeSeats) {
    // Seats follow in rising order and wrap after the last, so 2 is followed by 0.
    EXPECT_EQ(rules::GetNextPlayer(0), 1);
    EXPECT_EQ(rules::GetNextPlayer(1), 2);
    EXPECT_EQ(rules::GetNextPlayer(2), 0);
}

}  // namespace
