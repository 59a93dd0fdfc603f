// SPDX-License-Identifier: GPL-3.0-or-later
// The round record is the single truth: whole seeded games between computer seats,
// checked after every frame against what the table shows (the hands, the trick, the
// score labels, the trump indicator, the round label and the score card's totals),
// and every seat's view checked for cards of another hand it has not seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/card_trading_manager.h"
#include "gameplay/game_start_request.h"
#include "gameplay/rules/round_state.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/card_face_reading.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::CardTradingManager;
using game::GameStartRequest;
using game::PlayerAndAI;
using game::RequestGameStart;

namespace {

using gamerun::GameRun;
using rules::CardValue;

std::vector<CardValue> ValuesOf(const std::vector<CardEntry>& entries) {
    std::vector<CardValue> out;
    for (const CardEntry& e : entries) out.push_back(rules::ValueOf(*e.card));
    return out;
}

std::vector<CardValue> ValuesOf(const std::vector<CardRef>& cards) {
    std::vector<CardValue> out;
    for (const CardRef& c : cards) out.push_back(rules::ValueOf(*c));
    return out;
}

std::vector<CardValue> ValuesOf(const rules::TrickRecord& trick) {
    std::vector<CardValue> out;
    for (const rules::PlayedCard& p : trick.cards) out.push_back(p.card);
    return out;
}

bool Contains(const std::vector<CardValue>& cards, CardValue c) {
    return std::find(cards.begin(), cards.end(), c) != cards.end();
}

class RecordObserver {
  public:
    explicit RecordObserver(GameRun& run) : run_(run) {
        trading_ = run.FindComponent<CardTradingManager>(game_paths::kManagers);
        reader_ = CardFaceReader(run.FindComponent<CardBuilder>(game_paths::kCardToolkit));
    }

    void CheckFrame() {
        const rules::RoundState& record = run_.game->Round();
        ASSERT_LE(record.CardCount(), 30);
        CheckHands(record);
        CheckTrick(record);
        CheckLabels(record);
        for (int seat = 0; seat < rules::kSeatCount; ++seat) CheckView(record, seat);
        ++frames_;
    }
    int Frames() const { return frames_; }

  private:
    void CheckHands(const rules::RoundState& record) {
        // A trade moves the cards one pair at a time on the table; the record takes
        // the whole trade when it is done.
        if (trading_->IsTrading()) return;
        for (int s = 0; s < rules::kSeatCount; ++s) {
            const PlayerAndAI& seat = *run_.game->mPlayerAndAis[static_cast<std::size_t>(s)];
            ASSERT_EQ(ValuesOf(seat.mPlayingCards), record.hands[static_cast<std::size_t>(s)])
                << "seat " << s << " in round " << record.round;
        }
    }

    void CheckTrick(const rules::RoundState& record) {
        const std::vector<CardValue> table = ValuesOf(run_.hand->mCurrTrickCards);
        const std::vector<CardValue> inPlay = ValuesOf(record.currentTrick);
        // The hand's list keeps the last trick of a round until the next first trick.
        if (record.phase != rules::RoundPhase::Playing) return;
        // A won trick stays on the table while it flies to the winner.
        if (inPlay.empty() && !table.empty() && !record.tricks.empty()) {
            EXPECT_EQ(table, ValuesOf(record.tricks.back()));
        } else {
            EXPECT_EQ(table, inPlay);
        }
    }

