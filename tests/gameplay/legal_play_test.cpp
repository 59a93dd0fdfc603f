// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/legal_play.h"

#include <gtest/gtest.h>

#include "tests/support/card_notation.h"

namespace {

using Indexes = std::vector<int>;

// The query walks the hand from the left and collects positions in the first unbroken run of the
// wanted suit; the first other suit after that run ends the walk. A split suit is therefore only
// partly found: "S14 H9 S10" gives just 0 for spades. Callers need a hand grouped by suit to get
// all of its cards.
TEST(GetCardTypeIndexes, TableOfQueries) {
    struct Case {
        const char* name;
        const char* hand;
        CardType type;
        // Exclusive: a card must be higher than this, so 0 lets through every card in the table.
        int minVal;
        Indexes expected;
    };
    const Case cases[] = {
        {"whole suit", "S14 S9 H13 C10 C8", CardType::Spade, 0, {0, 1}},
        {"above a minimum, strictly", "S14 S9 H13 C10 C8", CardType::Club, 8, {3}},
        {"equal to the minimum does not qualify", "S14 S9 H13 C10 C8", CardType::Heart, 13, {}},
        {"None matches every suit", "S14 S9 H13 C10 C8", CardType::None, 9, {0, 2, 3}},
        {"suit not held", "S14 S9 H13 C10 C8", CardType::Diamond, 0, {}},
        {"only the first run counts", "S14 H9 S10", CardType::Spade, 0, {0}},
        {"the run may start later", "H9 S10 S8 C9 S14", CardType::Spade, 0, {1, 2}},
        {"a run below the minimum still ends the walk", "S9 S8 H10 S14", CardType::Spade, 10, {}},
        {"sevens qualify above an ace", "H16 H14 S15", CardType::Heart, 14, {0}},
        {"empty hand", "", CardType::None, 0, {}},
    };
    for (const auto& c : cases) {
        const auto hand = testcards::Cards(c.hand);
        EXPECT_EQ(rules::GetCardTypeIndexes(hand, c.type, c.minVal), c.expected) << c.name;
    }
}

// Legal cards are chosen by suit alone, in a fixed order: the suit of the trick's first card, then
// the trump, then the whole hand. Rank plays no part: against H12 both H9 and H8 are legal, and a
// void hand may trump with C10 or C8 alike. The last row shows the limit taken over from
// GetCardTypeIndexes: S8 is left out because H9 separates it from S14.
TEST(SetPlayableCards, FollowSuitElseTrumpElseAny) {
    struct Case {
        const char* name;
        const char* hand;
        const char* trick;
        CardType trump;
        // Positions in the hand, not card values, in ascending order.
        Indexes expected;
    };
    const Case cases[] = {
        {"leading: every card", "S14 H9 C10 D8", "", CardType::Club, {0, 1, 2, 3}},
        {"holding the led suit: only it", "S14 H9 H8 C10 D8", "H12", CardType::Club, {1, 2}},
        {"led suit even when a trump is held", "S14 H9 C10", "S9 C8", CardType::Club, {0}},
        {"void in the led suit: must trump", "S14 C10 C8 D8", "H14", CardType::Club, {1, 2}},
        {"void in led suit and trump: any card", "S14 S9 D8", "H14", CardType::Club, {0, 1, 2}},
        {"trump led, trump held", "S14 D13 D9", "D10", CardType::Diamond, {1, 2}},
        {"out-of-order hand: only the first run of the led suit",
         "S14 H9 S8",
         "S12",
         CardType::Club,
         {0}},
    };
    for (const auto& c : cases) {
        const auto hand = testcards::Cards(c.hand);
        const auto trick = testcards::Cards(c.trick);
        EXPECT_EQ(rules::SetPlayableCards(hand, trick, c.trump), c.expected) << c.name;
    }
}

// The clause that chose a turn's cards is what the person is told when another card is
// refused, so it must be the clause that really decided: the led suit before the duty
// to trump, the duty to trump only without the led suit, and a lead or a free choice
// otherwise.
TEST(DecidePlayableCards, NamesTheClauseThatChoseTheCards) {
    using rules::PlayClause;
    struct Case {
        const char* name;
        const char* hand;
        const char* trick;
        CardType trump;
        PlayClause clause;
        // The suit of the trick's first card, reported even when the hand is void in it; None only
        // when the trick is empty.
        CardType led;
    };
    const Case cases[] = {
        {"leading", "S14 H9 C10", "", CardType::Club, PlayClause::Lead, CardType::None},
        {"holding the led suit, a trump too", "S14 H9 C10", "H12", CardType::Club, PlayClause::FollowSuit,
         CardType::Heart},
        {"void in the led suit, holding trumps", "S14 C10 C8", "H14", CardType::Club, PlayClause::MustTrump,
         CardType::Heart},
        {"void in both", "S14 D8", "H14 C9", CardType::Club, PlayClause::AnyCard, CardType::Heart},
        {"trump led and held: that is following", "S14 D9", "D10", CardType::Diamond, PlayClause::FollowSuit,
         CardType::Diamond},
        {"trump led, none held: any card", "S14 H9", "D10", CardType::Diamond, PlayClause::AnyCard,
         CardType::Diamond},
    };
    for (const auto& c : cases) {
        const auto hand = testcards::Cards(c.hand);
        // Order matters here: in "H14 C9" hearts are led, although the club is a trump.
        const auto trick = testcards::Cards(c.trick);
        const rules::PlayableCards decided = rules::DecidePlayableCards(hand, trick, c.trump);
        // With the trump led and none held, being void in the led suit already means being void in
        // trumps, so the clause is AnyCard and not MustTrump.
        EXPECT_EQ(decided.clause, c.clause) << c.name;
        EXPECT_EQ(decided.ledSuit, c.led) << c.name;
    }
}

}  // namespace
