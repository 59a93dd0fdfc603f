// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/deck_rules.h"

#include <gtest/gtest.h>

#include "playing_card_sdk/card_list.h"
#include "tests/support/card_notation.h"

namespace {

// Checks how the 52-card list is cut down to a game deck of 30. BuildGameDeck keeps every card
// from 8 up and the sevens of spades and hearts, which it raises to 15 and 16, above the ace at
// 14. It reports kept and dropped cards by their index in the full list. Kept cards are the same
// objects as in that list, so the raised values show there too, and each case makes its own
// GetCards call.
TEST(BuildGameDeck, ThirtyCardsInDeckOrderWithRankingSevens) {
    const auto all = cards::GetCards();
    const auto deck = cards::BuildGameDeck(all);
    EXPECT_EQ(testcards::Codes(deck.cards),
              "S15 S8 S9 S10 S11 S12 S13 S14 "
              "H16 H8 H9 H10 H11 H12 H13 H14 "
              "C8 C9 C10 C11 C12 C13 C14 "
              "D8 D9 D10 D11 D12 D13 D14");
    // Fatal, because the loop below indexes this list by the position in deck.cards. Kept and
    // dropped together make 30 + 22 = 52.
    ASSERT_EQ(deck.keptIndexes.size(), 30u);
    EXPECT_EQ(deck.droppedIndexes.size(), 22u);
    for (std::size_t k = 0; k < deck.cards.size(); ++k)
        EXPECT_EQ(deck.cards[k], all[static_cast<std::size_t>(deck.keptIndexes[k])])
            << "same objects";
}

TEST(BuildGameDeck, KeptAndDroppedIndexes) {
    const auto all = cards::GetCards();
    const auto deck = cards::BuildGameDeck(all);
    EXPECT_EQ(deck.keptIndexes.front(), 5);  // seven of spades
    // Eight spades are kept, at places 0 to 7, so place 8 holds the first heart: 13 + 7 - 2 = 18.
    EXPECT_EQ(deck.keptIndexes[8], 18);      // seven of hearts
    const std::vector<int> droppedSpades{0, 1, 2, 3, 4};
    EXPECT_EQ(std::vector<int>(deck.droppedIndexes.begin(), deck.droppedIndexes.begin() + 5),
              droppedSpades);
    // The sevens of clubs (31) and diamonds (44) are dropped.
    auto dropped = [&](int index) {
        return std::find(deck.droppedIndexes.begin(), deck.droppedIndexes.end(), index) !=
               deck.droppedIndexes.end();
    };
    EXPECT_TRUE(dropped(cards::DeckIndexOf(CardType::Club, 7)));
    EXPECT_TRUE(dropped(cards::DeckIndexOf(CardType::Diamond, 7)));
    EXPECT_FALSE(dropped(cards::DeckIndexOf(CardType::Heart, 7)));
    // The sevens of clubs and diamonds keep their plain value, so 7 is the highest among the
    // dropped cards.
    for (int index : deck.droppedIndexes)
        EXPECT_LT(all[static_cast<std::size_t>(index)]->GetValue(), 8);
}

TEST(BuildGameDeck, OnlyTheTwoSevensRankAboveAces) {
    const auto all = cards::GetCards();
    const auto deck = cards::BuildGameDeck(all);
    int above = 0;
    for (const auto& card : deck.cards) {
        EXPECT_GE(card->GetValue(), 8);
        if (card->GetValue() > 14) ++above;
    }
    EXPECT_EQ(above, 2);
    // Read through the full list and not the deck, which shows that the values were changed in the
    // shared cards.
    EXPECT_EQ(all[static_cast<std::size_t>(cards::DeckIndexOf(CardType::Heart, 7))]->GetValue(),
              16);
    EXPECT_EQ(all[static_cast<std::size_t>(cards::DeckIndexOf(CardType::Spade, 7))]->GetValue(),
              15);
    EXPECT_EQ(all[static_cast<std::size_t>(cards::DeckIndexOf(CardType::Club, 7))]->GetValue(), 7);
}

TEST(IsInGameDeck, TableOfCards) {
    struct Case {
        const char* card;
        bool kept;
        int value;
    };
    const Case cases[] = {{"S7", true, 15}, {"H7", true, 16},  {"C7", false, 7}, {"D7", false, 7},
                          {"S8", true, 8},  {"D14", true, 14}, {"H6", false, 6}, {"S2", false, 2}};
    for (const auto& c : cases) {
        const auto card = testcards::C(c.card);
        EXPECT_EQ(cards::IsInGameDeck(*card), c.kept) << c.card;
        // A card that is left out keeps its plain value, so D7 gives 7 while H7 gives 16.
        EXPECT_EQ(cards::GameDeckValue(*card), c.value) << c.card;
    }
}

}  // namespace
