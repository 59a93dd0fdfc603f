// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's rules over small card numbers instead of shared Card objects, for code
// that plays thousands of rounds per second (the expert's sampled play-outs, the
// whole-game simulator). Every function here chooses exactly as its counterpart over
// CardRef lists (legal_play, trick_rules, bot_play, bot_trump); the tests compare them
// on many random positions. Nothing here writes to the log.
//
// A card number is suit * 8 + rank slot, the slots counting down in hand order: slot
// 0 is the suit's seven (only spades and hearts have one: 15 and 16), slot 1 the ace,
// slot 7 the eight. Ascending numbers are therefore hand order, and a 32-bit mask of
// cards read from its lowest bit up is a hand sorted as the seats keep it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "gameplay/rules/seat_view.h"
#include "gameplay/rules/trick_rules.h"
#include "playing_card_sdk/card.h"

namespace vcards {

using Card = std::uint8_t;
using Mask = std::uint32_t;

inline constexpr int kSuitCount = 4;
inline constexpr int kDeckSize = 30;
inline constexpr int kHandSize = rules::kMaxTrickCount;  // one card per trick
// The whole deck is dealt: every seat's hand is a full round of tricks.
static_assert(kDeckSize == rules::kSeatCount * kHandSize);
inline constexpr Card kNoCard = 0xFF;
inline constexpr int kNoSuit = -1;  // CardType::None

constexpr int SuitOf(Card c) {
    return c >> 3;
}
constexpr int SlotOf(Card c) {
    return c & 7;
}
// The ranking value: 8..14, 15 for the seven of spades, 16 for the seven of hearts.
constexpr int ValueOf(Card c) {
    return SlotOf(c) == 0 ? (SuitOf(c) == 0 ? 15 : 16) : 15 - SlotOf(c);
}
constexpr Card MakeCard(int suit, int value) {
    return static_cast<Card>(suit * 8 + (value >= 15 ? 0 : 15 - value));
}
constexpr Mask Bit(Card c) {
    return Mask{1} << c;
}
constexpr Mask SuitMask(int suit) {
    return suit < 0 ? 0u : Mask{0xFF} << (suit * 8);
}
// Every card of the game deck (the clubs' and diamonds' slot 0 stay empty).
inline constexpr Mask kFullDeck = 0xFEFEFFFFu;

Card FromValue(const rules::CardValue& card);
rules::CardValue ToValue(Card c);
inline int SuitIndex(CardType t) {
    return static_cast<int>(t);
}

// The game deck in the order the deck manager builds it: the seven of spades, 8..A of
// spades, the seven of hearts, 8..A of hearts, then clubs and diamonds 8..A.
std::array<Card, kDeckSize> BuildDeckOrder();

// A hand as the seat holds it: a list in its own order (hand order, or with cards
// given in a trade appended at the end).
struct CardList {
    std::array<Card, kHandSize + 2> cards{};
    int size = 0;

    Card operator[](int i) const { return cards[static_cast<std::size_t>(i)]; }
    void Push(Card c) { cards[static_cast<std::size_t>(size++)] = c; }
    void RemoveAt(int i);
    int IndexOf(Card c) const;
    Mask ToMask() const;
    // Puts the list back in hand order (what SetPlayingCards does after any addition).
    void Sort();
    static CardList FromMask(Mask m);
    friend bool operator==(const CardList& a, const CardList& b) {
        return a.size == b.size &&
               std::equal(a.cards.begin(), a.cards.begin() + a.size, b.cards.begin());
    }
};

// The cards already down in the current trick, in play order.
struct TrickCards {
    std::array<Card, rules::kSeatCount> cards{};
    int size = 0;
    Card operator[](int i) const { return cards[static_cast<std::size_t>(i)]; }
    void Push(Card c) { cards[static_cast<std::size_t>(size++)] = c; }
};

// Legal plays as list positions, in list order, with the first-run quirk of
// GetCardTypeIndexes kept: once the asked suit is met, the walk stops at the first
// card of another suit.
struct Indexes {
    std::array<std::int8_t, kHandSize + 2> at{};
    int size = 0;
    int operator[](int i) const { return at[static_cast<std::size_t>(i)]; }
    void Push(int v) { at[static_cast<std::size_t>(size++)] = static_cast<std::int8_t>(v); }
    int front() const { return at[0]; }
    int back() const { return at[static_cast<std::size_t>(size - 1)]; }
};
Indexes LegalPlays(const CardList& hand, const TrickCards& trick, int trump);

// The winner's position in the trick (0..size-1), -1 for an empty trick.
int TrickWinner(const TrickCards& trick, int trump);

// The computer seat's card choice (a list position), as GetPlayingCards chooses it
// for a table of three. remembered holds the cards the seat counts as played for the
// sure-winner test (the game's seats remember none: 0). -1 for an empty hand.
int BotPlay(const CardList& hand, const TrickCards& trick, int trump, Mask remembered = 0);

// The computer seat's trump: the suit it holds most of, ties to the earliest in hand
// order. kNoSuit for an empty hand.
int BotTrump(const CardList& hand);

}  // namespace vcards
