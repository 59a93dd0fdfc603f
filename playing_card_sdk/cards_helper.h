// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CardsHelper: the full card set, a deck of views to match, and the paired-list
// sorts and shuffle. A paired list is a list of views and a list of cards of one
// length, entry i of each belonging to one card; every operation moves both
// lists alike so the pairing survives. The list logic itself lives in
// playing_card_sdk/card_list.h; this component is the scene's door to it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "playing_card_sdk/card.h"
#include "playing_card_sdk/card_entry.h"
#include "playing_card_sdk/card_list.h"

class CardBuilder;
class CardsAnimation;

class CardsHelper final : public engine::Component {
  public:
    static inline engine::Ref<CardsHelper> instance;

    CardsAnimation* cardAnimation = nullptr;  // supplies the stacking gaps
    CardBuilder* cardbuilder = nullptr;       // builds the views

    void Awake() override;
    const char* TypeName() const override { return "CardsHelper"; }

    // 52 new cards in deck order: suits Spade, Heart, Club, Diamond, values 2..14
    // within a suit; the card of suit s and value v stands at 13 * s + (v - 2).
    std::vector<CardRef> GetCards() const { return cards::GetCards(); }

    // 52 new views in deck order (view k shows card k of GetCards), face down,
    // shown or hidden, and when stacked view k offset by k x (cardXGap, cardYGap).
    std::vector<CardView*> GetDeckVisual(bool isCardsActive = true, bool isCardsStacked = true);

    // Grouped by suit Spade..Diamond, the given order kept within a suit.
    template <class V, class P>
    void SortCardsByColor(std::vector<V>& cardObjs, std::vector<P>& cards) const {
        cards::SortCardsByColor(cardObjs, cards);
    }
    // By value, descending unless isAscending; with isSortedByColor each run of one
    // suit is ordered on its own. Stable.
    template <class V, class P>
    void SortCardsByValue(std::vector<V>& cardObjs, std::vector<P>& cards,
                          bool isSortedByColor = false, bool isAscending = false) const {
        cards::SortCardsByValue(cardObjs, cards, isSortedByColor, isAscending);
    }
    // By suit, then by value over the whole list, descending.
    template <class V, class P>
    void SortCardsByColorAndValue(std::vector<V>& cardObjs, std::vector<P>& cards) const {
        cards::SortCardsByColorAndValue(cardObjs, cards);
    }
    // One uniform random permutation applied to both lists, from a generator made
    // for this call alone (seeded from entropy, or from the reproducible seed when
    // a test or the command line set one).
    template <class L1, class L2>
    void ShuffleLists(L1& list1, L2& list2) const {
        std::mt19937 generator = engine::RandomFactory::MakeGenerator();
        cards::ShuffleLists(list1, list2, generator);
    }
};
