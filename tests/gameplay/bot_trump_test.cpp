// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/bot_trump.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/card_notation.h"

namespace {

// Checks how the bot names trump: it takes the suit it holds most cards of, ignoring their values,
// and a tie goes to the suit met first in the list. The result carries the suit and its count, and
// the call writes one log line unless asked to be silent. An empty hand is valid input and gives
// no suit.
TEST(GetBotTrumpChoice, LongestSuitTiesToTheFirstMet) {
    struct Case {
        const char* name;
        const char* hand;
        CardType suit;
        int count;
    };
    // In C10 S9 C8 S8 H9 clubs and spades both count 2; clubs win because C10 stands first, so
    // list order matters, not suit order.
    const Case cases[] = {
        {"hearts and clubs two each: hearts", "S8 H14 H9 C13 C10", CardType::Heart, 2},
        {"counts 2, 1, 1, 1: the doubled suit, whatever its values", "S14 H13 C12 D9 D8",
         CardType::Diamond, 2},
        {"three of a low suit beat two aces", "S14 H14 C9 C8 C10", CardType::Club, 3},
        {"spades and hearts tie: spades", "S9 S8 H16 H14 C10", CardType::Spade, 2},
        {"four singles and no pair cannot happen with five; all one suit", "D14 D13 D12 D11 D10",
         CardType::Diamond, 5},
        {"unsorted list: first met wins the tie", "C10 S9 C8 S8 H9", CardType::Club, 2},
    };
    for (const auto& c : cases) {
        const auto hand = testcards::Cards(c.hand);
        const auto choice = rules::GetBotTrumpChoice(hand, 1);
        EXPECT_EQ(choice.suit, c.suit) << c.name;
        EXPECT_EQ(choice.count, c.count) << c.name;
    }
}

TEST(GetBotTrumpChoice, WritesItsLine) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const auto hand = testcards::Cards("S8 H14 H9 C13 C10");
    rules::GetBotTrumpChoice(hand, 2);
    // Exactly one line is expected, with the seat number in it twice.
    EXPECT_EQ(sink.Lines(),
              std::vector<std::string>{
                  "__AI 2 __SetTrumpCard: AI 2: Highest card type = Heart count = 2"});
}

// Uses the hand of the logging test, so silence must not alter the choice.
TEST(GetBotTrumpChoice, SilentChoiceWritesNothing) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const auto hand = testcards::Cards("S8 H14 H9 C13 C10");
    const auto choice = rules::GetBotTrumpChoice(hand, 0, rules::RuleLog::Silent);
    EXPECT_EQ(choice.suit, CardType::Heart);
    EXPECT_EQ(choice.count, 2);
    EXPECT_TRUE(sink.entries.empty());
}

TEST(GetBotTrumpChoice, EmptyHandChoosesNothing) {
    const auto choice = rules::GetBotTrumpChoice({}, 1);
    // None with a count of 0 marks the absence of a choice; callers have to handle it.
    EXPECT_EQ(choice.suit, CardType::None);
    EXPECT_EQ(choice.count, 0);
}

}  // namespace
