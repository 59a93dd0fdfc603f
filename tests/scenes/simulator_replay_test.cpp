// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-game simulator plays the game the scenes play: seeded all-computer games
// of "GameScene" are recorded (each round's deck order and the trade positions the
// computer seats drew), replayed through the simulator, and every card given, every
// hand after the trades and every round's tricks must agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/rules/game_simulator.h"
#include "gameplay/player_and_ai.h"
#include "tests/scenes/game_run.h"

using game::PlayerAndAI;

namespace {

using gamerun::GameRun;

vcards::Card Number(const Card& card) {
    return vcards::FromValue({card.GetCardType(), card.GetValue()});
}

// Keeps the hand's order, so an index in the result is the card's position in the hand. The trade
// bookkeeping below depends on that.
vcards::CardList ListOf(const std::vector<CardEntry>& hand) {
    vcards::CardList out;
    for (const CardEntry& e : hand) out.Push(Number(*e.card));
    return out;
}

// "Club 14" (a card's text form) as a card number.
vcards::Card Parse(std::string_view text) {
    // "Club 14" splits at index 4 into the suit "Club" and the number 14.
    const std::size_t space = text.find(' ');
    const std::string_view suit = text.substr(0, space);
    for (CardType t : kAllSuits)
        if (ToText(t) == suit)
            return vcards::FromValue({t, std::stoi(std::string(text.substr(space + 1)))});
    // Non-fatal, so the recording goes on with kNoCard in the card's place.
    ADD_FAILURE() << "not a card: " << text;
    return vcards::kNoCard;
}

// What the scene did, read off its log lines and hands at the moments they were written.
class Recorder {
  public:
    explicit Recorder(GameRun& run) : run_(run) {}

    // Runs while the scene is writing the line, so hands and deck are read as they stand at that
    // moment. The dealer line must come first in a round: it adds the entries that the later
    // branches reach through back().
    void OnLine(std::string_view line) {
        if (line.starts_with("__InitRound: mDealerIndex = ")) {
            std::array<vcards::Card, vcards::kDeckSize> deck{};
            const std::vector<CardEntry>& entries = run_.deck->GetCurrRoundDeck();
            ASSERT_EQ(entries.size(), deck.size());
            for (std::size_t i = 0; i < deck.size(); ++i) deck[i] = Number(*entries[i].card);
            decks.push_back(deck);
            plays.emplace_back();
            afterTrades.emplace_back();
        } else if (line.starts_with("__TradeCardsIfNeeded: Trade #")) {
            // Pairs queue up here as the trades are announced; each "__DoTrade" line later takes
            // the front one.
            pendingPairs_.push_back(ParsePair(line));
        } else if (line.starts_with("__DoTrade: Player ") || line == "__OnTradingComplete: ") {
            // No line marks the end of a single trade, so the next trade's start or the completion
            // line closes it. With two trades, the second "__DoTrade" closes the first and opens
            // the second, and the completion closes the second. Closing has to come first, because
            // OpenTrade overwrites the pair and both snapshots.
            CloseTrade();
            if (line != "__OnTradingComplete: ") OpenTrade();
        } else if (line == "__InitRound: Initiate hand") {
            for (int s = 0; s < 3; ++s)
                afterTrades.back()[static_cast<std::size_t>(s)] = ListOf(Seat(s).mPlayingCards);
        } else if (line.starts_with("__SendPlayingCard ")) {
            // 14 is the length of "Remove card = ", so the tail starts at the suit's name.
            const std::string_view tail = line.substr(line.find("Remove card = ") + 14);
            plays.back().push_back(Parse(tail));
        }
    }

    std::vector<std::array<vcards::Card, vcards::kDeckSize>> decks;
    // One flat list across all rounds, unlike its neighbours, which have one entry per round.
    std::vector<std::vector<int>> tradePositions;  // in the order the trades ran
    std::vector<std::vector<vcards::Card>> plays;  // per round, every card in the order given
    std::vector<std::array<vcards::CardList, 3>> afterTrades;

  private:
    PlayerAndAI& Seat(int i) { return *run_.game->mPlayerAndAis[static_cast<std::size_t>(i)]; }

    static std::pair<int, int> ParsePair(std::string_view line) {
        // std::stoi stops at the first character that is no digit, so whatever follows the number
        // on the line does no harm.
        auto after = [&](std::string_view label) {
            return std::stoi(std::string(line.substr(line.find(label) + label.size())));
        };
        return {after("Player trading cards = "), after("Player giving cards = ")};
    }

