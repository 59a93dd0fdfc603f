// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing a round out to its end over value cards: the computer seats by their rules
// (BotPlay, random trade positions), one seat by a fast card-counting rule, and the
// value of the outcome for winning the game. The expert player runs this once per
// sampled deal and choice; the whole-game simulator shares the trade steps.
#include <array>

#include "gameplay/rules/expert_knowledge.h"
#include "gameplay/rules/round_rotation.h"
#include "gameplay/rules/value_cards.h"

namespace expert {

using Seats = std::array<int, rules::kSeatCount>;

struct RoundState {
    std::array<vcards::CardList, rules::kSeatCount> hands{};
    int trump = vcards::kNoSuit;
    int leader = 0;
    vcards::TrickCards trick;
    Seats won{};
    vcards::Mask played = 0;
    int ToPlay() const { return (leader + trick.size) % rules::kSeatCount; }
    bool Over() const {
        return trick.size == 0 && hands[0].size == 0 && hands[1].size == 0 && hands[2].size == 0;
    }
};

// Plays the card at handIndex for the seat to play; a third card closes the trick,
// credits its winner and makes the winner the next leader.
void ApplyPlay(RoundState& s, int handIndex);

// How strongly a card stands in a trick led in `led`: the higher rank wins.
int Rank(vcards::Card c, int led, int trump);
// What it costs to part with a card: trumps and sevens are dear.
int Cost(vcards::Card c, int trump);
// No card still outside (in another hand) can beat c in a trick led in `led`. A trump
// from a seat void in the led suit is not counted: the rule cannot know the voids.
bool NothingOutsideBeats(vcards::Card c, int led, int trump, vcards::Mask outside);

// The fast card-counting rule: from the cards this seat holds and the cards already
// down (played), it tells which of its cards no outside card can beat. Leads its top
// seven or a card no outside card beats, else its lowest; following, takes the trick
// with its cheapest sure winner, else gives its cheapest card.
int FastPlay(const vcards::CardList& hand, const vcards::TrickCards& trick, int trump,
             vcards::Mask played);

// The card the fast rule gives away in a trade: the cheapest to lose (low, no trump),
// never one of `touched` (a card that moved in this trade takes no further part).
int FastGive(const vcards::CardList& hand, int trump, vcards::Mask touched);

// The list position of the n-th card (0-based) of `list` that is not in `touched`; -1
// when there are not that many.
int NthUntouched(const vcards::CardList& list, int n, vcards::Mask touched);

// Plays to the end of the round: `fastSeat` by FastPlay, the others by BotPlay.
void PlayOut(RoundState& s, int fastSeat);

// One exchange of a trade by the computer seats' rule: random hand positions, the same
// position in both hands, both hands back in hand order afterwards.
void BotTrade(RoundState& s, int taker, int giver, int count, Stream& rng);

// One taken card moving to the taker (sorted into its hand) and one given card moving
// back to the giver; a card given by touch stays at the end of the giver's list.
void MoveTaken(RoundState& s, int taker, int giver, int giverIndex);
void MoveGiven(RoundState& s, int taker, int giver, int takerIndex, bool appended);

// The exchanges of a trade by the fast rule: take the first card, give the cheapest.
// `touched` holds the cards moved in this trade so far and gains those moved here.
void FastTrade(RoundState& s, int taker, int giver, int exchanges, bool appended,
               vcards::Mask& touched);

// A settlement's trades in the order they run (as GetCardTrades lists them).
struct TradeStep {
    int taker = -1;
    int giver = -1;
    int count = 0;
};
struct TradeSchedule {
    std::array<TradeStep, 2> steps{};
    int size = 0;
};
TradeSchedule ScheduleTrades(const Seats& won, const Seats& targets);

// Runs the trades of `schedule` from position `from` on: `fastSeat`'s own takes by
// FastTrade, every other by BotTrade.
void RunTrades(RoundState& s, const TradeSchedule& schedule, int from, int fastSeat, bool appended,
               Stream& rng);

// The public figures a round's outcome is valued against.
struct RoundFacts {
    int seat = 0;
    int round = 1;  // 1..6
    Seats targets{};
    Seats totals{};  // before this round
};

inline constexpr int kLastRound = rules::kMaxRoundCount;

// The value for `seat` of ending the round with `won` tricks each: in the last round
// 1 for a win, 0.5 for a share of the top, 0 for a loss; before that a smooth measure
// of its lead over the best other seat with the rounds left, counting what the next
// trades will bring.
double RoundValue(const RoundFacts& facts, const Seats& won);

}  // namespace expert
