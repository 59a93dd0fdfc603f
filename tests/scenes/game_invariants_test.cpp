// SPDX-License-Identifier: GPL-3.0-or-later
// The invariant harness: whole six-round games between computer seats on the virtual
// clock, a few hundred seeds, every step checked against rules written out here
// independently of the game's own rule functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/game_text.h"
#include "common/player_stats_manager.h"
#include "common/rating_flags.h"
#include "common/xp_system.h"
#include "gameplay/score_card_round_data_holder.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::HandManager;
using game::PlayerAndAI;
using game::ScoreCardManager;
using game::ScoreCardRoundDataHolder;

namespace {

using gamerun::GameRun;

// --- Independent rules -------------------------------------------------------------

bool Holds(const std::vector<CardEntry>& hand, CardType suit) {
    return std::any_of(hand.begin(), hand.end(),
                       [&](const CardEntry& e) { return e.card->GetCardType() == suit; });
}

// Follow suit; without it, trump if you can; otherwise anything.
bool IsLegal(const std::vector<CardEntry>& hand, const std::vector<CardRef>& trick, CardType trump,
             const Card& card) {
    // The leader of a trick is bound by nothing, and this return also keeps front() below from
    // being called on an empty trick.
    if (trick.empty()) return true;
    const CardType led = trick.front()->GetCardType();
    // The hand still contains the card being judged, so playing the last card of the led suit
    // counts as holding that suit and passes here.
    if (Holds(hand, led)) return card.GetCardType() == led;
    // With no trump set there is no second obligation, so a seat that cannot follow falls through
    // to the free choice.
    if (trump != CardType::None && Holds(hand, trump)) return card.GetCardType() == trump;
    return true;
}

// The sevens (above 14) beat all; else the highest trump; else the highest led card.
int TrickWinner(const std::vector<CardRef>& trick, CardType trump) {
    // This is an index into the trick in play order, not a seat number; OnTrickJudged turns it
    // into a seat.
    int best = 0;
    // The bands lie 100 apart so that a card's value can never lift it out of its group: a trump
    // of value 8 ranks 208 and beats a led card of value 14 at 114. A card that is neither seven,
    // trump nor led suit ranks 0 and cannot win.
    auto rank = [&](const Card& c) {
        if (c.GetValue() > 14) return 300 + c.GetValue();
        if (c.GetCardType() == trump) return 200 + c.GetValue();
        if (c.GetCardType() == trick.front()->GetCardType()) return 100 + c.GetValue();
        return 0;
    };
    // Only a strictly higher rank replaces the best card, so the earlier card keeps the trick on a
    // tie. The leader starts as best with a rank of at least 100.
    for (std::size_t k = 1; k < trick.size(); ++k)
        if (rank(*trick[k]) > rank(*trick[static_cast<std::size_t>(best)]))
            best = static_cast<int>(k);
    return best;
}

// Every seat above target trades with every seat short of it, short seats' shortfall.
std::vector<std::array<int, 3>> ExpectedTrades(const std::vector<int>& won,
                                               const std::vector<int>& target) {
    // Each entry is {seat above target, seat short of it, number of cards}. With won {6, 1, 3} and
    // targets {5, 3, 2} the result is {0, 1, 2} and then {2, 1, 2}: both surplus seats trade the
    // full shortfall of seat 1, however small their own surplus. The order counts, because the
    // list is compared element by element with the trades in the log.
    std::vector<std::array<int, 3>> out;
    for (int a = 0; a < 3; ++a) {
        // A seat exactly on target neither takes nor gives, so it is skipped here and also fails
        // the strict comparison below.
        if (won[static_cast<std::size_t>(a)] <= target[static_cast<std::size_t>(a)]) continue;
        for (int s = 0; s < 3; ++s)
            if (won[static_cast<std::size_t>(s)] < target[static_cast<std::size_t>(s)])
                out.push_back(
                    {a, s, target[static_cast<std::size_t>(s)] - won[static_cast<std::size_t>(s)]});
    }
    return out;
}

// Comparing by card address makes the checks independent of the order within a hand and tells
// apart two cards that would print the same.
std::set<Card*> CardsOf(const PlayerAndAI& seat) {
    std::set<Card*> out;
    for (const CardEntry& e : seat.mPlayingCards) out.insert(e.card.get());
    return out;
}

// The caller must already have matched the prefix. stoi stops at the first character after the
// number, so trailing text does no harm, but it throws when no number follows.
int ParseTail(std::string_view line, std::string_view prefix) {
    return std::stoi(std::string(line.substr(prefix.size())));
}

// --- The observer ----------------------------------------------------------------

class GameObserver {
  public:
    explicit GameObserver(GameRun& run) : run_(run) {}

