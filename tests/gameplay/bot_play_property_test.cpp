// SPDX-License-Identifier: GPL-3.0-or-later
// Random hands, tricks and trumps: whatever branch the bot takes, its card is legal.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gameplay/rules/bot_play.h"
#include "gameplay/rules/legal_play.h"
#include "playing_card_sdk/card_list.h"
#include "playing_card_sdk/deck_rules.h"
#include "tests/support/card_notation.h"

namespace {

// Deals 20000 random positions per test and checks that the card the bot picks may be played.
// CheckRandomDeals cuts a hand and a trick from one shuffled deck, draws a trump and a memory of
// played values, then asks GetPlayingCards for a choice. That choice is tested twice: against the
// indices from SetPlayableCards and against IsLegal, which restates the rule through Holds. The
// two tests differ in seed and in whether the hand is sorted first.
bool Holds(const std::vector<CardRef>& hand, CardType suit) {
    return std::any_of(hand.begin(), hand.end(),
                       [&](const CardRef& c) { return c->GetCardType() == suit; });
}

// The rule as the players know it, independent of the list walks.
bool IsLegal(const std::vector<CardRef>& hand, const std::vector<CardRef>& trick, CardType trump,
             const Card& played) {
    if (trick.empty()) return true;
    const CardType led = trick.front()->GetCardType();
    if (Holds(hand, led)) return played.GetCardType() == led;
    if (Holds(hand, trump)) return played.GetCardType() == trump;
    return true;
}

// The draws share one engine, so adding, dropping or reordering a draw changes the deals after it.
// A failed ASSERT returns from this function, so the first bad deal ends the run.
void CheckRandomDeals(bool handOrder, unsigned seed) {
    std::mt19937 rng(seed);
    const auto deck = cards::BuildGameDeck(cards::GetCards()).cards;
    std::uniform_int_distribution<int> handSize(1, 10);
    std::uniform_int_distribution<int> trickSize(0, 2);
    std::uniform_int_distribution<int> suit(0, 3);
    std::uniform_int_distribution<int> played(8, 14);
    for (int deal = 0; deal < 20000; ++deal) {
        std::vector<CardRef> shuffled = deck;
        // ShuffleLists takes two lists, so a dummy of the deck's length goes along.
        std::vector<int> unused(shuffled.size());
        cards::ShuffleLists(shuffled, unused, rng);
        const auto n = static_cast<std::size_t>(handSize(rng));
        std::vector<CardRef> hand(shuffled.begin(),
                                  shuffled.begin() + static_cast<std::ptrdiff_t>(n));
        const auto t = static_cast<std::size_t>(trickSize(rng));
        // The trick starts where the hand ends, so no card is in both.
        std::vector<CardRef> trick(shuffled.begin() + static_cast<std::ptrdiff_t>(n),
                                   shuffled.begin() + static_cast<std::ptrdiff_t>(n + t));
        if (handOrder) {
            std::vector<int> views(hand.size());
            cards::SortCardsInHandOrder(views, hand);
        }
        const auto trump = static_cast<CardType>(suit(rng));
        // Values may repeat or name cards still in the hand. deal % 3 sets how many each suit
        // gets: deal 3 none, deal 4 one, deal 5 two.
        rules::PlayedValuesBySuit memory{};
        for (auto& values : memory)
            for (int k = deal % 3; k > 0; --k) values.push_back(played(rng));

        const auto choice = rules::GetPlayingCards(hand, trick, trump, 3, 1, "AI1", memory);
        ASSERT_TRUE(choice.has_value());
        ASSERT_GE(choice->handIndex, 0);
        ASSERT_LT(choice->handIndex, static_cast<int>(hand.size()));
        const Card& card = *hand[static_cast<std::size_t>(choice->handIndex)];
        const auto legal = rules::SetPlayableCards(hand, trick, trump);
        ASSERT_TRUE(std::find(legal.begin(), legal.end(), choice->handIndex) != legal.end())
            << testcards::Codes(hand) << " | " << testcards::Codes(trick) << " | trump "
            << ToText(trump);
        ASSERT_TRUE(IsLegal(hand, trick, trump, card))
            << testcards::Codes(hand) << " | " << testcards::Codes(trick) << " | trump "
            << ToText(trump) << " played " << card.ToString() << " via "
            << rules::ToText(choice->branch);
    }
}

TEST(BotPlayProperty, ChosenCardIsLegalForHandsInHandOrder) {
    CheckRandomDeals(true, 12345);
}

TEST(BotPlayProperty, ChosenCardIsLegalForHandsInAnyOrder) {
    // After a trade with the human a hand can end with unsorted cards.
    CheckRandomDeals(false, 54321);
}

}  // namespace
