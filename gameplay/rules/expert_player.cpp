// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/expert_player.h"

#include <algorithm>
#include <thread>

#include "gameplay/rules/expert_knowledge.h"
#include "gameplay/rules/expert_playout.h"

namespace expert {

using vcards::Card;
using vcards::CardList;

namespace {

// Decision kinds, so two decisions at the same point of a round draw apart.
enum class Kind : std::uint64_t { Card = 1, Trump = 2, Take = 3, Give = 4 };

// Each value is folded into the seed in turn, so changing the order of these calls changes the
// decisions taken for the same view. The sample and thread counts stay out of it: deal k is the
// same deal whether 64 or 256 are sampled.
std::uint64_t DecisionSeed(const rules::SeatView& view, const ExpertOptions& options, Kind kind,
                           std::uint64_t point) {
    std::uint64_t s = MixSeed(options.seed, view.dealNumber);
    // Seats stay below 8, so a round and seat pair gets its own number: round 2, seat 1 gives 17.
    s = MixSeed(s, static_cast<std::uint64_t>(view.round * 8 + view.seat));
    s = MixSeed(s, static_cast<std::uint64_t>(kind));
    return MixSeed(s, point);
}

int ThreadCount(const ExpertOptions& options, int samples) {
    int t = options.threads;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    // The other floor, around samples / 8, keeps clamp's upper bound from falling below its lower
    // one. With 64 samples at most 8 threads run, with fewer than 16 just one.
    if (t <= 0) t = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A thread needs a few deals to be worth starting.
    return std::clamp(t, 1, std::max(1, samples / 8));
}

// Runs `sample(k, values, tricks)` for every deal k, each writing one entry per
// choice, and sums the results in deal order.
template <class SampleFn>
Evaluation Evaluate(int choices, int samples, const ExpertOptions& options, SampleFn&& sample) {
    // At least one deal runs even for a zero or negative option, which also keeps the division by
    // n below defined.
    const int n = std::max(1, samples);
    const auto width = static_cast<std::size_t>(choices);
    // One flat table with a row per deal and a column per choice. A deal writes its own row and no
    // other, so the workers need no lock; with 4 choices, deal 3 fills entries 12 to 15.
    std::vector<double> values(static_cast<std::size_t>(n) * width);
    std::vector<double> tricks(values.size());
    auto run = [&](int first, int step) {
        // Deals are handed out in strides: with 4 threads, worker 1 takes deals 1, 5, 9 and so on.
        // No two workers share a deal.
        for (int k = first; k < n; k += step) {
            const std::size_t at = static_cast<std::size_t>(k) * width;
            sample(k, &values[at], &tricks[at]);
            // With several threads this callback can run on more than one of them at once, so
            // whoever sets it must allow for concurrent calls.
            if (options.afterEachDeal) options.afterEachDeal();
        }
    };
    const int threads = ThreadCount(options, n);
    if (threads <= 1) {
        run(0, 1);
    } else {
        // The jthreads join when this vector goes out of scope at the end of the block. The
        // summing below relies on that, and so do the references `run` holds to locals of this
        // function.
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t) workers.emplace_back(run, t, threads);
        // The calling thread works too, on the share that starts at deal 0, so one worker fewer
        // than `threads` is started.
        run(0, threads);
    }

    Evaluation e;
    e.meanValue.assign(width, 0.0);
    e.meanTricks.assign(width, 0.0);
    // Floating-point sums depend on their order. Adding the rows by deal number, not as workers
    // finish, gives the same means for any thread count.
    for (int k = 0; k < n; ++k)
        for (std::size_t c = 0; c < width; ++c) {
            e.meanValue[c] += values[static_cast<std::size_t>(k) * width + c];
            e.meanTricks[c] += tricks[static_cast<std::size_t>(k) * width + c];
        }
    for (std::size_t c = 0; c < width; ++c) {
        e.meanValue[c] /= n;
        e.meanTricks[c] /= n;
        // The entry at e.best was divided in an earlier pass, so two finished means are compared.
        // The strict comparison keeps the first choice on a tie, and best stays -1 when there are
        // no choices.
        if (e.best == -1 || e.meanValue[c] > e.meanValue[static_cast<std::size_t>(e.best)])
            e.best = static_cast<int>(c);
    }
    return e;
}

// The initialiser follows the member order of RoundFacts. Targets and totals have the same type
// there, so swapping them would still compile and quietly change every value.
RoundFacts FactsOf(const rules::SeatView& view) {
    return {view.seat, view.round, view.targets, view.totals};
}

// A pair that is not in the schedule yields schedule.size. EvaluateTrade adds one to the result,
// and RunTrades then finds no step left to run.
int TradePosition(const TradeSchedule& schedule, int taker, int giver) {
    for (int k = 0; k < schedule.size; ++k)
        if (schedule.steps[static_cast<std::size_t>(k)].taker == taker &&
            schedule.steps[static_cast<std::size_t>(k)].giver == giver)
            return k;
    return schedule.size;
}

// The trick, the tricks won and the played mask stay empty, which suits decisions taken before the
// first card. DecideCard fills them in afterwards because it starts in the middle of a round.
RoundState StartOfPlay(const std::array<CardList, rules::kSeatCount>& hands, int trump,
                       int leader) {
    RoundState s;
    s.hands = hands;
    s.trump = trump;
    s.leader = leader;
    return s;
}

void Score(const RoundFacts& facts, const RoundState& s, double* value, double* tricks) {
    *value = RoundValue(facts, s.won);
    *tricks = s.won[static_cast<std::size_t>(facts.seat)];
}

}  // namespace

