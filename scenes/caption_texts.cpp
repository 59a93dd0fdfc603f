// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/caption_texts.h"

#include "engine/core/text_catalog.h"

using game::TouchAnswer;
using game::TouchRefusal;

namespace {

// Whole sentences per suit, so that a translation can decline the suit's name.
// Rows by suit: spades, hearts, clubs, diamonds.
constexpr const char* kFollow[] = {engine::TrKey("Follow spades"), engine::TrKey("Follow hearts"),
                                   engine::TrKey("Follow clubs"), engine::TrKey("Follow diamonds")};
constexpr const char* kMustTrump[] = {
    engine::TrKey("No spades: you must trump"), engine::TrKey("No hearts: you must trump"),
    engine::TrKey("No clubs: you must trump"), engine::TrKey("No diamonds: you must trump")};

const std::string& NameOf(int seat, const SeatNames& names) {
    static const std::string kNobody;
    return seat >= 0 && seat < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(seat)] : kNobody;
}

std::string BySuit(const char* const (&texts)[4], CardType suit) {
    const int s = static_cast<int>(suit);
    return s >= 0 && s < 4 ? engine::Tr(texts[s]) : std::string();
}

}  // namespace

std::string RefusalText(const TouchAnswer& answer, const SeatNames& names) {
    if (answer.accepted) return {};
    switch (answer.why) {
        case TouchRefusal::None: return {};
        case TouchRefusal::NotYourTurn: return engine::Tr("Wait for your turn");
        case TouchRefusal::ChooseTrumpFirst: return engine::Tr("Choose trump first");
        case TouchRefusal::ChooseSuitFirst: return engine::Tr("Choose a suit first");
        case TouchRefusal::FollowSuit: return BySuit(kFollow, answer.suit);
        case TouchRefusal::MustTrump: return BySuit(kMustTrump, answer.suit);
        case TouchRefusal::TakeFirst:
        case TouchRefusal::GiveBack: return TradeStepText(answer.why == TouchRefusal::TakeFirst, answer.seat, names);
        case TouchRefusal::TakenCannotGoBack: return engine::Tr("A card you took in this trade cannot go back");
        case TouchRefusal::GivenCannotComeBack: return engine::Tr("A card you gave in this trade cannot come back");
    }
    return {};
}

std::string TradeCaptionText(int takingSeat, int givingSeat, int cardCount, const SeatNames& names) {
    const std::string& taker = NameOf(takingSeat, names);
    if (takingSeat == 0)
        // TRANSLATORS: {1} is the name of the player who gives the cards.
        return engine::TrCountFormat("You take %d card from {1}", "You take %d cards from {1}", cardCount,
                                     {NameOf(givingSeat, names)});
    if (givingSeat == 0)
        // TRANSLATORS: {1} is the name of the player who takes the cards.
        return engine::TrCountFormat("{1} takes %d card from you", "{1} takes %d cards from you", cardCount, {taker});
    // TRANSLATORS: {1} takes the cards, {2} gives them; both are players' names.
    return engine::TrCountFormat("{1} takes %d card from {2}", "{1} takes %d cards from {2}", cardCount,
                                 {taker, NameOf(givingSeat, names)});
}

std::string TradeStepText(bool taking, int otherSeat, const SeatNames& names) {
    const std::string& other = NameOf(otherSeat, names);
    // TRANSLATORS: {1} is the name of the player whose face-down cards lie on the panel.
    if (taking) return engine::TrFormat("Take one of {1}'s cards", {other});
    // TRANSLATORS: {1} is the name of the player the card goes back to.
    return engine::TrFormat("Now give one of your cards back to {1}", {other});
}

std::string TradeReasonText(int tricksAbove, int cardCount, int givingSeat, const SeatNames& names) {
    const std::string above = engine::TrCount("You took %d more trick than your target",
                                              "You took %d more tricks than your target", tricksAbove);
    // TRANSLATORS: {1} is the name of the player who took fewer tricks than their target.
    const std::string take = engine::TrCountFormat("take %d card from {1}, who fell %d short",
                                                   "take %d cards from {1}, who fell %d short", cardCount,
                                                   {NameOf(givingSeat, names)});
    // TRANSLATORS: {1} is why the player trades ("You took 3 more tricks than your target"), {2} what to do
    // ("take 3 cards from Nate, who fell 3 short").
    return engine::TrFormat("{1}: {2}", {above, take});
}

std::string TrumpReasonText(int target) {
    return engine::TrCount("You must take %d trick this round: choose trump from your first five cards",
                           "You must take %d tricks this round: choose trump from your first five cards", target);
}