    // Runs inside the game's own log call, so each handler reads the managers as they stand at
    // that step. The branches therefore depend on where in a step the game writes its lines;
    // moving a log line past a state change breaks the checks just as a rule change would.
    void OnLine(std::string_view line) {
        ++lineCount;
        if (line.starts_with("__InitRound: Initiate Round"))
            OnRoundStart();
        else if (line == "__InitRound: Make Player Set Cards")
            OnFirstDealDone();
        else if (line == "__InitRound: Trade cards")
            OnSecondDealDone();
        else if (line.starts_with("__TradeCardsIfNeeded: Trade #"))
            loggedTrades_.push_back(ParseTrade(line));
        else if (line.starts_with("__DoTrade: Player ") || line == "__OnTradingComplete: ")
            OnTradeBoundary();
        else if (line == "__InitRound: Initiate hand")
            OnHandStart();
        else if (line.starts_with("__SendPlayingCard "))
            OnCardGiven(line);
        else if (line.starts_with("__PlayerTrickWinAnimation: winnerCardIndex = "))
            OnTrickJudged(line);
        else if (line == "__OnRoundEnd: OnRoundEnd")
            OnRoundEnded();
        else if (line.starts_with("__GetGameWinner: sameTopScoreCount len = "))
            ++gameWinnerDecisions;
        else if (line.starts_with("LogEvent(_): "))
            events.emplace_back(line.substr(13));
    }

    // Per round, the tricks each seat took, as the observer counted them.
    std::vector<std::array<int, 3>> roundTallies;
    // Holds the event texts in the order they were logged, with the 13 characters of "LogEvent(_):
    // " cut off.
    std::vector<std::string> events;
    int gameWinnerDecisions = 0;
    int roundsStarted = 0;
    int cardsChecked = 0;
    std::size_t lineCount = 0;

  private:
    // Goes through run_.game on every call because the observer is built before Load has filled in
    // that pointer.
    PlayerAndAI& Seat(int i) { return *run_.game->mPlayerAndAis[static_cast<std::size_t>(i)]; }

    // Yields the same {taker, giver, count} order as ExpectedTrades, which lets OnHandStart
    // compare the two lists directly.
    static std::array<int, 3> ParseTrade(std::string_view line) {
        std::array<int, 3> t{};
        const char* labels[] = {
            "Player trading cards = ", "Player giving cards = ", "Cards being traded = "};
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = line.find(labels[k]) + std::string_view(labels[k]).size();
            t[static_cast<std::size_t>(k)] = std::stoi(std::string(line.substr(at)));
        }
        return t;
    }

    void OnRoundStart() {
        ++roundsStarted;
        // Between rounds there is no trump.
        EXPECT_EQ(run_.game->GetTrumpType(), CardType::None);
        // The seats still carry the counts of the round just finished at this line. They are saved
        // now because OnHandStart needs them to work out which trades this round owes.
        previousWon_.clear();
        previousTarget_.clear();
        for (int i = 0; i < 3; ++i) {
            previousWon_.push_back(Seat(i).mCurrentTrickWinCount);
            previousTarget_.push_back(Seat(i).mTargetTrickWinCount);
        }
        loggedTrades_.clear();
        tally_ = {0, 0, 0};
        tricksInHand_ = 0;
    }

