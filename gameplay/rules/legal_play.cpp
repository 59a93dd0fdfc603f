// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/legal_play.h"

namespace rules {

// Works out which hand indexes may be played by trying the clauses of the rule in order.
// DecidePlayableCards searches the hand with GetCardTypeIndexes, first for the led suit and then
// for trumps, and falls back to the whole hand. The search reads one unbroken run of a suit, so
// the hand must be grouped by suit for the result to be complete.
std::vector<int> GetCardTypeIndexes(std::span<const CardRef> hand, CardType cardType, int minVal) {
    std::vector<int> indexes;
    indexes.reserve(hand.size());  // one allocation instead of a growth per doubling
    bool metSuit = false;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& card = *hand[i];
        const bool matches = cardType == CardType::None || card.GetCardType() == cardType;
        if (!matches) {
            if (metSuit) break;
            continue;
        }
        metSuit = true;
        if (card.GetValue() > minVal) indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

PlayableCards DecidePlayableCards(std::span<const CardRef> hand, std::span<const CardRef> trick,
                                  CardType trump) {
    PlayableCards out;
    out.trump = trump;
    if (!trick.empty()) {
        out.ledSuit = trick.front()->GetCardType();
        // Follow the led suit if we can.
        out.indexes = GetCardTypeIndexes(hand, out.ledSuit, 0);
        // The clause is set before the result is checked; if the search found nothing, a later
        // step overwrites it.
        out.clause = PlayClause::FollowSuit;
        if (!out.indexes.empty()) return out;
        // Without it, we must trump if we can.
        out.indexes = GetCardTypeIndexes(hand, trump, 0);
        out.clause = PlayClause::MustTrump;
        if (!out.indexes.empty()) return out;
    }
    // Otherwise, any of our cards.
    out.clause = trick.empty() ? PlayClause::Lead : PlayClause::AnyCard;
    // CardType::None matches every suit, so this lists each card with a value above 0. An empty
    // hand gives an empty list.
    out.indexes = GetCardTypeIndexes(hand, CardType::None, 0);
    return out;
}

std::vector<int> SetPlayableCards(std::span<const CardRef> hand, std::span<const CardRef> trick,
                                  CardType trump) {
    return DecidePlayableCards(hand, trick, trump).indexes;
}

}  // namespace rules
