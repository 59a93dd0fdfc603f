// SPDX-License-Identifier: GPL-3.0-or-later
// The value-card rules choose exactly as the rule functions over shared Card objects,
// on random hands (in hand order and with cards appended out of order), tricks,
// trumps and remembered cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gameplay/rules/bot_play.h"
#include "gameplay/rules/bot_trump.h"
#include "gameplay/rules/legal_play.h"
#include "gameplay/rules/trick_rules.h"
#include "gameplay/rules/value_cards.h"
#include "playing_card_sdk/card_list.h"
#include "playing_card_sdk/deck_rules.h"

namespace {

using vcards::Card;

// Deals a random card position in two forms, as shared Card objects and as the vcards numbers, and
// requires both sets of rules to answer alike. RandomPosition fills a Position from one shuffled
// deck and derives the object lists from the number lists, so the same index names the same card
// in both. The first test pins down the number coding that the second relies on. The second then
// compares legal plays, the bot's card, the trick winner and, for small hands, the bot's trump.
struct Position {
    std::vector<CardRef> hand;
    std::vector<CardRef> trick;
    CardType trump = CardType::None;
    rules::PlayedValuesBySuit remembered{};
    vcards::CardList fastHand;
    vcards::TrickCards fastTrick;
    vcards::Mask fastRemembered = 0;
};

// Goes through suit and value, so the resulting reference matches the number by content. The tests
// compare indexes, suits and values, never the identity of these references.
CardRef RefOf(Card c) {
    const rules::CardValue v = vcards::ToValue(c);
    return MakeCard(v.suit, v.value);
}

// A random position: a hand sorted as the seats sort it, sometimes with up to three
// cards appended out of order (as a hand holds cards given by touch), a trick of the
// cards of others, and for some positions cards the seat remembers as played.
Position RandomPosition(std::mt19937& rng) {
    // Hand, trick and remembered cards are all taken from this one deck through next, so no card
    // can turn up in two places.
    std::array<Card, vcards::kDeckSize> deck = vcards::BuildDeckOrder();
    std::shuffle(deck.begin(), deck.end(), rng);
    Position p;
    std::size_t next = 0;
    const int handSize = std::uniform_int_distribution<int>(1, 10)(rng);
    // One hand in four gets appended cards. The min keeps the sorted part from going below zero: a
    // hand of 2 appends at most 2, which leaves nothing sorted.
    const int appended = std::uniform_int_distribution<int>(0, 3)(rng) == 0
                             ? std::uniform_int_distribution<int>(1, std::min(3, handSize))(rng)
                             : 0;
    vcards::CardList sorted;
    for (int i = 0; i < handSize - appended; ++i) sorted.Push(deck[next++]);
    sorted.Sort();
    // The copy is made after sorting and the extra cards are pushed afterwards. Sorting later
    // would remove the out-of-order tail that this case exists to cover.
    p.fastHand = sorted;
    for (int i = 0; i < appended; ++i) p.fastHand.Push(deck[next++]);
    // At most two cards lie in the trick, so the bot's own card can still complete it to three.
    const int trickSize = std::uniform_int_distribution<int>(0, 2)(rng);
    for (int i = 0; i < trickSize; ++i) p.fastTrick.Push(deck[next++]);
    if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
        const int count = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int i = 0; i < count && next < deck.size(); ++i) {
            const Card c = deck[next++];
            // Each remembered card is recorded twice, as a bit in the mask and as a value in its
            // suit's list. Both must be updated together or the two bots would decide from
            // different knowledge.
            p.fastRemembered |= vcards::Bit(c);
            p.remembered[static_cast<std::size_t>(vcards::SuitOf(c))].push_back(vcards::ValueOf(c));
        }
    }
    // Both bounds are inclusive, so the cast covers the CardType values 0 to 3. Renumbering that
    // enum would change which trumps are tested.
    const int trump = std::uniform_int_distribution<int>(0, 3)(rng);
    p.trump = static_cast<CardType>(trump);
    // Built last, when the order of the number lists is final, because the tests compare positions
    // in the hand directly.
    for (int i = 0; i < p.fastHand.size; ++i) p.hand.push_back(RefOf(p.fastHand[i]));
    for (int i = 0; i < p.fastTrick.size; ++i) p.trick.push_back(RefOf(p.fastTrick[i]));
    return p;
}

