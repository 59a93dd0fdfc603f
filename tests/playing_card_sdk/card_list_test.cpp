// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "tests/support/card_notation.h"

namespace {

using testcards::Cards;
using testcards::Codes;

// Views named after the cards they show, so a test can see that pairs stay together.
std::vector<std::string> ViewsFor(const std::vector<CardRef>& cards) {
    std::vector<std::string> views;
    for (const auto& card : cards) views.push_back(testcards::Code(*card));
    return views;
}

// Checks that each view still stands at the index of its card. The sizes are asserted first, so
// the loop cannot run past the shorter list.
void ExpectPaired(const std::vector<std::string>& views, const std::vector<CardRef>& cards) {
    ASSERT_EQ(views.size(), cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(views[i], testcards::Code(*cards[i])) << i;
}

TEST(GetCards, DeckOrderIsSuitThenRisingValue) {
    const auto all = cards::GetCards();
    ASSERT_EQ(all.size(), 52u);
    struct Case {
        int index;
        CardType suit;
        int value;
    };
    // Each suit takes 13 places from value 2 to 14, so the index is 13 times the suit's position
    // plus the value less 2. The 8 of diamonds is 3 * 13 + 6 = 45.
    const Case cases[] = {{0, CardType::Spade, 2},    {12, CardType::Spade, 14},
                          {13, CardType::Heart, 2},   {25, CardType::Heart, 14},
                          {26, CardType::Club, 2},    {45, CardType::Diamond, 8},
                          {51, CardType::Diamond, 14}};
    for (const auto& c : cases) {
        EXPECT_EQ(all[static_cast<std::size_t>(c.index)]->GetCardType(), c.suit) << c.index;
        EXPECT_EQ(all[static_cast<std::size_t>(c.index)]->GetValue(), c.value) << c.index;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // DeckIndexOf must be the exact inverse of the deck order, for all 52 cards.
        EXPECT_EQ(cards::DeckIndexOf(all[i]->GetCardType(), all[i]->GetValue()),
                  static_cast<int>(i));
        for (std::size_t j = 0; j < i; ++j) ASSERT_NE(all[i], all[j]) << "one object per card";
    }
}

TEST(GetCards, EachCallMakesNewCards) {
    const auto first = cards::GetCards();
    const auto second = cards::GetCards();
    // The references are compared, not the faces. Shared cards would let a change of value in one
    // deck show up in another.
    EXPECT_NE(first[0], second[0]);
}

struct SortCase {
    const char* name;
    const char* input;
    const char* expected;
};

TEST(SortCardsByColor, GroupsBySuitKeepingOrderWithinSuit) {
    // Suits come out as spades, hearts, clubs, diamonds, and cards of one suit keep their order.
    // In the stable row the clubs 8, 14 and 11 stay in that order even though their values are not
    // sorted.
    const SortCase cases[] = {
        {"hand", "H9 S14 H13 C10 S8", "S14 S8 H9 H13 C10"},
        {"already grouped", "S9 H12 C8 D14", "S9 H12 C8 D14"},
        {"reverse suits", "D8 C9 H10 S11", "S11 H10 C9 D8"},
        {"stable within suit", "C8 S9 C14 S10 C11", "S9 S10 C8 C14 C11"},
        {"empty", "", ""},
        {"one", "D9", "D9"},
    };
    for (const auto& c : cases) {
        auto list = Cards(c.input);
        auto views = ViewsFor(list);
        cards::SortCardsByColor(views, list);
        EXPECT_EQ(Codes(list), c.expected) << c.name;
        ExpectPaired(views, list);
    }
}

TEST(SortCardsByColor, StableOnAFullShuffledSet) {
    auto list = cards::GetCards();
    // ShuffleLists needs a second list of the same length; its contents do not matter here.
    std::vector<int> shuffleViews(list.size());
    std::mt19937 rng(5);
    cards::ShuffleLists(list, shuffleViews, rng);
    // The shuffled order is kept because the expected result depends on it: the cards of each suit
    // in the order they had here.
    const auto input = list;
    auto views = ViewsFor(list);
    cards::SortCardsByColor(views, list);
    ExpectPaired(views, list);
    std::vector<CardRef> expected;
    for (CardType suit : kAllSuits)
        for (const auto& card : input)
            if (card->GetCardType() == suit) expected.push_back(card);
    // Compares the card objects themselves, so a different order within a suit cannot pass.
    EXPECT_EQ(list, expected);
}

TEST(SortCardsByValue, ByRunOrWholeListDescendingOrAscending) {
    struct Case {
        const char* name;
        const char* input;
        bool bySuit;
        bool ascending;
        const char* expected;
    };
    // With bySuit only neighbouring cards of one suit form a run, and each run is sorted in place.
    // In "S9 H12 S14" the two spades are apart, so nothing moves. Values may go above the ace, so
    // 16 comes before 14 in descending order. Equal values keep their order in both directions.
    const Case cases[] = {
        {"hand order after suit sort", "S14 S8 H9 H13 C10", true, false, "S14 S8 H13 H9 C10"},
        {"sevens above aces", "H14 H16 S14 S15", true, false, "H16 H14 S15 S14"},
        {"ungrouped list: every card its own run", "S9 H12 S14", true, false, "S9 H12 S14"},
        {"whole list mixes suits", "S9 H12 S14", false, false, "S14 H12 S9"},
        {"ascending whole list", "S9 H12 S14 C8", false, true, "C8 S9 H12 S14"},
        {"ascending within runs", "S14 S9 H12 H8 H10", true, true, "S9 S14 H8 H10 H12"},
        {"equal values keep their order", "S9 C10 H9 D10", false, false, "C10 D10 S9 H9"},
        {"equal values ascending", "S9 C10 H9 D10", false, true, "S9 H9 C10 D10"},
        {"empty", "", true, false, ""},
    };
    for (const auto& c : cases) {
        auto list = Cards(c.input);
        auto views = ViewsFor(list);
        cards::SortCardsByValue(views, list, c.bySuit, c.ascending);
        EXPECT_EQ(Codes(list), c.expected) << c.name;
        ExpectPaired(views, list);
    }
}

TEST(SortCardsByValue, DefaultsToWholeListDescending) {
    auto list = Cards("S9 H12 S14");
    auto views = ViewsFor(list);
    cards::SortCardsByValue(views, list);
    EXPECT_EQ(Codes(list), "S14 H12 S9");
}

TEST(SortCardsByColorAndValue, HighToLowAcrossSuitsEqualValuesInSuitOrder) {
    // The value decides first and the suit only breaks ties, so the ace of diamonds comes before
    // all the nines, which then follow in suit order.
    const SortCase cases[] = {
        {"aces", "H14 S14 S13", "S14 H14 S13"},
        {"ties in suit order", "D9 C9 H9 S9 D14", "D14 S9 H9 C9 D9"},
    };
    for (const auto& c : cases) {
        auto list = Cards(c.input);
        auto views = ViewsFor(list);
        cards::SortCardsByColorAndValue(views, list);
        EXPECT_EQ(Codes(list), c.expected) << c.name;
        ExpectPaired(views, list);
    }
}

TEST(SortCardsInHandOrder, SuitsThenDescendingValues) {
    auto list = Cards("H9 S14 H13 C10 S8 H16 D8 S15");
    auto views = ViewsFor(list);
    cards::SortCardsInHandOrder(views, list);
    // Spades come first as 15, 14, 8, then hearts as 16, 13, 9, then a club and a diamond. The
    // high heart 16 does not pass the spades, because the suit counts before the value.
    EXPECT_EQ(Codes(list), "S15 S14 S8 H16 H13 H9 C10 D8");
    ExpectPaired(views, list);
}

// The adjacent-exchange sort that restarts after every exchange, written out step by
// step; the helper must give the same order on any list.
void RestartSort(std::vector<CardRef>& list, bool bySuit, bool ascending) {
    std::size_t i = 0;
    // Marks where to go back to after an exchange: the last card of the run before, or 0 in the
    // first run.
    std::size_t g = 0;
    // The size test comes first because size() - 1 would wrap around for an empty list.
    while (list.size() > 1 && i < list.size() - 1) {
        if (bySuit && list[i]->GetCardType() != list[i + 1]->GetCardType()) {
            g = i;
            ++i;
            continue;
        }
        const int a = list[i]->GetValue();
        const int b = list[i + 1]->GetValue();
        // The comparison is strict, so equal values are never exchanged. This keeps the sort
        // stable and lets the loop end.
        const bool outOfOrder = ascending ? a > b : a < b;
        if (outOfOrder) {
            std::swap(list[i], list[i + 1]);
            // Restarting at g is enough with bySuit, since exchanges never cross a suit boundary.
            // The next pass steps over that boundary and goes on with the same run.
            i = bySuit ? g : 0;
        } else {
            ++i;
        }
    }
}

TEST(SortCardsByValue, MatchesTheRestartingExchangeSortOnRandomLists) {
    // The fixed seed makes a failing round repeatable. Nine values and four suits in lists of up
    // to 12 cards give many ties and short runs, and length 0 covers the empty list.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> suit(0, 3);
    std::uniform_int_distribution<int> value(8, 16);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 2000; ++round) {
        std::vector<CardRef> list;
        const int n = length(rng);
        for (int k = 0; k < n; ++k)
            list.push_back(MakeCard(static_cast<CardType>(suit(rng)), value(rng)));
        for (int mode = 0; mode < 4; ++mode) {
            // The two low bits of mode give all four combinations; mode 3 is by suit and
            // ascending.
            const bool bySuit = mode & 1;
            const bool ascending = mode & 2;
            auto expected = list;
            RestartSort(expected, bySuit, ascending);
            auto actual = list;
            std::vector<int> views(actual.size());
            // Each view starts as its card's index in the unsorted list, so afterwards views[k]
            // tells where the card now at k came from.
            for (std::size_t k = 0; k < views.size(); ++k) views[k] = static_cast<int>(k);
            cards::SortCardsByValue(views, actual, bySuit, ascending);
            ASSERT_EQ(actual, expected) << "round " << round << " mode " << mode;
            for (std::size_t k = 0; k < views.size(); ++k)
                ASSERT_EQ(actual[k], list[static_cast<std::size_t>(views[k])]) << "pairing";
        }
    }
}

TEST(ShuffleLists, KeepsPairingAndPermutes) {
    auto deck = cards::GetCards();
    deck.resize(30);
    auto views = ViewsFor(deck);
    const auto before = deck;
    std::mt19937 rng(7);
    cards::ShuffleLists(views, deck, rng);
    ExpectPaired(views, deck);
    auto sortedBefore = before;
    auto sortedAfter = deck;
    // Both lists are sorted by reference only to compare them as sets. A lost or doubled card
    // would make them differ.
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, sortedBefore) << "same cards, each once";
    EXPECT_NE(deck, before) << "a 30-card shuffle that changes nothing is (almost) impossible";
}