CardDecision DecideCard(const rules::SeatView& view, const ExpertOptions& options) {
    const Knowledge k = ReadKnowledge(view);
    vcards::TrickCards trick;
    for (const rules::PlayedCard& p : view.currentTrick.cards)
        if (trick.size < rules::kSeatCount - 1) trick.Push(vcards::FromValue(p.card));
    // These are positions in k.own, not cards. The same positions are played later in the sampled
    // hands, which works because SampleHands keeps this seat's hand in its own order.
    const vcards::Indexes legal = vcards::LegalPlays(k.own, trick, k.trump);

    CardDecision d;
    for (int i = 0; i < legal.size; ++i) d.choices.push_back(vcards::ToValue(k.own[legal[i]]));
    if (legal.size == 0) return d;
    // A forced card needs no sampling: best points at it while the mean lists stay empty, so a
    // caller must not index them by best here.
    if (legal.size == 1) {
        d.card = d.choices.front();
        d.evaluation.best = 0;
        return d;
    }

    // The number of cards down marks the point in the round and differs at each of this seat's
    // turns: four full tricks plus one card on the table give 13.
    int cardsDown = trick.size;
    for (const rules::TrickView& t : view.tricks) cardsDown += static_cast<int>(t.cards.size());
    const std::uint64_t base =
        DecisionSeed(view, options, Kind::Card, static_cast<std::uint64_t>(cardsDown));
    const RoundFacts facts = FactsOf(view);
    // The leader sits trick.size places before this seat; adding the seat count first keeps the
    // remainder from going negative. Seat 0 with two cards down gives (0 - 2 + 3) % 3 = 1, and
    // ToPlay then comes back to seat 0.
    const int leader = (view.seat - trick.size + rules::kSeatCount) % rules::kSeatCount;
    d.evaluation = Evaluate(legal.size, options.samples, options,
                            [&](int sample, double* values, double* tricks) {
                                Stream rng(MixSeed(base, static_cast<std::uint64_t>(sample)));
                                const auto hands = SampleHands(k, rng, options.givenCardsAppended);
                                // All choices are played on the same sampled hands, each from a
                                // fresh state. Their means then differ through the choice itself
                                // and not through a luckier deal.
                                for (int c = 0; c < legal.size; ++c) {
                                    RoundState s = StartOfPlay(hands, k.trump, leader);
                                    s.trick = trick;
                                    s.won = view.tricksWon;
                                    // FastPlay works out which cards are still outside from this
                                    // mask. Left empty, it would make the seat fear cards that are
                                    // already down.
                                    s.played = k.played;
                                    ApplyPlay(s, legal[c]);
                                    PlayOut(s, view.seat);
                                    Score(facts, s, &values[c], &tricks[c]);
                                }
                            });
    d.card = d.choices[static_cast<std::size_t>(d.evaluation.best)];
    return d;
}