    void OnFirstDealDone() {
        // The trump setter is the seat after the dealer, wrapping from 2 to 0. It is written out
        // here so that a mistake in the game's own rule function cannot hide itself.
        const int setter = run_.game->DealerIndex() == 2 ? 0 : run_.game->DealerIndex() + 1;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Seat(i).mPlayingCards.size(), i == setter ? 5u : 0u) << "seat " << i;
        // Only the setter has cards so far, so 5 of the 30 have left the round deck.
        EXPECT_EQ(run_.deck->GetCurrRoundDeck().size(), 25u);
    }

    void OnSecondDealDone() {
        // The trump is set and shown before the rest of the deal.
        const CardType trump = run_.game->GetTrumpType();
        EXPECT_NE(trump, CardType::None);
        const engine::Element* indicator = run_.engine.SceneRoot().Find(game_paths::kTrump);
        EXPECT_TRUE(indicator->ActiveSelf());
        EXPECT_EQ(testfind::ComponentAt<engine::Image>(*indicator, "Frame").sprite.name,
                  IsRed(trump) ? "trump_frame_red" : "trump_frame_black");
        // Three hands of ten merge to 30 distinct cards only if no card sits in two hands.
        std::set<Card*> all;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Seat(i).mPlayingCards.size(), 10u) << "seat " << i;
            const std::set<Card*> hand = CardsOf(Seat(i));
            all.insert(hand.begin(), hand.end());
        }
        EXPECT_EQ(all.size(), 30u);
        EXPECT_TRUE(run_.deck->GetCurrRoundDeck().empty());
        // Kept for OnHandStart, which checks that trading only moved these cards around.
        dealtCards_ = all;
        // An empty list tells OnTradeBoundary that its next call is the first of the round and has
        // nothing to compare with.
        handsBeforeTrade_.clear();
    }

    // Each trade moves exactly its count of cards each way between its two seats.
    void OnTradeBoundary() {
        // A trade is checked at the boundary that follows it: the next trade's line or the
        // completion line. Two trades thus give three boundaries, of which the first only records
        // the hands.
        std::array<std::set<Card*>, 3> now{CardsOf(Seat(0)), CardsOf(Seat(1)), CardsOf(Seat(2))};
        if (!handsBeforeTrade_.empty()) {
            // The trades are checked in the order they were announced; at() throws if a trade
            // takes place that was never logged.
            const std::array<int, 3> t = loggedTrades_.at(tradesChecked_++);
            const auto& before = handsBeforeTrade_;
            // Collects the cards a seat holds now but did not hold at the previous boundary.
            auto gained = [&](int seat) {
                std::vector<Card*> out;
                for (Card* c : now[static_cast<std::size_t>(seat)])
                    if (!before[static_cast<std::size_t>(seat)].count(c)) out.push_back(c);
                return out;
            };
            const int taker = t[0], giver = t[1], count = t[2];
            const auto takerGot = gained(taker), giverGot = gained(giver);
            EXPECT_EQ(static_cast<int>(takerGot.size()), count);
            EXPECT_EQ(static_cast<int>(giverGot.size()), count);
            for (Card* c : takerGot) EXPECT_TRUE(before[static_cast<std::size_t>(giver)].count(c));
            for (Card* c : giverGot) EXPECT_TRUE(before[static_cast<std::size_t>(taker)].count(c));
            // The seat numbers add up to 3, so subtracting two leaves the third: seats 0 and 2
            // trading leaves seat 1, whose hand must not change.
            const int other = 3 - taker - giver;
            EXPECT_EQ(now[static_cast<std::size_t>(other)],
                      before[static_cast<std::size_t>(other)]);
        } else {
            tradesChecked_ = 0;
        }
        // The hands after this trade are the starting point for the next one.
        handsBeforeTrade_.assign(now.begin(), now.end());
    }

    void OnHandStart() {
        EXPECT_EQ(loggedTrades_, ExpectedTrades(previousWon_, previousTarget_))
            << "round " << roundsStarted;
        // No round precedes the first, so nothing may be traded. The comparison above would not
        // notice if the seats began with leftover counts that both sides agreed on.
        if (roundsStarted == 1) {
            EXPECT_TRUE(loggedTrades_.empty());
        }
        // Every announced trade must also have been carried out and checked.
        EXPECT_EQ(tradesChecked_, loggedTrades_.size());
        std::set<Card*> all;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Seat(i).mPlayingCards.size(), 10u) << "seat " << i;
            const std::set<Card*> hand = CardsOf(Seat(i));
            all.insert(hand.begin(), hand.end());
        }
        // Equal sets together with ten cards per seat mean that trading lost, added and doubled
        // nothing.
        EXPECT_EQ(all, dealtCards_);
        handsBeforeTrade_.clear();
    }

    void OnCardGiven(std::string_view line) {
        // "__SendPlayingCard <i>: Remove card = <card>": the card is still in the hand
        // and the trick does not hold it yet.
        const int seat = line[18] - '0';
        // The log carries only the card's text, so the card is found again in the hand by
        // comparing ToString results.
        const std::string cardText(line.substr(line.find(" = ") + 3));
        const HandManager& hand = *run_.hand;
        // Guards the index below. A failed ASSERT leaves only this handler, and the game plays on.
        ASSERT_LT(hand._currTrickSeqPlayerIndex, 3);
        EXPECT_EQ(
            hand._trickPlayerSequence[static_cast<std::size_t>(hand._currTrickSeqPlayerIndex)],
            seat);
        const auto& cards = Seat(seat).mPlayingCards;
        auto it = std::find_if(cards.begin(), cards.end(),
                               [&](const CardEntry& e) { return e.card->ToString() == cardText; });
        // The legality check dereferences the iterator, so a card missing from the hand has to
        // stop here.
        ASSERT_NE(it, cards.end()) << cardText;
        EXPECT_TRUE(IsLegal(cards, hand.mCurrTrickCards, run_.game->GetTrumpType(), *it->card))
            << "seat " << seat << " played " << cardText;
        // Reached only for a card that was found and judged, so the final total of 180 also shows
        // that no check was cut short.
        ++cardsChecked;
    }

    void OnTrickJudged(std::string_view line) {
        const HandManager& hand = *run_.hand;
        ASSERT_EQ(hand.mCurrTrickCards.size(), 3u);
        // The logged number is the place within the trick. If the play order is {2, 0, 1},
        // position 1 means seat 0.
        const int position = ParseTail(line, "__PlayerTrickWinAnimation: winnerCardIndex = ");
        EXPECT_EQ(position, TrickWinner(hand.mCurrTrickCards, run_.game->GetTrumpType()));
        const int winner = hand._trickPlayerSequence[static_cast<std::size_t>(position)];
        ++tally_[static_cast<std::size_t>(winner)];
        ++tricksInHand_;
        // The winner is credited before the trick flies to it.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Seat(i).mCurrentTrickWinCount, tally_[static_cast<std::size_t>(i)])
                << "seat " << i;
    }

    void OnRoundEnded() {
        // Each seat plays its ten cards one per trick, so a round has ten tricks.
        EXPECT_EQ(tricksInHand_, 10);
        int sum = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Seat(i).mCurrentTrickWinCount, tally_[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(Seat(i).mPlayingCards.empty());
            sum += tally_[static_cast<std::size_t>(i)];
        }
        EXPECT_EQ(sum, 10);
        // CheckScoreCard reads these by round, so the entries must stay in playing order.
        roundTallies.push_back(tally_);
    }

    GameRun& run_;
    std::vector<int> previousWon_, previousTarget_;
    std::vector<std::array<int, 3>> loggedTrades_;
    // Holds one set per seat, or nothing at all while no boundary has been seen since the deal.
    std::vector<std::set<Card*>> handsBeforeTrade_;
    std::size_t tradesChecked_ = 0;
    std::set<Card*> dealtCards_;
    std::array<int, 3> tally_{};
    int tricksInHand_ = 0;
};