    void OpenTrade() {
        ASSERT_FALSE(pendingPairs_.empty());
        open_ = pendingPairs_.front();
        pendingPairs_.erase(pendingPairs_.begin());
        takerBefore_ = ListOf(Seat(open_->first).mPlayingCards);
        giverBefore_ = ListOf(Seat(open_->second).mPlayingCards);
    }

    // The positions drawn: where the giver's cards now in the taker's hand stood, with
    // the taker's card at the same position gone to the giver.
    void CloseTrade() {
        // Nothing is open at a round's first trade, or when trading completes without one.
        if (!open_) return;
        // Masks compare membership only, so it does not matter where a card now stands in its new
        // hand.
        const vcards::Mask takerNow = ListOf(Seat(open_->first).mPlayingCards).ToMask();
        const vcards::Mask giverNow = ListOf(Seat(open_->second).mPlayingCards).ToMask();
        std::vector<int> positions;
        // If the giver's card from position 3 is now with the taker, 3 was drawn, and the taker's
        // old card 3 must be with the giver. Positions come out ascending, whatever order they
        // were drawn in.
        for (int p = 0; p < giverBefore_.size; ++p) {
            if (!(takerNow & vcards::Bit(giverBefore_[p]))) continue;
            EXPECT_TRUE(giverNow & vcards::Bit(takerBefore_[p])) << "position " << p;
            positions.push_back(p);
        }
        tradePositions.push_back(positions);
        open_.reset();
    }

    GameRun& run_;
    std::vector<std::pair<int, int>> pendingPairs_;
    // Set only while a trade runs; the two snapshots below belong to that trade.
    std::optional<std::pair<int, int>> open_;
    vcards::CardList takerBefore_;
    vcards::CardList giverBefore_;
};

// Replays what the recorder saw.
class Replay : public sim::DealSource {
  public:
    explicit Replay(const Recorder& r) : r_(r) {}
    std::array<vcards::Card, vcards::kDeckSize> RoundDeck(int roundIndex) override {
        return r_.decks.at(static_cast<std::size_t>(roundIndex));
    }
    std::vector<int> TradePositions(int count, int pool) override {
        // Each call uses up one recorded trade, so the simulator must ask in the scene's order.
        // One request too many makes at() throw.
        std::vector<int> p = r_.tradePositions.at(next_++);
        EXPECT_EQ(static_cast<int>(p.size()), std::min(count, pool));
        return p;
    }
    std::size_t used() const { return next_; }

  private:
    const Recorder& r_;
    std::size_t next_ = 0;
};

TEST(SimulatorReplay, SeededSceneGamesPlayExactlyAsTheSimulatorPlaysThem) {
    int tradesReplayed = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        GameRun run(seed);
        gamerun::ProbeSink sink;
        Recorder recorder(run);
        sink.probe = [&](std::string_view line) { recorder.OnLine(line); };
        // Attached before Load, so that no line of the first round can be missed.
        engine::ScopedLogSink scoped(&sink);
        run.Load();
        ASSERT_TRUE(run.PlayToGameOver()) << "seed " << seed;
        ASSERT_EQ(recorder.decks.size(), 6u);

        Replay replay(recorder);
        const sim::GameRecord game = sim::PlayGame({}, replay);
        // Catches a simulator that trades less often than the scene did.
        EXPECT_EQ(replay.used(), recorder.tradePositions.size());
        tradesReplayed += static_cast<int>(replay.used());
        ASSERT_EQ(game.rounds.size(), 6u);
        for (std::size_t r = 0; r < 6; ++r) {
            const sim::RoundRecord& round = game.rounds[r];
            for (std::size_t s = 0; s < 3; ++s)
                EXPECT_EQ(round.played[s], recorder.afterTrades[r][s])
                    << "seed " << seed << " round " << r;
            // The recorder keeps no trick boundaries, so the simulator's tricks are joined into
            // one sequence in playing order.
            std::vector<vcards::Card> played;
            for (const sim::TrickRecord& t : round.tricks)
                played.insert(played.end(), t.cards.begin(), t.cards.end());
            EXPECT_EQ(played, recorder.plays[r]) << "seed " << seed << " round " << r;
            const auto& row = run.game->Round().rows[r];
            for (std::size_t s = 0; s < 3; ++s)
                EXPECT_EQ(round.won[s], row[s]) << "seed " << seed << " round " << r;
        }
    }
    // Keeps the test from passing with hardly a trade to compare: 20 games must bring at least 41.
    EXPECT_GT(tradesReplayed, 40);
}

}  // namespace
