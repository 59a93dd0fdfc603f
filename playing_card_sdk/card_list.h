// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card-list helpers: the full 52-card set, and sorts and a shuffle over paired
// lists. A paired list is two vectors of equal length, views and cards, where the
// entries at one index belong to one card; every helper moves both lists identically
// so the pairing survives. The view element type is free (the game passes card views,
// tests pass ints or strings); the card element type is anything that dereferences
// to an ICard (CardRef, Card*, std::shared_ptr<ICard>, ...).
//
// Contract, as the callers respect it: both lists have the same length, no card
// entry is null. Empty lists and one-entry lists are never changed.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "playing_card_sdk/card.h"

namespace cards {

// The 52 cards in deck order: suits Spade, Heart, Club, Diamond, and within a suit
// the values 2..14 rising. The card of suit s and value v stands at 13 * s + (v - 2).
std::vector<CardRef> GetCards();

inline constexpr int DeckIndexOf(CardType suit, int value) {
    return 13 * static_cast<int>(suit) + (value - 2);
}

namespace detail {

// Rewrites both lists so that new entry k is old entry order[k].
template <class V, class P>
void ApplyOrder(std::vector<V>& views, std::vector<P>& cards,
                const std::vector<std::size_t>& order) {
    std::vector<V> newViews;
    std::vector<P> newCards;
    newViews.reserve(order.size());
    newCards.reserve(order.size());
    for (std::size_t from : order) {
        newViews.push_back(std::move(views[from]));
        newCards.push_back(std::move(cards[from]));
    }
    views = std::move(newViews);
    cards = std::move(newCards);
}

inline std::vector<std::size_t> Identity(std::size_t n) {
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    return order;
}

}  // namespace detail

// Groups both lists by suit (Spade, Heart, Club, Diamond), keeping the given order
// within each suit.
template <class V, class P>
void SortCardsByColor(std::vector<V>& views, std::vector<P>& cards) {
    assert(views.size() == cards.size());
    if (cards.size() < 2) return;
    auto order = detail::Identity(cards.size());
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return static_cast<int>(cards[a]->GetCardType()) <
               static_cast<int>(cards[b]->GetCardType());
    });
    detail::ApplyOrder(views, cards, order);
}

// Orders both lists by Value, descending unless isAscending. With isSortedByColor,
// each maximal run of consecutive cards of one suit is ordered on its own and no card
// leaves its run (a list not grouped by suit therefore barely moves); otherwise the
// whole list is ordered and suits mix. Equal values keep their order: this is the
// order the game's adjacent-exchange sort produces.
template <class V, class P>
void SortCardsByValue(std::vector<V>& views, std::vector<P>& cards, bool isSortedByColor = false,
                      bool isAscending = false) {
    assert(views.size() == cards.size());
    if (cards.size() < 2) return;
    auto order = detail::Identity(cards.size());
    auto byValue = [&](std::size_t a, std::size_t b) {
        const int va = cards[a]->GetValue();
        const int vb = cards[b]->GetValue();
        return isAscending ? va < vb : va > vb;
    };
    if (!isSortedByColor) {
        std::stable_sort(order.begin(), order.end(), byValue);
    } else {
        std::size_t runStart = 0;
        for (std::size_t i = 1; i <= cards.size(); ++i) {
            const bool runEnds =
                i == cards.size() || cards[i]->GetCardType() != cards[i - 1]->GetCardType();
            if (!runEnds) continue;
            std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(runStart),
                             order.begin() + static_cast<std::ptrdiff_t>(i), byValue);
            runStart = i;
        }
    }
    detail::ApplyOrder(views, cards, order);
}

// By suit, then by value over the whole list, descending: high to low across all
// suits, equal values in suit order.
template <class V, class P>
void SortCardsByColorAndValue(std::vector<V>& views, std::vector<P>& cards) {
    SortCardsByColor(views, cards);
    SortCardsByValue(views, cards, false, false);
}

// The hand order of every seat: suits grouped Spade..Diamond, each suit from its
// highest value down.
template <class V, class P>
void SortCardsInHandOrder(std::vector<V>& views, std::vector<P>& cards) {
    SortCardsByColor(views, cards);
    SortCardsByValue(views, cards, true, false);
}

// Forward Fisher-Yates over two lists with one sequence of draws: for i = 0..n-1,
// r uniform in [0, i], swap entries r and i of list1 and then of list2. Both lists get
// the same permutation, every permutation equally likely. The caller supplies the
// generator (the game seeds a fresh one per call; tests pass a fixed seed).
template <class L1, class L2, class URBG>
void ShuffleLists(L1& list1, L2& list2, URBG& rng) {
    assert(list1.size() == list2.size());
    using std::swap;
    for (std::size_t i = 0; i < list1.size(); ++i) {
        std::uniform_int_distribution<std::size_t> draw(0, i);
        const std::size_t r = draw(rng);
        swap(list1[r], list1[i]);
        swap(list2[r], list2[i]);
    }
}

// A generator seeded from the system's entropy, for callers that want no
// reproducible sequence.
inline std::mt19937 MakeShuffleGenerator() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937(seed);
}

}  // namespace cards
