// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/round_review.h"

namespace rules {

namespace {

// The two sevens rank above the aces but are sevens on their faces.
constexpr int kSevenOfSpadesValue = 15;
// Each seven has a value of its own so that it can be ranked; ValueText turns both back into the
// same face.
constexpr int kSevenOfHeartsValue = 16;

const char* SuitSign(CardType suit) {
    switch (suit) {
        case CardType::Spade: return "\u2660";
        case CardType::Heart: return "\u2665";
        case CardType::Club: return "\u2663";
        case CardType::Diamond: return "\u2666";
        case CardType::None: break;
    }
    // CardType::None, or a value outside the enum, ends up here, so the caller never receives a
    // null pointer.
    return "?";
}

}  // namespace

std::string ValueText(int value) {
    switch (value) {
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        case 14: return "A";
        case kSevenOfSpadesValue:
        case kSevenOfHeartsValue: return "7";
        // Any other number is written as it stands, so 10 becomes "10".
        default: return std::to_string(value);
    }
}

std::string CardText(CardValue card) {
    return ValueText(card.value) + SuitSign(card.suit);
}

std::string CardsText(const std::vector<CardValue>& cards) {
    std::string text;
    for (const CardValue& c : cards) {
        // The space goes in front of every card but the first, so the text has none at either end
        // and an empty list gives an empty string.
        if (!text.empty()) text += ' ';
        text += CardText(c);
    }
    return text;
}

RoundReview MakeRoundReview(const RoundState& state) {
    RoundReview review;
    review.round = state.round;
    review.dealNumber = state.dealNumber;
    review.trump = state.trump;
    review.trumpSetter = state.trumpSetter;
    review.trades = state.trades;
    review.tricks = state.tricks;
    // After the trades a hand held what it still holds and what it has played.
    review.handsAfterTrades = state.hands;
    for (const TrickRecord& trick : state.tricks)
        for (const PlayedCard& p : trick.cards)
            review.handsAfterTrades[static_cast<std::size_t>(p.seat)].push_back(p.card);
    // Cards in the unfinished trick have left their hands too, so without this step those hands
    // would come out one card short.
    for (const PlayedCard& p : state.currentTrick.cards)
        review.handsAfterTrades[static_cast<std::size_t>(p.seat)].push_back(p.card);
    // The played cards were appended in trick order behind the cards still held, so each hand has
    // to be sorted again.
    for (auto& hand : review.handsAfterTrades) SortInHandOrder(hand);
    return review;
}

}  // namespace rules