TrumpDecision DecideTrump(const rules::SeatView& view, const ExpertOptions& options) {
    const Knowledge k = ReadKnowledge(view);
    const vcards::Mask rest = vcards::kFullDeck & ~k.own.ToMask();
    // The trades that follow the trump choice settle the previous round, so they come from its
    // tricks and targets, not from this round's.
    const TradeSchedule schedule = ScheduleTrades(view.previousTricksWon, view.previousTargets);
    const std::uint64_t base = DecisionSeed(view, options, Kind::Trump, 0);
    const RoundFacts facts = FactsOf(view);

    TrumpDecision d;
    d.evaluation = Evaluate(
        vcards::kSuitCount, options.tradeAndTrumpSamples, options,
        [&](int sample, double* values, double* tricks) {
            Stream rng(MixSeed(base, static_cast<std::uint64_t>(sample)));
            // The other 25 cards: the rest of this hand first, then each other seat's ten.
            std::array<Card, vcards::kDeckSize> cards{};
            int n = 0;
            // Walking the mask from its lowest bit gives a fixed starting order, so the shuffled
            // result depends on the stream alone.
            for (vcards::Mask m = rest; m; m &= m - 1)
                cards[static_cast<std::size_t>(n++)] = static_cast<Card>(std::countr_zero(m));
            // A Fisher-Yates shuffle: position i swaps with one drawn from 0 to i, itself
            // included, which makes all orders equally likely.
            for (int i = n - 1; i > 0; --i)
                std::swap(cards[static_cast<std::size_t>(i)],
                          cards[static_cast<std::size_t>(rng.Below(i + 1))]);
            std::array<CardList, rules::kSeatCount> hands{};
            hands[static_cast<std::size_t>(view.seat)] = k.own;
            int next = 0;
            for (int s = 0; s < rules::kSeatCount; ++s) {
                CardList& h = hands[static_cast<std::size_t>(s)];
                while (h.size < vcards::kHandSize && next < n)
                    h.Push(cards[static_cast<std::size_t>(next++)]);
                // Play depends on list order, since the search for playable cards stops after the
                // first run of the led suit. The dealt cards must therefore be sorted in before
                // any play.
                h.Sort();
            }
            // Drawn once per deal and used to restart the trade stream for each suit, so the four
            // suits meet the same random numbers in the computer seats' trades.
            const std::uint64_t tradeSeed = rng();
            for (int suit = 0; suit < vcards::kSuitCount; ++suit) {
                RoundState s = StartOfPlay(hands, suit, view.seat);
                Stream tradeRng(tradeSeed);
                RunTrades(s, schedule, 0, view.seat, options.givenCardsAppended, tradeRng);
                PlayOut(s, view.seat);
                Score(facts, s, &values[suit], &tricks[suit]);
            }
        });
    // The suit number is cast as it is, so the order of the columns must match the values of
    // CardType.
    d.suit = static_cast<CardType>(d.evaluation.best);
    return d;
}

namespace {

// Both halves of a trade share this: each choice changes the sampled deal its own way,
// then the trade and the settlement run to their end and the round is played out.
// The cards moved so far in this seat's trade with givingSeat.
vcards::Mask TouchedInTrade(const rules::SeatView& view, int givingSeat) {
    vcards::Mask m = 0;
    for (const rules::TradeView& t : view.trades) {
        // Cards that moved in other trades stay free to move again; what counts is the trade where
        // this seat takes from givingSeat.
        if (t.takingSeat != view.seat || t.givingSeat != givingSeat) continue;
        for (const rules::CardValue& c : t.taken) m |= vcards::Bit(vcards::FromValue(c));
        for (const rules::CardValue& c : t.given) m |= vcards::Bit(vcards::FromValue(c));
    }
    return m;
}

template <class ApplyChoice>
Evaluation EvaluateTrade(const rules::SeatView& view, int givingSeat, int exchangesLeft,
                         const ExpertOptions& options, Kind kind, int choices,
                         ApplyChoice&& apply) {
    const Knowledge k = ReadKnowledge(view);
    const TradeSchedule schedule = ScheduleTrades(view.previousTricksWon, view.previousTargets);
    // Earlier trades are already reflected in the view, and the current one is finished by
    // FastTrade below, so the rest of the schedule starts one step later.
    const int after = TradePosition(schedule, view.seat, givingSeat) + 1;
    // Grows as cards move, so successive decisions within a settlement draw different deals. One
    // trade of two cards with two taken and one given makes 3 + 16 = 19, and with one exchange
    // left the point is 19 * 16 + 1 = 305.
    int moved = 0;
    for (const rules::TradeView& t : view.trades)
        moved += static_cast<int>(t.taken.size() + t.given.size()) + 8 * t.cardCount;
    const std::uint64_t base =
        DecisionSeed(view, options, kind, static_cast<std::uint64_t>(moved * 16 + exchangesLeft));
    const RoundFacts facts = FactsOf(view);
    const vcards::Mask touchedBefore = TouchedInTrade(view, givingSeat);
    return Evaluate(choices, options.tradeAndTrumpSamples, options,
                    [&](int sample, double* values, double* tricks) {
                        Stream rng(MixSeed(base, static_cast<std::uint64_t>(sample)));
                        const auto hands = SampleHands(k, rng, options.givenCardsAppended);
                        const std::uint64_t tradeSeed = rng();
                        for (int c = 0; c < choices; ++c) {
                            RoundState s = StartOfPlay(hands, k.trump, view.trumpSetter);
                            // A fresh copy for each choice, because both `apply` and FastTrade add
                            // cards to it.
                            vcards::Mask touched = touchedBefore;
                            apply(s, c, touched);
                            // `apply` completes the current exchange, so one fewer is left for the
                            // fast rule. With exchangesLeft at 1 this call moves nothing.
                            FastTrade(s, view.seat, givingSeat, exchangesLeft - 1,
                                      options.givenCardsAppended, touched);
                            Stream tradeRng(tradeSeed);
                            RunTrades(s, schedule, after, view.seat, options.givenCardsAppended,
                                      tradeRng);
                            PlayOut(s, view.seat);
                            Score(facts, s, &values[c], &tricks[c]);
                        }
                    });
}

}  // namespace

