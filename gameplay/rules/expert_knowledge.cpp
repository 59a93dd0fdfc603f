// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/expert_knowledge.h"

#include <bit>

namespace expert {

using vcards::Bit;
using vcards::Card;
using vcards::CardList;
using vcards::Mask;

// The sequence depends on the seed alone, so the same Knowledge and an equal Stream make
// SampleHands deal the same hands.
Stream::result_type Stream::operator()() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1 by scaling the draw instead of taking a remainder: a draw of 2^63 with n = 6
// gives 3. n must be positive, as a negative one would turn into a huge unsigned factor.
int Stream::Below(int n) {
    // Lemire's multiply-shift; the tiny bias of 64-bit draws does not matter here.
    return static_cast<int>(
        (static_cast<unsigned __int128>((*this)()) * static_cast<unsigned>(n)) >> 64);
}

// The arguments are not interchangeable: b is multiplied on the way in and xored again on the way
// out.
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    Stream s(a ^ (b * 0xD6E8FEB86659FD93ull));
    s();
    return s() ^ b;
}

namespace {

// A card off the led suit shows a void in that suit. If it is not a trump either, the seat is
// taken to have no trump, which rests on the rule that a seat void in the led suit must trump. Led
// suit 0, trump 2 and a card of suit 1 set bits 0 and 2. The leader is skipped, as a free lead
// shows nothing.
void NoteVoids(Knowledge& k, const rules::TrickView& trick) {
    if (trick.cards.empty()) return;
    const int led = vcards::SuitIndex(trick.cards.front().card.suit);
    for (std::size_t i = 1; i < trick.cards.size(); ++i) {
        const rules::PlayedCard& p = trick.cards[i];
        if (p.seat < 0 || p.seat >= rules::kSeatCount) continue;
        const int suit = vcards::SuitIndex(p.card.suit);
        if (suit == led) continue;
        unsigned& voids = k.voidSuits[static_cast<std::size_t>(p.seat)];
        voids |= 1u << led;
        if (k.trump >= 0 && suit != k.trump) voids |= 1u << k.trump;
    }
}

void NotePlayed(Knowledge& k, const rules::TrickView& trick) {
    for (const rules::PlayedCard& p : trick.cards) k.played |= Bit(vcards::FromValue(p.card));
}

}  // namespace

// Sorts the deck into own, played, known in another hand, and unseen. The tricks are read first
// because the known cards are later cut down by k.played, and unseen is taken last as what
// remains. SampleHands and AgreesWith both build on this split.
Knowledge ReadKnowledge(const rules::SeatView& view) {
    Knowledge k;
    k.seat = view.seat;
    k.trump = view.trump == CardType::None ? vcards::kNoSuit : vcards::SuitIndex(view.trump);
    for (const rules::CardValue& c : view.hand) k.own.Push(vcards::FromValue(c));
    k.handSizes = view.handSizes;
    // The seat's size follows the cards listed in the view, so it agrees with k.own when
    // AgreesWith compares them.
    k.handSizes[static_cast<std::size_t>(view.seat)] = k.own.size;
    for (const rules::TrickView& t : view.tricks) {
        NotePlayed(k, t);
        NoteVoids(k, t);
    }
    NotePlayed(k, view.currentTrick);
    NoteVoids(k, view.currentTrick);
    // Voids the view already carries are added to those read from the tricks; neither source
    // clears the other.
    for (int s = 0; s < rules::kSeatCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        for (int suit = 0; suit < vcards::kSuitCount; ++suit)
            if (view.voids[i][static_cast<std::size_t>(suit)]) k.voidSuits[i] |= 1u << suit;
    }

    // Cards seen moving in trades: the later trade wins when one card moved twice.
    const Mask ownMask = k.own.ToMask();
    // Where each card was last seen going, before own and played cards are taken out.
    std::array<Mask, rules::kSeatCount> seen{};
    auto moveTo = [&](int seat, const rules::CardValue& value) {
        const Mask b = Bit(vcards::FromValue(value));
        // Cleared from all seats first, so a card that moves twice ends up in one hand.
        for (Mask& m : seen) m &= ~b;
        if (seat >= 0 && seat < rules::kSeatCount) seen[static_cast<std::size_t>(seat)] |= b;
    };
    for (const rules::TradeView& t : view.trades) {
        const bool inside = t.takingSeat == view.seat || t.givingSeat == view.seat;
        if (!inside) {
            // Unseen cards moved between the two other seats: what this seat knew of
            // either hand may now be in the other.
            for (int s : {t.takingSeat, t.givingSeat}) {
                if (s < 0 || s >= rules::kSeatCount) continue;
                seen[static_cast<std::size_t>(s)] = 0;
                k.givenInOrder[static_cast<std::size_t>(s)] = {};
            }
            continue;
        }
        // A taken card goes to the taking seat, a given one back to the giving seat.
        for (const rules::CardValue& c : t.taken) moveTo(t.takingSeat, c);
        for (const rules::CardValue& c : t.given) {
            moveTo(t.givingSeat, c);
            // Filled just when this seat was the taker, and so the one who gave the cards back.
            // The order matters to SampleHands, which can put them at the end of the hand.
            if (t.takingSeat == view.seat && t.givingSeat >= 0 && t.givingSeat < rules::kSeatCount)
                k.givenInOrder[static_cast<std::size_t>(t.givingSeat)].Push(vcards::FromValue(c));
        }
    }
    for (int s = 0; s < rules::kSeatCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (s == view.seat) continue;
        Mask m = seen[i];
        // Joined after the trades, so a trade between the two other seats does not wipe out what
        // the view itself reports as held.
        for (const rules::CardValue& c : view.knownHeld[i]) m |= Bit(vcards::FromValue(c));
        // A card seen going to a seat may since have been played or come back to this hand.
        k.known[i] = m & ~k.played & ~ownMask;
        // Keep only the given cards the seat still holds, in the order given.
        CardList still;
        for (int j = 0; j < k.givenInOrder[i].size; ++j)
            if (k.known[i] & Bit(k.givenInOrder[i][j])) still.Push(k.givenInOrder[i][j]);
        k.givenInOrder[i] = still;
    }
    k.known[static_cast<std::size_t>(view.seat)] = 0;
    Mask knownAll = 0;
    for (Mask m : k.known) knownAll |= m;
    // What is left belongs to no known place; these are the cards SampleHands deals out.
    k.unseen = vcards::kFullDeck & ~ownMask & ~k.played & ~knownAll;
    return k;
}