// Compares the final card and the saved results with the observer's own tallies, so it may run
// only after a whole game has been observed.
void CheckScoreCard(GameRun& run, const GameObserver& observer) {
    const ScoreCardManager& card = *run.scoreCard;
    // The loop below indexes six rows, so a shorter card must end the check here.
    ASSERT_EQ(card.Rows().size(), 6u);
    std::array<int, 3> totals{};
    for (std::size_t r = 0; r < 6; ++r) {
        const ScoreCardRoundDataHolder& row = *card.Rows()[r];
        EXPECT_EQ(row.mRoundCountText->text, engine::Log::Join(r + 1, "."));
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(row.mPlayerIScoreCountText[s]->text,
                      std::to_string(observer.roundTallies[r][s]));
            totals[s] += observer.roundTallies[r][s];
        }
    }
    for (std::size_t s = 0; s < 3; ++s)
        EXPECT_EQ(card.mPlayerITotalScoreCountTexts[s]->text, std::to_string(totals[s]));
    // Six rounds of ten tricks give 60, whoever won them.
    EXPECT_EQ(totals[0] + totals[1] + totals[2], 60);

    // The result as the human seat sees it, booked once.
    const int top = std::max({totals[0], totals[1], totals[2]});
    // Being level at the top is a draw only for a seat that is among the leaders. Totals of 22, 22
    // and 16 are a draw for seat 0, while 16, 22 and 22 are a loss.
    const int atTop = static_cast<int>(std::count(totals.begin(), totals.end(), top));
    const bool won = totals[0] == top && atTop == 1;
    const bool draw = totals[0] == top && atTop > 1;
    const std::string title = won ? "You Win" : draw ? "Draw!" : "You Lose";
    EXPECT_EQ(card.mScoreCardTopText->coloredText->text, title);
    const std::vector<std::string> tail =
        won ? std::vector<std::string>{"Round_End", "Game_Win", "Game_End"}
            : std::vector<std::string>{"Round_End", "Game_End"};
    // Keeps end() minus the tail length from reaching before the first event.
    ASSERT_GE(observer.events.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(),
                           observer.events.end() - static_cast<std::ptrdiff_t>(tail.size())));
    PlayerStatsManager& stats = *PlayerStatsManager::instance;
    // These are absolute values, not differences, so each game has to begin with nothing saved; a
    // carry-over from the previous seed would show 12 rounds here.
    EXPECT_EQ(stats.GetStatistic(Statistics::ROUND_COMPLETE, 0), 6);
    EXPECT_EQ(stats.GetStatistic(Statistics::GAME_COMPLETE, 0), 1);
    EXPECT_EQ(stats.GetStatistic(Statistics::GAME_WIN, 0), won ? 1 : 0);
    EXPECT_EQ(XpSystem::instance->GetXp(XpSystem::instance->xpCountKey), won ? 4 : draw ? 3 : 1);
    EXPECT_EQ(run.engine.Prefs().GetInt(RatingFlags::kIsGameWonKey, 0), won ? 1 : 0);
}