TEST(ShuffleLists, OneEntryAndEmptyListsAreUnchanged) {
    std::mt19937 rng(1);
    std::vector<int> one{5};
    std::vector<std::string> oneName{"five"};
    // Nothing can be exchanged in a list of one or none, so both lists must come back as they
    // were.
    cards::ShuffleLists(one, oneName, rng);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(oneName, std::vector<std::string>{"five"});
    std::vector<int> none;
    std::vector<CardRef> noCards;
    cards::ShuffleLists(none, noCards, rng);
    EXPECT_TRUE(none.empty());
}

TEST(ShuffleLists, EveryPermutationOfThreeIsAboutEquallyLikely) {
    // Forward Fisher-Yates with r in [0, i] is uniform; drawing r from the whole list
    // or from [0, i) would skew these counts far beyond the tolerance.
    std::mt19937 rng(99);
    std::map<std::vector<int>, int> counts;
    const int trials = 60000;
    for (int t = 0; t < trials; ++t) {
        std::vector<int> a{0, 1, 2};
        std::vector<int> b{0, 1, 2};
        cards::ShuffleLists(a, b, rng);
        // Two equal lists must stay equal after every shuffle, which checks the pairing in each
        // trial.
        ASSERT_EQ(a, b);
        ++counts[a];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Each of the six orders is expected 10000 times, give or take 1000. Drawing from the whole
    // list gives 27 equally likely paths, which six orders cannot share evenly: some get 4 of 27,
    // about 8889, and others 5 of 27, about 11111, both outside the range.
    for (const auto& [perm, count] : counts) EXPECT_NEAR(count, trials / 6, trials / 60);
}

TEST(ShuffleLists, FreshGeneratorsGiveDifferentOrders) {
    auto g1 = cards::MakeShuffleGenerator();
    auto g2 = cards::MakeShuffleGenerator();
    std::vector<int> a(30), b(30), pa(30), pb(30);
    // Both lists start in the same order, so a difference at the end can come only from the
    // generators. Two fair shuffles of 30 entries agree once in 30 factorial, so a chance failure
    // is not a concern.
    for (int k = 0; k < 30; ++k)
        a[static_cast<std::size_t>(k)] = b[static_cast<std::size_t>(k)] = k;
    cards::ShuffleLists(a, pa, g1);
    cards::ShuffleLists(b, pb, g2);
    EXPECT_NE(a, b);
}

}  // namespace
