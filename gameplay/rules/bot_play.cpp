// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/bot_play.h"

#include <algorithm>

#include "engine/core/log.h"
#include "gameplay/rules/legal_play.h"

using engine::Log;

namespace rules {

namespace {

constexpr int kAce = 14;
constexpr int kSevenOfHearts = 16;

struct Situation {
    std::span<const CardRef> hand;
    std::span<const CardRef> trick;
    CardType trump;
    int seatCount;
    int playerIndex;
    const PlayedValuesBySuit& played;
    const std::vector<int>& legal;
    RuleLog log;
};

// The rule's diagnostic lines, unless the caller asked for silence.
template <typename... Parts>
void Note(const Situation& s, const Parts&... parts) {
    if (s.log == RuleLog::Written) Log::Line(parts...);
}

int ValueAt(const Situation& s, int index) {
    return s.hand[static_cast<std::size_t>(index)]->GetValue();
}
CardType SuitAt(const Situation& s, int index) {
    return s.hand[static_cast<std::size_t>(index)]->GetCardType();
}

bool IsSuit(CardType type) {
    return type >= CardType::Spade && type <= CardType::Diamond;
}
unsigned SuitBit(CardType type) {
    return IsSuit(type) ? 1u << static_cast<int>(type) : 0u;
}

// The lowest legal card, the earlier one on equal values; optionally leaving out trumps.
int LowestLegal(const Situation& s, bool skipTrump) {
    int found = -1;
    int foundValue = 0;
    for (int index : s.legal) {
        if (skipTrump && SuitAt(s, index) == s.trump) continue;
        if (found == -1 || ValueAt(s, index) < foundValue) {
            found = index;
            foundValue = ValueAt(s, index);
        }
    }
    return found;
}

// The seat plays last with one suit in hand: highest led-suit card that beats the
// table, else the highest led-suit card, else (void) the first card of the hand.
BotCardChoice PlayLast(const Situation& s) {
    const int i = s.playerIndex;
    int maxVal = -1;
    for (const CardRef& card : s.trick) maxVal = std::max(maxVal, card->GetValue());
    const CardType ledSuit = s.trick.front()->GetCardType();

    auto candidates = GetCardTypeIndexes(s.hand, ledSuit, maxVal);
    Note(s, "__AI ", i, " Can player beat ", maxVal, "? ", !candidates.empty());
    if (candidates.empty()) {
        candidates = GetCardTypeIndexes(s.hand, ledSuit, 0);
        Note(s, "__AI ", i, " Can play target suit? ", !candidates.empty());
    }
    if (candidates.empty()) {
        candidates = GetCardTypeIndexes(s.hand, s.trump, 0);
        Note(s, "__AI ", i, " Can play trump suit? ", !candidates.empty());
    }
    if (candidates.empty()) {
        Note(s, "__AI ", i, " Play any");
        candidates = GetCardTypeIndexes(s.hand, CardType::None, 0);
    }
    const int chosen = candidates.front();
    Note(s, "__AI ", i, " Sending card = ", *s.hand[static_cast<std::size_t>(chosen)]);
    return {chosen, BotPlayBranch::LastToPlay};
}

// Every legal card is of one suit (as far as the first and last tell): play last to win
// if possible, else a sure or top card, else the lowest.
BotCardChoice PlaySingleSuit(const Situation& s, CardType playableSuit) {
    const int i = s.playerIndex;
    Note(s, "__AI ", i, " if its the same suit play");
    Note(s, "__AI ", i, " Playable cards len = ", s.legal.size());

    bool trumpOnTable = false;
    for (const CardRef& card : s.trick) {
        Note(s, card->GetCardType(), " == spade");
        if (card->GetCardType() == s.trump) {
            trumpOnTable = true;
            break;
        }
    }

    const bool lastToPlay = !s.trick.empty() && static_cast<int>(s.trick.size()) == s.seatCount - 1;
    if (!trumpOnTable && playableSuit != s.trump && lastToPlay) return PlayLast(s);

    static const std::vector<int> kNothingPlayed;
    const std::vector<int>& played =
        IsSuit(playableSuit) ? s.played[static_cast<std::size_t>(playableSuit)] : kNothingPlayed;

    int low = s.legal.front();
    int lowValue = 15;  // so a re-valued seven never becomes the low card by comparison
    int best = s.legal.front();
    int bestValue = -1;
    for (int index : s.legal) {
        const Card& card = *s.hand[static_cast<std::size_t>(index)];
        const int value = card.GetValue();
        if ((value == kAce && !trumpOnTable) || value == kSevenOfHearts) {
            Note(s, "__AI ", i, " We have max val card for suit");
            return {index, BotPlayBranch::TopCardOfSuit};
        }
        if (value < lowValue) {
            low = index;
            lowValue = value;
        }
        // A sure winner: every card of the suit above it has been played already.
        const auto higherPlayed =
            std::count_if(played.begin(), played.end(), [value](int v) { return v > value; });
        if (higherPlayed == kAce - value) {
            if (value > bestValue) {
                best = index;
                bestValue = value;
            }
            Note(s, "__AI ", i, " All counters for ", card, " has been played");
        }
    }

    if (trumpOnTable && playableSuit != s.trump) {
        Note(s, "__AI ", i, " there is spade on the board play lowest card");
        return {low, BotPlayBranch::LowestUnderTrump};
    }
    if (bestValue != -1) {
        Note(s, "__AI ", i, " Send Max val card");
        return {best, BotPlayBranch::SureWinner};
    }
    Note(s, "__AI ", i, " We cant play any high card play any lowest card");
    return {low, BotPlayBranch::LowestOfSuit};
}

// Leading with several suits and no trump at the head of the list.
BotCardChoice LeadSeveralSuits(const Situation& s) {
    // Lead the ace of trumps when it heads the trumps.
    int topTrump = -1;
    for (int index : s.legal) {
        if (SuitAt(s, index) != s.trump) continue;
        if (topTrump == -1 || ValueAt(s, index) > ValueAt(s, topTrump)) topTrump = index;
    }
    if (topTrump != -1 && ValueAt(s, topTrump) == kAce)
        return {topTrump, BotPlayBranch::LeadTrumpAce};

    // Take the highest card among the suits not yet passed over (the later one on
    // equal values); lead it if it is an ace, else pass its suit over. A suit headed by a seven (15, 16) or by less than an ace is skipped.
    unsigned ignored = SuitBit(s.trump);
    for (;;) {
        int top = -1;
        for (int index : s.legal) {
            if (ignored & SuitBit(SuitAt(s, index))) continue;
            if (top == -1 || ValueAt(s, index) >= ValueAt(s, top)) top = index;
        }
        if (top == -1) break;
        if (ValueAt(s, top) == kAce) return {top, BotPlayBranch::LeadSuitAce};
        const unsigned bit = SuitBit(SuitAt(s, top));
        // A card without a real suit cannot be passed over: stop rather than loop.
        if (bit == 0 || (ignored & bit)) break;
        ignored |= bit;
    }

    // Else the lowest non-trump card (no random choice), or the lowest card at all.
    const int lowest = LowestLegal(s, true);
    if (lowest != -1) return {lowest, BotPlayBranch::LeadLowestNonTrump};
    return {LowestLegal(s, false), BotPlayBranch::LeadLowestNonTrump};
}

// The legal cards span several suits: lead the top trump, lead by the suits' tops, or
// follow with the lowest card.
BotCardChoice PlaySeveralSuits(const Situation& s) {
    const int first = s.legal.front();
    if (SuitAt(s, first) == s.trump) {
        // Only when leading: the list starts with the hand's highest trump. The value in
        // the line is the best on an empty table, which is always -1.
        Note(s, "__AI ", s.playerIndex, " AI needs to beat ", -1, " to win");
        return {first, BotPlayBranch::LeadHighestTrump};
    }
    if (s.trick.empty()) return LeadSeveralSuits(s);
    // Following, there is no led-suit or trump card to prefer: the legal set spans
    // several suits only when the seat holds neither the led suit nor trump.
    return {LowestLegal(s, false), BotPlayBranch::FollowLowest};
}

}  // namespace

std::optional<BotCardChoice> GetPlayingCards(std::span<const CardRef> hand,
                                             std::span<const CardRef> trick, CardType trump,
                                             int seatCount, int playerIndex,
                                             std::string_view seatName,
                                             const PlayedValuesBySuit& playedCardFromSuit,
                                             RuleLog log) {
    if (hand.empty()) return std::nullopt;
    const std::vector<int> legal = SetPlayableCards(hand, trick, trump);
    if (legal.size() == 1) return BotCardChoice{legal.front(), BotPlayBranch::OnlyLegalCard};

    const Situation s{hand, trick, trump, seatCount, playerIndex, playedCardFromSuit, legal, log};
    Note(s, seatName, ": Check if its the same suit play");
    const CardType playableSuit = SuitAt(s, legal.front());
    if (playableSuit == SuitAt(s, legal.back())) return PlaySingleSuit(s, playableSuit);
    return PlaySeveralSuits(s);
}

std::string_view ToText(BotPlayBranch branch) {
    switch (branch) {
        case BotPlayBranch::OnlyLegalCard:
            return "OnlyLegalCard";
        case BotPlayBranch::LastToPlay:
            return "LastToPlay";
        case BotPlayBranch::TopCardOfSuit:
            return "TopCardOfSuit";
        case BotPlayBranch::LowestUnderTrump:
            return "LowestUnderTrump";
        case BotPlayBranch::SureWinner:
            return "SureWinner";
        case BotPlayBranch::LowestOfSuit:
            return "LowestOfSuit";
        case BotPlayBranch::LeadHighestTrump:
            return "LeadHighestTrump";
        case BotPlayBranch::LeadTrumpAce:
            return "LeadTrumpAce";
        case BotPlayBranch::LeadSuitAce:
            return "LeadSuitAce";
        case BotPlayBranch::LeadLowestNonTrump:
            return "LeadLowestNonTrump";
        case BotPlayBranch::FollowLowest:
            return "FollowLowest";
    }
    return "Unknown";
}

}  // namespace rules