// One whole game for a seed; returns the line count (for the reproducibility check).
std::size_t PlayCheckedGame(uint64_t seed) {
    // Locals are destroyed in reverse order, so the log scope ends before the observer and the
    // sink it points to, and the run goes last.
    GameRun run(seed);
    gamerun::ProbeSink sink;
    GameObserver observer(run);
    sink.probe = [&](std::string_view line) { observer.OnLine(line); };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    EXPECT_TRUE(run.PlayToGameOver()) << "seed " << seed;
    // The rows and tallies may be incomplete after a failure, so the checks that index them are
    // not attempted.
    if (::testing::Test::HasFailure()) return 0;

    EXPECT_EQ(observer.roundsStarted, 6);
    EXPECT_EQ(observer.roundTallies.size(), 6u);
    // Six rounds, each with three hands of ten cards.
    EXPECT_EQ(observer.cardsChecked, 6 * 30);
    CheckScoreCard(run, observer);

    // Game over once, and nothing after it: no round starts, every tween runs out.
    run.driver.RunFor(120);
    EXPECT_EQ(observer.roundsStarted, 6);
    EXPECT_EQ(observer.gameWinnerDecisions, 1);
    EXPECT_EQ(std::count(observer.events.begin(), observer.events.end(), "Game_End"), 1);
    EXPECT_TRUE(!observer.events.empty() && observer.events.back() == "Game_End");
    EXPECT_EQ(run.engine.Tweens().ActiveCount(), 0u);
    EXPECT_EQ(run.game->RoundCount(), 6);
    EXPECT_FALSE(testfind::ElementAt(run.engine.SceneRoot(), game_paths::kTrump).ActiveSelf());
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front();
    return observer.lineCount;
}

// The sanitizer build runs about ten times slower; it checks memory, not more deals.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kGames = 100;
#else
constexpr uint64_t kGames = 300;
#endif

TEST(GameInvariants, ManySeededGamesKeepEveryRule) {
    for (uint64_t seed = 1; seed <= kGames; ++seed) {
        PlayCheckedGame(seed);
        // HasFailure stays true for the rest of the test. Without the break, every later seed
        // would be reported as failing too.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "first failing seed: " << seed;
            break;
        }
    }
}

TEST(GameInvariants, SameSeedSameGame) {
    // Returns the complete log of one game as a value, because the sink it came from ends with the
    // lambda.
    auto play = [](uint64_t seed) {
        GameRun run(seed);
        engine::MemoryLogSink sink;
        engine::ScopedLogSink scoped(&sink);
        run.Load();
        EXPECT_TRUE(run.PlayToGameOver());
        return sink.Lines();
    };
    const auto first = play(42);
    // A second run in the same process must repeat every line, which also catches state left
    // behind by the first.
    EXPECT_EQ(first, play(42));
    // Without this, the equality above would pass even if the seed had no effect at all.
    EXPECT_NE(first, play(43));
}

}  // namespace
