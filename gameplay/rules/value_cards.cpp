// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/value_cards.h"

#include <algorithm>

namespace vcards {

namespace {
// Cards here are plain numbers, and the rules and the computer seat's choices are worked out from
// their suit and value by arithmetic. BotPlay drives the card choice: LegalPlays narrows the hand
// to list positions, a Situation bundles these with the trick, and one helper picks a position
// according to whether the legal cards share a suit. SuitRun does the scanning behind both
// LegalPlays and PlayLast. No state is kept between calls, so what a seat remembers has to be
// passed in as a mask.
constexpr int kAce = 14;
constexpr int kSevenOfHearts = 16;
}  // namespace

Card FromValue(const rules::CardValue& card) {
    // Suit 2 with value 11 becomes 2 * 8 + 4 = 20, and ValueOf(20) gives 15 - 4 = 11 back. Values
    // of 15 and up share slot 0, where the suit alone decides the value.
    return MakeCard(SuitIndex(card.suit), card.value);
}

rules::CardValue ToValue(Card c) {
    return {static_cast<CardType>(SuitOf(c)), ValueOf(c)};
}

std::array<Card, kDeckSize> BuildDeckOrder() {
    std::array<Card, kDeckSize> deck{};
    std::size_t n = 0;
    for (int suit = 0; suit < kSuitCount; ++suit) {
        // Two sevens plus four suits of seven cards, 8 to 14, fill the 30 places exactly.
        if (suit < 2) deck[n++] = MakeCard(suit, suit == 0 ? 15 : 16);
        for (int value = 8; value <= kAce; ++value) deck[n++] = MakeCard(suit, value);
    }
    return deck;
}

void CardList::RemoveAt(int i) {
    // Shifting down keeps the order of the remaining cards, which position-based choices rely on.
    // i must be a position in the list, since size drops whatever i is.
    for (int k = i; k + 1 < size; ++k)
        cards[static_cast<std::size_t>(k)] = cards[static_cast<std::size_t>(k + 1)];
    --size;
}

int CardList::IndexOf(Card c) const {
    for (int k = 0; k < size; ++k)
        if (cards[static_cast<std::size_t>(k)] == c) return k;
    return -1;
}

Mask CardList::ToMask() const {
    Mask m = 0;
    for (int k = 0; k < size; ++k) m |= Bit(cards[static_cast<std::size_t>(k)]);
    return m;
}

void CardList::Sort() {
    std::sort(cards.begin(), cards.begin() + size);
}

CardList CardList::FromMask(Mask m) {
    CardList list;
    while (m) {
        list.Push(static_cast<Card>(std::countr_zero(m)));
        // Clears the lowest set bit: 0b1010 yields card 1, then card 3. Push does no bounds check,
        // so the mask may hold at most kHandSize + 2 cards.
        m &= m - 1;
    }
    return list;
}

namespace {

// GetCardTypeIndexes over a card list: suit kNoSuit asks for any card.
Indexes SuitRun(const CardList& hand, int suit, int minValue) {
    Indexes out;
    bool metSuit = false;
    for (int i = 0; i < hand.size; ++i) {
        const Card c = hand[i];
        if (suit != kNoSuit && SuitOf(c) != suit) {
            // In a list with hearts at 0 and 1, a club at 2 and a heart at 3, asking for hearts
            // gives 0 and 1.
            if (metSuit) break;
            continue;
        }
        metSuit = true;
        if (ValueOf(c) > minValue) out.Push(i);
    }
    return out;
}

}  // namespace

Indexes LegalPlays(const CardList& hand, const TrickCards& trick, int trump) {
    if (trick.size > 0) {
        // Follow the led suit if we can.
        Indexes led = SuitRun(hand, SuitOf(trick[0]), 0);
        if (led.size > 0) return led;
        // Without it, we must trump if we can.
        if (trump != kNoSuit) {
            Indexes trumps = SuitRun(hand, trump, 0);
            if (trumps.size > 0) return trumps;
        }
    }
    // Otherwise, any of our cards.
    return SuitRun(hand, kNoSuit, 0);
}

int TrickWinner(const TrickCards& trick, int trump) {
    if (trick.size == 0) return -1;
    // The two sevens outrank suit and trump alike.
    int sevenValue = kAce;
    int sevenPosition = -1;
    for (int i = 0; i < trick.size; ++i) {
        if (ValueOf(trick[i]) > sevenValue) {
            sevenValue = ValueOf(trick[i]);
            sevenPosition = i;
        }
    }
    if (sevenPosition >= 0) return sevenPosition;
    const int led = SuitOf(trick[0]);
    int bestTrump = -1;
    int bestLed = -1;
    int winner = 0;
    for (int i = 0; i < trick.size; ++i) {
        const int suit = SuitOf(trick[i]);
        const int value = ValueOf(trick[i]);
        // With kNoSuit as trump this matches no card, and the led suit decides alone.
        if (suit == trump) {
            if (value > bestTrump) {
                bestTrump = value;
                winner = i;
            }
        } else if (suit == led && bestTrump == -1 && value > bestLed) {
            bestLed = value;
            winner = i;
        }
    }
    return winner;
}

namespace {

// Bundles one decision's inputs for the helpers. It holds references, so it must not outlive the
// hand, trick and legal list it was built from. Positions passed to Value and Suit index the hand,
// not the legal list.
struct Situation {
    const CardList& hand;
    const TrickCards& trick;
    int trump;
    Mask remembered;
    const Indexes& legal;
    int Value(int i) const { return ValueOf(hand[i]); }
    int Suit(int i) const { return SuitOf(hand[i]); }
};

// Returns a hand position, the earliest one on equal values, or -1 when skipping trumps leaves
// nothing.
int LowestLegal(const Situation& s, bool skipTrump) {
    int found = -1;
    for (int k = 0; k < s.legal.size; ++k) {
        const int i = s.legal[k];
        if (skipTrump && s.Suit(i) == s.trump) continue;
        if (found == -1 || s.Value(i) < s.Value(found)) found = i;
    }
    return found;
}

// Last to play with one suit: the highest led card that beats the table, else the
// highest led card, else the first trump, else the first card.
int PlayLast(const Situation& s) {
    int maxValue = -1;
    for (int k = 0; k < s.trick.size; ++k) maxValue = std::max(maxValue, ValueOf(s.trick[k]));
    const int led = SuitOf(s.trick[0]);
    // With 9 and 12 on the table, a led-suit 13 qualifies and a 10 does not. Taking the front as
    // the highest relies on hand order, where values fall within a suit.
    Indexes candidates = SuitRun(s.hand, led, maxValue);
    if (candidates.size == 0) candidates = SuitRun(s.hand, led, 0);
    if (candidates.size == 0 && s.trump != kNoSuit) candidates = SuitRun(s.hand, s.trump, 0);
    if (candidates.size == 0) candidates = SuitRun(s.hand, kNoSuit, 0);
    return candidates.front();
}

int PlaySingleSuit(const Situation& s, int playableSuit) {
    bool trumpOnTable = false;
    for (int k = 0; k < s.trick.size; ++k)
        if (SuitOf(s.trick[k]) == s.trump) trumpOnTable = true;
    const bool lastToPlay = s.trick.size == 2;
    if (!trumpOnTable && playableSuit != s.trump && lastToPlay) return PlayLast(s);

    // The front card stands in when nothing is below 15, as when a seven is the sole candidate.
    int low = s.legal.front();
    int lowValue = 15;
    int best = -1;
    int bestValue = -1;
    const Mask played = s.remembered & SuitMask(playableSuit);
    for (int k = 0; k < s.legal.size; ++k) {
        const int i = s.legal[k];
        const int value = s.Value(i);
        if ((value == kAce && !trumpOnTable) || value == kSevenOfHearts) return i;
        if (value < lowValue) {
            low = i;
            lowValue = value;
        }
        // A sure winner: every card of the suit above it (up to the ace) was played.
        int higherPlayed = 0;
        // With 13 and 14 of a suit played, its 12 counts two higher cards and 14 - 12 = 2, so it
        // qualifies. With nothing remembered the count is 0, which matches an ace alone.
        for (Mask m = played; m; m &= m - 1)
            if (ValueOf(static_cast<Card>(std::countr_zero(m))) > value) ++higherPlayed;
        if (higherPlayed == kAce - value && value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    // A suit other than trump cannot beat the trump already down, so the low card goes even if a
    // sure winner was found.
    if (trumpOnTable && playableSuit != s.trump) return low;
    if (bestValue != -1) return best;
    return low;
}

int LeadSeveralSuits(const Situation& s) {
    int topTrump = -1;
    for (int k = 0; k < s.legal.size; ++k) {
        const int i = s.legal[k];
        if (s.Suit(i) != s.trump) continue;
        if (topTrump == -1 || s.Value(i) > s.Value(topTrump)) topTrump = i;
    }
    if (topTrump != -1 && s.Value(topTrump) == kAce) return topTrump;

    // One bit per suit to pass over, with trump set from the start. The test on s.trump avoids
    // shifting by -1 when there is none.
    unsigned ignored = s.trump >= 0 ? 1u << s.trump : 0u;
    for (;;) {
        int top = -1;
        for (int k = 0; k < s.legal.size; ++k) {
            const int i = s.legal[k];
            if (ignored & (1u << s.Suit(i))) continue;
            if (top == -1 || s.Value(i) >= s.Value(top)) top = i;
        }
        if (top == -1) break;
        if (s.Value(top) == kAce) return top;
        // The suit is dropped once its top card is not an ace, so the loop ends after a few turns.
        // If the top is the 16 of hearts, hearts is set aside and an ace of clubs can still be
        // found.
        ignored |= 1u << s.Suit(top);
    }
    const int lowest = LowestLegal(s, true);
    return lowest != -1 ? lowest : LowestLegal(s, false);
}

int PlaySeveralSuits(const Situation& s) {
    const int first = s.legal.front();
    // This matters when leading: on a started trick, several legal suits mean the seat holds
    // neither the led suit nor trump.
    if (s.Suit(first) == s.trump) return first;
    if (s.trick.size == 0) return LeadSeveralSuits(s);
    return LowestLegal(s, false);
}

}  // namespace

int BotPlay(const CardList& hand, const TrickCards& trick, int trump, Mask remembered) {
    if (hand.size == 0) return -1;
    const Indexes legal = LegalPlays(hand, trick, trump);
    if (legal.size == 1) return legal.front();
    const Situation s{hand, trick, trump, remembered, legal};
    const int playableSuit = s.Suit(legal.front());
    // In hand order suits lie together, so equal suits at both ends mean a single suit.
    if (playableSuit == s.Suit(legal.back())) return PlaySingleSuit(s, playableSuit);
    return PlaySeveralSuits(s);
}

int BotTrump(const CardList& hand) {
    std::array<int, kSuitCount> count{};
    std::array<int, kSuitCount> firstMet{};
    // Lies past the last position a list can hold, so a first meeting always comes earlier.
    firstMet.fill(kHandSize + 2);
    for (int i = 0; i < hand.size; ++i) {
        const int suit = SuitOf(hand[i]);
        if (count[static_cast<std::size_t>(suit)]++ == 0)
            firstMet[static_cast<std::size_t>(suit)] = i;
    }
    int choice = kNoSuit;
    for (int suit = 0; suit < kSuitCount; ++suit) {
        const auto k = static_cast<std::size_t>(suit);
        if (count[k] == 0) continue;
        // Two hearts at positions 0 and 1 and two spades at 2 and 3 tie on count; hearts wins
        // because 0 is less than 2, though spades was examined first.
        if (choice == kNoSuit || count[k] > count[static_cast<std::size_t>(choice)] ||
            (count[k] == count[static_cast<std::size_t>(choice)] &&
             firstMet[k] < firstMet[static_cast<std::size_t>(choice)]))
            choice = suit;
    }
    return choice;
}

}  // namespace vcards