// Deals in three stages: known cards, cards that fit one seat alone, then the rest at random.
// need[i] counts the room left in a hand and goes down with each card dealt.
std::array<CardList, rules::kSeatCount> SampleHands(const Knowledge& k, Stream& rng,
                                                    bool givenCardsAppended) {
    std::array<int, rules::kSeatCount> need{};
    std::array<Mask, rules::kSeatCount> dealt{};
    for (int s = 0; s < rules::kSeatCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (s == k.seat) continue;
        dealt[i] = k.known[i];
        // A hand of five with two known cards has room for three more.
        need[i] = k.handSizes[i] - std::popcount(k.known[i]);
    }

    // The forced cards first: a card whose suit every other seat but one shows void in.
    std::array<Card, vcards::kDeckSize> free{};
    int freeCount = 0;
    // Takes the lowest set bit each time; m & (m - 1) then clears it.
    for (Mask m = k.unseen; m; m &= m - 1) {
        const Card c = static_cast<Card>(std::countr_zero(m));
        int only = -1;
        int open = 0;
        for (int s = 0; s < rules::kSeatCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            if (s == k.seat || (k.voidSuits[i] & (1u << vcards::SuitOf(c)))) continue;
            only = s;
            ++open;
        }
        // `only` means something just when open is 1. Dealing these first keeps a freer card from
        // taking the last room of the one seat that can hold them. A card with no open seat, or
        // whose seat is full, goes to the free cards.
        if (open == 1 && need[static_cast<std::size_t>(only)] > 0) {
            dealt[static_cast<std::size_t>(only)] |= Bit(c);
            --need[static_cast<std::size_t>(only)];
        } else {
            free[static_cast<std::size_t>(freeCount++)] = c;
        }
    }

    // Then the rest uniformly: a shuffle, each card to the first seat that may hold it
    // and still has room (with a void on one side, the other side takes it).
    for (int i = freeCount - 1; i > 0; --i) {
        // Fisher-Yates from the end: j may equal i, so a card can stay where it is.
        const int j = rng.Below(i + 1);
        std::swap(free[static_cast<std::size_t>(i)], free[static_cast<std::size_t>(j)]);
    }
    for (int n = 0; n < freeCount; ++n) {
        const Card c = free[static_cast<std::size_t>(n)];
        int target = -1;
        // Seats fill in index order, so the chance lies in the shuffle above and not in this loop.
        for (int s = 0; s < rules::kSeatCount && target == -1; ++s) {
            const auto i = static_cast<std::size_t>(s);
            if (s != k.seat && need[i] > 0 && !(k.voidSuits[i] & (1u << vcards::SuitOf(c))))
                target = s;
        }
        // Knowledge that cannot all hold (never in a real round): room wins over voids.
        for (int s = 0; s < rules::kSeatCount && target == -1; ++s)
            if (s != k.seat && need[static_cast<std::size_t>(s)] > 0) target = s;
        // With no room left in the other hands, the card stays out of the sample.
        if (target == -1) continue;
        dealt[static_cast<std::size_t>(target)] |= Bit(c);
        --need[static_cast<std::size_t>(target)];
    }

    std::array<CardList, rules::kSeatCount> hands{};
    for (int s = 0; s < rules::kSeatCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (s == k.seat) {
            hands[i] = k.own;
            continue;
        }
        const CardList& tail = k.givenInOrder[i];
        const Mask tailMask = givenCardsAppended ? tail.ToMask() : 0;
        // The given cards are also in k.known and so in dealt: they are taken out here to be
        // pushed once at the end. With givenCardsAppended off the mask is empty and they stay
        // among the rest.
        hands[i] = CardList::FromMask(dealt[i] & ~tailMask);
        if (givenCardsAppended)
            for (int j = 0; j < tail.size; ++j) hands[i].Push(tail[j]);
    }
    return hands;
}

// Checks dealt hands against the same facts SampleHands starts from. A hand where room won over a
// void fails here. Hands are compared as masks, so card order plays no part.
bool AgreesWith(const Knowledge& k, const std::array<CardList, rules::kSeatCount>& hands) {
    Mask all = 0;
    for (int s = 0; s < rules::kSeatCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const Mask m = hands[i].ToMask();
        // The bit count falls below the size when a hand lists a card twice; the overlap with
        // `all` finds a card dealt to two seats.
        if (std::popcount(m) != hands[i].size || (all & m)) return false;
        all |= m;
        if (hands[i].size != k.handSizes[i]) return false;
        if (s == k.seat) {
            if (m != k.own.ToMask()) return false;
            continue;
        }
        // The hand must hold all the cards known to be there and none already played.
        if ((m & k.known[i]) != k.known[i] || (m & k.played)) return false;
        for (int suit = 0; suit < vcards::kSuitCount; ++suit)
            if ((k.voidSuits[i] & (1u << suit)) && (m & vcards::SuitMask(suit))) return false;
    }
    return true;
}

}  // namespace expert