TakeDecision DecideTake(const rules::SeatView& view, int givingSeat, int exchangesLeft,
                        const ExpertOptions& options) {
    TakeDecision d;
    if (givingSeat < 0 || givingSeat >= rules::kSeatCount || givingSeat == view.seat) return d;
    const vcards::Mask touched = TouchedInTrade(view, givingSeat);
    // The cards it holds less those this seat gave it in this trade.
    int open = view.handSizes[static_cast<std::size_t>(givingSeat)];
    // Cards this seat handed over in this trade cannot be taken back, so they are not choices: ten
    // cards held, one of them given here, leaves nine.
    for (const rules::TradeView& t : view.trades)
        if (t.takingSeat == view.seat && t.givingSeat == givingSeat)
            for (const rules::CardValue& c : t.given)
                open -= (touched & vcards::Bit(vcards::FromValue(c))) ? 1 : 0;
    if (open <= 0) return d;
    const bool appended = options.givenCardsAppended;
    const int me = view.seat;
    d.evaluation = EvaluateTrade(view, givingSeat, exchangesLeft, options, Kind::Take, open,
                                 [&](RoundState& s, int n, vcards::Mask& moved) {
                                     const CardList& theirs =
                                         s.hands[static_cast<std::size_t>(givingSeat)];
                                     const int p = NthUntouched(theirs, n, moved);
                                     // `theirs` refers to the live list, so the card must be
                                     // marked before MoveTaken removes it and shifts the later
                                     // ones down. The same goes for `mine` and MoveGiven below.
                                     moved |= vcards::Bit(theirs[p]);
                                     MoveTaken(s, me, givingSeat, p);
                                     const CardList& mine = s.hands[static_cast<std::size_t>(me)];
                                     // Chosen after the take, from a hand that already holds the
                                     // new card. The mark in `moved` keeps that card from going
                                     // straight back.
                                     const int give = FastGive(mine, s.trump, moved);
                                     moved |= vcards::Bit(mine[give]);
                                     MoveGiven(s, me, givingSeat, give, appended);
                                 });
    // Counts open cards, not list positions: if the first card of the list were closed, position 0
    // would mean the second.
    d.position = d.evaluation.best;
    return d;
}

GiveDecision DecideGive(const rules::SeatView& view, int givingSeat, int exchangesLeft,
                        const ExpertOptions& options) {
    GiveDecision d;
    if (givingSeat < 0 || givingSeat >= rules::kSeatCount || givingSeat == view.seat) return d;
    const vcards::Mask touched = TouchedInTrade(view, givingSeat);
    // Runs parallel to d.choices and maps a choice back to its place in the hand. With the card at
    // place 2 closed, choice 2 is the card at place 3.
    std::vector<int> indexes;
    for (std::size_t i = 0; i < view.hand.size(); ++i) {
        if (touched & vcards::Bit(vcards::FromValue(view.hand[i]))) continue;
        indexes.push_back(static_cast<int>(i));
        d.choices.push_back(view.hand[i]);
    }
    if (indexes.empty()) return d;
    const bool appended = options.givenCardsAppended;
    const int me = view.seat;
    // The taken card is already in the view's hand, so a choice here makes up just the giving half
    // of the exchange.
    d.evaluation = EvaluateTrade(view, givingSeat, exchangesLeft, options, Kind::Give,
                                 static_cast<int>(indexes.size()),
                                 [&](RoundState& s, int c, vcards::Mask& moved) {
                                     const int i = indexes[static_cast<std::size_t>(c)];
                                     moved |= vcards::Bit(s.hands[static_cast<std::size_t>(me)][i]);
                                     MoveGiven(s, me, givingSeat, i, appended);
                                 });
    d.card = d.choices[static_cast<std::size_t>(d.evaluation.best)];
    return d;
}

}  // namespace expert