    void CheckLabels(const rules::RoundState& record) {
        engine::Element& root = run_.engine.SceneRoot();
        if (record.round > 0) {
            EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(root, game_paths::kRoundLabel).text,
                      "ROUND - " + std::to_string(record.round));
        }
        const auto totals = record.Totals();
        for (int s = 0; s < rules::kSeatCount; ++s) {
            const std::string score =
                testfind::ComponentAt<engine::TextLabel>(root, game_paths::SeatScorePath(s)).text;
            const auto i = static_cast<std::size_t>(s);
            if (!score.empty() && record.phase != rules::RoundPhase::RoundOver) {
                EXPECT_EQ(score, std::to_string(record.tricksWon[i]) + " / " +
                                     std::to_string(record.targets[i]));
            }
            EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(root, game_paths::ScoreCardTotalPath(s)).text,
                      std::to_string(totals[i]));
        }
        engine::Element* trump = root.Find(game_paths::kTrump);
        const CardType shown = reader_.ReadTrump(trump, root.Find(game_paths::kTrumpIcon));
        // The indicator fades out over the score card once the record has no trump.
        const bool trumpInForce = record.phase == rules::RoundPhase::TrumpChosen ||
                                  record.phase == rules::RoundPhase::Playing;
        if (trumpInForce && shown != CardType::None &&
            trump->GetComponent<engine::FadeGroup>()->alpha >= 0.99f) {
            EXPECT_EQ(shown, record.trump);
        }
    }

    // A seat's view: its own hand as the record has it, and of the other hands only
    // cards it saw: played ones, and the ones that moved in its own trades.
    void CheckView(const rules::RoundState& record, int seat) {
        const rules::SeatView view = rules::MakeSeatView(record, seat);
        EXPECT_EQ(view.hand, record.hands[static_cast<std::size_t>(seat)]);
        std::vector<CardValue> seen;
        for (const rules::TrickRecord& t : record.tricks) {
            const auto cards = ValuesOf(t);
            seen.insert(seen.end(), cards.begin(), cards.end());
        }
        for (const rules::PlayedCard& p : record.currentTrick.cards) seen.push_back(p.card);
        for (const rules::TradeRecord& t : record.trades) {
            if (t.takingSeat != seat && t.givingSeat != seat) continue;
            seen.insert(seen.end(), t.taken.begin(), t.taken.end());
            seen.insert(seen.end(), t.given.begin(), t.given.end());
        }
        auto expectSeen = [&](CardValue c, const char* where) {
            if (Contains(view.hand, c)) return;
            EXPECT_TRUE(Contains(seen, c)) << "seat " << seat << " sees " << ToText(c.suit)
                                           << ' ' << c.value << " in " << where;
        };
        for (const rules::TradeView& t : view.trades) {
            for (CardValue c : t.taken) expectSeen(c, "a trade");
            for (CardValue c : t.given) expectSeen(c, "a trade");
        }
        for (int other = 0; other < rules::kSeatCount; ++other)
            for (CardValue c : view.knownHeld[static_cast<std::size_t>(other)]) {
                expectSeen(c, "what another seat holds");
                // What it believes another seat holds, that seat holds.
                EXPECT_TRUE(record.HoldsCard(other, c));
            }
        // A void a seat has shown is true of its hand.
        for (int other = 0; other < rules::kSeatCount; ++other)
            for (CardType suit : kAllSuits)
                if (view.voids[static_cast<std::size_t>(other)][static_cast<std::size_t>(suit)]) {
                    for (CardValue c : record.hands[static_cast<std::size_t>(other)])
                        EXPECT_NE(c.suit, suit) << "seat " << other << " showed no " << ToText(suit);
                }
    }

    GameRun& run_;
    CardTradingManager* trading_ = nullptr;
    CardFaceReader reader_;
    int frames_ = 0;
};

class RoundRecordGames : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RoundRecordGames, RecordAndTableAgreeAfterEveryFrame) {
    GameRun run(GetParam());
    gamerun::ProbeSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    RecordObserver observer(run);
    int tradesSeen = 0;
    ASSERT_TRUE(run.PlayUntil([&] {
        observer.CheckFrame();
        tradesSeen = std::max(tradesSeen, static_cast<int>(run.game->Round().trades.size()));
        return ::testing::Test::HasFatalFailure() || run.GameOverShown();
    }));
    ASSERT_FALSE(::testing::Test::HasFailure());
    const rules::RoundState& record = run.game->Round();
    EXPECT_EQ(record.rows.size(), 6u);
    EXPECT_EQ(record.tricks.size(), 10u);
    EXPECT_EQ(record.CardCount(), 30);
    EXPECT_GT(record.dealNumber, 0u);
    EXPECT_GT(observer.Frames(), 100);
    EXPECT_EQ(sink.errors, std::vector<std::string>{});
    // The settlements ran through the record in at least one round of these deals.
    RecordProperty("trades", tradesSeen);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundRecordGames, ::testing::Values(1, 2, 3, 7, 11));

// The deal number decides the game: two runs of one deal are the same game, trade for
// trade and trick for trick, whatever the random sources did before.
TEST(NumberedDeals, OneDealNumberPlaysOneGame) {
    auto play = [](uint64_t seed, uint64_t deal) {
        GameRun run(seed);
        RequestGameStart({GameStartRequest::Kind::Deal, deal});
        run.Load();
        std::vector<rules::RoundState> rounds;
        EXPECT_TRUE(run.PlayUntil([&] {
            const rules::RoundState& r = run.game->Round();
            if (r.phase == rules::RoundPhase::RoundOver &&
                (rounds.empty() || rounds.back().round != r.round))
                rounds.push_back(r);
            return run.GameOverShown();
        }));
        return rounds;
    };
    const auto a = play(1, 4242);
    const auto b = play(99, 4242);
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.front().dealNumber, 4242u);
    const auto c = play(1, 4243);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_NE(a.front().tricks, c.front().tricks);
}

}  // namespace