TEST(ValueCards, NumbersKeepSuitValueAndHandOrder) {
    const auto deck = vcards::BuildDeckOrder();
    // The two decks are compared position by position, so they must agree in order as well as in
    // content.
    const auto full = cards::BuildGameDeck(cards::GetCards()).cards;
    ASSERT_EQ(full.size(), deck.size());
    // Collects the bit of every card; a card missing from the order would leave its bit clear and
    // fail the comparison with kFullDeck.
    vcards::Mask all = 0;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        EXPECT_EQ(vcards::SuitIndex(full[i]->GetCardType()), vcards::SuitOf(deck[i]));
        EXPECT_EQ(full[i]->GetValue(), vcards::ValueOf(deck[i]));
        EXPECT_EQ(vcards::FromValue(vcards::ToValue(deck[i])), deck[i]);
        all |= vcards::Bit(deck[i]);
    }
    EXPECT_EQ(all, vcards::kFullDeck);

    // Ascending numbers are the seats' hand order.
    std::vector<CardRef> refs = full;
    // The shuffling and sorting helpers take a second list alongside the cards. These int lists
    // only fill that parameter, at matching length, and their contents are not checked.
    std::vector<int> unused(refs.size());
    std::mt19937 rng(5);
    cards::ShuffleLists(refs, unused, rng);
    std::vector<CardRef> byColor = refs;
    std::vector<int> views(byColor.size());
    // The value sort works on the result of the colour sort, and the order expected below is the
    // outcome of both calls in this sequence.
    cards::SortCardsByColor(views, byColor);
    cards::SortCardsByValue(views, byColor, true, false);
    std::vector<Card> numbers;
    for (const CardRef& c : refs)
        numbers.push_back(vcards::FromValue({c->GetCardType(), c->GetValue()}));
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < byColor.size(); ++i)
        EXPECT_EQ(vcards::FromValue({byColor[i]->GetCardType(), byColor[i]->GetValue()}),
                  numbers[i])
            << i;
}

TEST(ValueCards, ChooseAsTheRuleFunctionsOnRandomPositions) {
    // The fixed seed makes a failure repeatable with the same standard library, and the n printed
    // on failure tells which position it was. Adding or removing a draw in RandomPosition changes
    // all later positions.
    std::mt19937 rng(20261224);
    for (int n = 0; n < 40000; ++n) {
        const Position p = RandomPosition(rng);
        const int trump = vcards::SuitIndex(p.trump);

        const std::vector<int> legal = rules::SetPlayableCards(p.hand, p.trick, p.trump);
        const vcards::Indexes fastLegal = vcards::LegalPlays(p.fastHand, p.fastTrick, trump);
        // The sizes are asserted first so that the loop cannot index past the end of fastLegal.
        // The loop then checks the order of the indexes too, not just the set.
        ASSERT_EQ(static_cast<int>(legal.size()), fastLegal.size) << n;
        for (std::size_t i = 0; i < legal.size(); ++i)
            ASSERT_EQ(legal[i], fastLegal[static_cast<int>(i)]) << n;

        const auto choice =
            rules::GetPlayingCards(p.hand, p.trick, p.trump, 3, 1, "AI", p.remembered);
        ASSERT_TRUE(choice.has_value());
        ASSERT_EQ(choice->handIndex,
                  vcards::BotPlay(p.fastHand, p.fastTrick, trump, p.fastRemembered))
            << n << " branch " << rules::ToText(choice->branch);

        // Both tricks are completed with the card at the same index, which the assertion above has
        // shown to be the choice of both bots.
        std::vector<CardRef> full = p.trick;
        full.push_back(p.hand[static_cast<std::size_t>(choice->handIndex)]);
        vcards::TrickCards fastFull = p.fastTrick;
        fastFull.Push(p.fastHand[choice->handIndex]);
        ASSERT_EQ(rules::GetWinnerIndex(full, p.trump), vcards::TrickWinner(fastFull, trump)) << n;

        // Trump choice is compared for hands of up to five cards. It works on a sorted copy
        // because the hand may end in appended cards, and the position itself stays as dealt.
        if (p.fastHand.size <= 5) {
            vcards::CardList sorted = p.fastHand;
            sorted.Sort();
            std::vector<CardRef> sortedRefs;
            for (int i = 0; i < sorted.size; ++i) sortedRefs.push_back(RefOf(sorted[i]));
            ASSERT_EQ(vcards::SuitIndex(rules::GetBotTrumpChoice(sortedRefs, 1).suit),
                      vcards::BotTrump(sorted))
                << n;
        }
    }
}

}  // namespace
