// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

// Fixes the behaviour of single cards: the text, colour and number of each suit, the text of a
// card, and equality of CardRef by object instead of by content.
TEST(CardType, TextAndColourOfEverySuit) {
    struct Case {
        CardType type;
        const char* text;
        bool red;
        // The four suits run from 0 to 3, so an index can be cast to a suit; None lies outside
        // that range at -1.
        int value;
    };
    const Case cases[] = {
        {CardType::Spade, "Spade", false, 0}, {CardType::Heart, "Heart", true, 1},
        {CardType::Club, "Club", false, 2},   {CardType::Diamond, "Diamond", true, 3},
        {CardType::None, "None", false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.type), c.text);
        EXPECT_EQ(IsRed(c.type), c.red) << c.text;
        EXPECT_EQ(static_cast<int>(c.type), c.value) << c.text;
    }
}

TEST(Card, ToStringIsSuitSpaceValue) {
    EXPECT_EQ(Card(CardType::Club, 14).ToString(), "Club 14");
    EXPECT_EQ(Card(CardType::Diamond, 8).ToString(), "Diamond 8");
    Card seven(CardType::Heart, 7);
    // The text follows the current value, not the one given at construction: 7 becomes 16.
    seven.SetValue(16);
    EXPECT_EQ(seven.ToString(), "Heart 16");
}

TEST(Card, LogPrintsCardsAndSuitsByTheirText) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const CardRef card = MakeCard(CardType::Spade, 15);
    // Logs a CardRef, a bare suit and a Card; the reference must print the card's text, not a
    // pointer.
    engine::Log::Line("card = ", card, ", suit = ", CardType::Diamond, ", ref = ", *card);
    EXPECT_EQ(sink.Lines(),
              std::vector<std::string>{"card = Spade 15, suit = Diamond, ref = Spade 15"});
}

TEST(Card, EqualityIsIdentityAndChangesAreSharedByHolders) {
    const CardRef a = MakeCard(CardType::Heart, 7);
    const CardRef lookAlike = MakeCard(CardType::Heart, 7);
    const std::vector<CardRef> deck{a};
    const std::vector<CardRef> hand{a};
    EXPECT_EQ(deck[0], hand[0]);
    // Same suit and value, but two MakeCard calls give two objects. Setting a to 16 therefore
    // shows in the hand, which holds the same object, while the look-alike stays at 7.
    EXPECT_NE(a, lookAlike);
    a->SetValue(16);
    EXPECT_EQ(hand[0]->GetValue(), 16);
    EXPECT_EQ(lookAlike->GetValue(), 7);
}

TEST(Card, WorksThroughTheInterface) {
    Card card(CardType::Spade, 9);
    ICard& asInterface = card;
    asInterface.SetCardType(CardType::Club);
    asInterface.SetValue(11);
    EXPECT_EQ(card.GetCardType(), CardType::Club);
    EXPECT_EQ(card.GetValue(), 11);
}

}  // namespace
