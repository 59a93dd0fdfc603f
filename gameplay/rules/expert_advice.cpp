// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/expert_advice.h"

#include "engine/core/text_catalog.h"
#include "gameplay/rules/expert_knowledge.h"
#include "gameplay/rules/expert_playout.h"
#include "gameplay/rules/value_cards.h"

namespace expert {

using vcards::Card;

// BestOnAverage leaves the switch and gets the text at the end, which also serves a value outside
// the enumeration.
std::string_view ToText(HintReason reason) {
    switch (reason) {
        case HintReason::WinsTheTrick:
            return engine::TrKey("wins the trick");
        case HintReason::CannotBeBeaten:
            return engine::TrKey("no card left can beat it");
        case HintReason::TrumpsTheTrick:
            return engine::TrKey("trumps the trick");
        case HintReason::KeepsYourTrump:
            return engine::TrKey("keeps your trump");
        case HintReason::ThrowsYourWeakest:
            return engine::TrKey("the trick is lost: throws away your weakest card");
        case HintReason::KeepsStrongerCards:
            return engine::TrKey("keeps your stronger cards");
        case HintReason::LongestSuit:
            return engine::TrKey("your longest suit");
        case HintReason::StrongestSuit:
            return engine::TrKey("your strongest suit");
        case HintReason::GivesYourWeakest:
            return engine::TrKey("gives away your weakest card");
        case HintReason::EmptiesASuit:
            return engine::TrKey("empties a suit, so you can trump it");
        case HintReason::BestOnAverage:
            break;
    }
    return engine::TrKey("best over the deals it tried");
}

namespace {

// The cheapest card to part with among `among` (list positions of `hand`).
bool IsCheapest(const vcards::CardList& hand, const vcards::Indexes& among, Card c, int trump) {
    // Just a strictly lower cost rules c out, so cards that tie for the lowest cost all count as
    // cheapest.
    for (int k = 0; k < among.size; ++k)
        if (Cost(hand[among[k]], trump) < Cost(c, trump)) return false;
    return true;
}

}  // namespace

// The tests run from the most telling reason to the least, and the first that holds is returned,
// so their order decides the hint when several are true. Leading and following have separate
// chains, as a led card has no trick to win yet.
HintReason CardReason(const rules::SeatView& view, const rules::CardValue& card) {
    const Knowledge k = ReadKnowledge(view);
    const Card c = vcards::FromValue(card);
    vcards::TrickCards trick;
    // Stops one short of a full trick, which leaves room for c to be pushed below.
    for (const rules::PlayedCard& p : view.currentTrick.cards)
        if (trick.size < rules::kSeatCount - 1) trick.Push(vcards::FromValue(p.card));
    const vcards::Indexes legal = vcards::LegalPlays(k.own, trick, k.trump);
    // Includes cards known to be in another seat's hand, which k.unseen leaves out: they can still
    // beat c.
    const vcards::Mask outside = vcards::kFullDeck & ~k.played & ~k.own.ToMask();

    if (trick.size == 0) {
        // When leading, the card's own suit is the led suit.
        if (NothingOutsideBeats(c, vcards::SuitOf(c), k.trump, outside))
            return HintReason::CannotBeBeaten;
        if (vcards::SuitOf(c) != k.trump && (k.own.ToMask() & vcards::SuitMask(k.trump)))
            return HintReason::KeepsYourTrump;
        if (IsCheapest(k.own, legal, c, k.trump)) return HintReason::KeepsStrongerCards;
        return HintReason::BestOnAverage;
    }

    vcards::TrickCards with = trick;
    with.Push(c);
    // c was pushed last, so its index is the old size: with two cards down, c wins when the winner
    // is index 2.
    const bool wins = vcards::TrickWinner(with, k.trump) == trick.size;
    const int led = vcards::SuitOf(trick[0]);
    if (wins) {
        // Comes before the unbeatable test, so a winning trump on a side suit is named as such
        // even if nothing could beat it.
        if (vcards::SuitOf(c) == k.trump && led != k.trump) return HintReason::TrumpsTheTrick;
        // Nobody plays after the last seat, so "no card left can beat it" would add nothing to
        // winning.
        const bool last = trick.size == rules::kSeatCount - 1;
        if (!last && NothingOutsideBeats(c, led, k.trump, outside))
            return HintReason::CannotBeBeaten;
        return HintReason::WinsTheTrick;
    }
    // Compared with the legal cards alone: a cheaper card that may not be played does not count.
    if (IsCheapest(k.own, legal, c, k.trump)) return HintReason::ThrowsYourWeakest;
    return HintReason::BestOnAverage;
}

// Compares lengths and leaves card values out. With counts 2, 2, 1, 0 either suit of two is the
// longest, as a tie is enough, while the suit of one gets StrongestSuit. None counts as zero
// cards, so it gives StrongestSuit as soon as the hand has a suited card.
HintReason TrumpReason(const rules::SeatView& view, CardType suit) {
    std::array<int, vcards::kSuitCount> count{};
    for (const rules::CardValue& c : view.hand)
        if (c.suit != CardType::None) ++count[static_cast<std::size_t>(c.suit)];
    const int mine = suit == CardType::None ? 0 : count[static_cast<std::size_t>(suit)];
    for (int n : count)
        if (n > mine) return HintReason::StrongestSuit;
    return HintReason::LongestSuit;
}

HintReason GiveReason(const rules::SeatView& view, const rules::CardValue& card) {
    const Knowledge k = ReadKnowledge(view);
    const Card c = vcards::FromValue(card);
    const vcards::Mask suit = k.own.ToMask() & vcards::SuitMask(vcards::SuitOf(c));
    // k.own still contains the card, so the suit's mask equals the card's bit exactly when it is
    // the last of its suit. Trump is left out, since emptying it opens no suit to trump.
    if (vcards::SuitOf(c) != k.trump && suit == vcards::Bit(c)) return HintReason::EmptiesASuit;
    // Here the cost is compared over the whole hand, not over legal plays.
    vcards::Indexes all;
    for (int i = 0; i < k.own.size; ++i) all.Push(i);
    if (IsCheapest(k.own, all, c, k.trump)) return HintReason::GivesYourWeakest;
    return HintReason::BestOnAverage;
}

// Both indexes refer to meanTricks, and the gap is best minus made. With the default margin, means
// of 2.5 and 1.75 give a gap of 0.75 and a result, while 2.0 and 1.75 give exactly 0.25 and
// nothing.
std::optional<BetterChoice> FindBetterChoice(const Evaluation& evaluation, int made,
                                             double margin) {
    const int best = evaluation.best;
    const auto size = static_cast<int>(evaluation.meanTricks.size());
    // Also covers an empty evaluation, where no index is in range.
    if (best < 0 || made < 0 || best >= size || made >= size || best == made) return std::nullopt;
    const double more = evaluation.meanTricks[static_cast<std::size_t>(best)] -
                        evaluation.meanTricks[static_cast<std::size_t>(made)];
    if (more <= margin) return std::nullopt;
    return BetterChoice{best, more};
}

}  // namespace expert
