// SPDX-License-Identifier: GPL-3.0-or-later
// The computer seat as a component: its trade timetable, its trump answer, its card
// play through GivePlayingCard and its fan layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/check.h"
#include "gameplay/ai.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "tests/gameplay/seat_test_support.h"

using game::AI;
using game::GameManager;
using game::HandManager;

namespace {

using seattest::Codes;

// Puts computer players at a bare table, gives them cards and checks what they answer and exactly
// when. The managers sit on one element under the table's root, and SetUp adds the seats and lets
// them all read the fixture's round. A test makes one request with a callback that notes the
// driver's clock, runs past the expected delay, and then compares the time, the answer and the
// cards left. The card choices are a table of parameters over the same fixture, and the last tests
// check where the cards and their holder lie.
struct AiSeatTest : ::testing::Test {
    seattest::BareTable table;
    engine::Element& managers = table.root.CreateChild("Managers");
    GameManager& game = managers.AddComponent<GameManager>();
    rules::RoundState round;
    HandManager& hand = managers.AddComponent<HandManager>();
    std::vector<AI*> seats;

    void SetUp() override {
        seats = seattest::AddComputerSeats(table.root, game, hand);
        // The seats keep a pointer to the fixture's round, so a later change of trump or trick
        // reaches them without another call.
        for (AI* ai : seats) ai->mRound = &round;
        // A step of no length runs the first frame, so Start calls are done before the test
        // begins.
        table.driver.Step(0);
    }

    std::set<std::string> CodeSet(const std::vector<CardEntry>& cards) {
        // A set ignores the order of the hand and merges equal codes, so its size also gives away
        // a doubled card.
        std::set<std::string> out;
        for (const CardEntry& e : cards) out.insert(testcards::Code(*e.card));
        return out;
    }
};

TEST_F(AiSeatTest, TradeOfThreeCardsFollowsTheTimetable) {
    AI& taker = *seats[1];
    AI& giver = *seats[0];
    taker.SetPlayingCards(table.Entries("S15 S14 S13 S12 S11 S10 S9 S8 H16 H14"), nullptr);
    // The two hands share no code, so each card's origin can be told after the trade.
    giver.SetPlayingCards(table.Entries("C14 C13 C12 C11 C10 C9 C8 D14 D13 D12"), nullptr);
    // Lets the layout of the new hands settle, so the trade starts from rest.
    table.driver.RunFor(1);
    const std::set<std::string> takerBefore = CodeSet(taker.mPlayingCards);
    const std::set<std::string> giverBefore = CodeSet(giver.mPlayingCards);

    seattest::TimedLogSink sink(table.engine);
    engine::ScopedLogSink scoped(&sink);
    const double start = table.driver.Now();
    double doneAt = -1;
    int reports = 0;
    // The first argument is the seat to trade with, the second the number of cards each side gives
    // up.
    taker.TradeCards(0, 3, [&] {
        doneAt = table.driver.Now();
        ++reports;
    });
    // Both hands lose the traded positions at once.
    EXPECT_EQ(taker.mPlayingCards.size(), 7u);
    EXPECT_EQ(giver.mPlayingCards.size(), 7u);
    table.driver.RunFor(6);

    const std::vector<double> takes = sink.TimesOf("__AI 1 __TradeCards: Take Card");
    const std::vector<double> gives = sink.TimesOf("__AI 1 __TradeCards: Give Card");
    ASSERT_EQ(takes.size(), 3u);
    ASSERT_EQ(gives.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // Each exchange takes 1.15 s: cards are taken at 0, 1.15 and 2.30 s and one is given 0.65
        // s after each, the last at 2.95 s. The single report follows 0.8 s later, at 3.75 s.
        EXPECT_NEAR(takes[static_cast<std::size_t>(k)] - start, 1.15 * k, 1e-4);
        EXPECT_NEAR(gives[static_cast<std::size_t>(k)] - start, 1.15 * k + 0.65, 1e-4);
    }
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(doneAt - start, 3.75, 1e-4);

    ASSERT_EQ(taker.mPlayingCards.size(), 10u);
    ASSERT_EQ(giver.mPlayingCards.size(), 10u);
    // Three distinct positions changed hands each way; nothing was lost or doubled.
    std::set<std::string> takerAfter = CodeSet(taker.mPlayingCards);
    std::set<std::string> giverAfter = CodeSet(giver.mPlayingCards);
    std::vector<std::string> gained;
    std::set_difference(takerAfter.begin(), takerAfter.end(), takerBefore.begin(),
                        takerBefore.end(), std::back_inserter(gained));
    EXPECT_EQ(gained.size(), 3u);
    for (const std::string& code : gained) EXPECT_TRUE(giverBefore.count(code)) << code;
    std::set<std::string> all = takerAfter;
    all.insert(giverAfter.begin(), giverAfter.end());
    EXPECT_EQ(all.size(), 20u);
}

TEST_F(AiSeatTest, TradeOfNothingReportsAfterThreeTenths) {
    seats[2]->SetPlayingCards(table.Entries("S15 S14 S13 S12 S11 S10 S9 S8 H16 H14"), nullptr);
    seats[0]->SetPlayingCards(table.Entries("C14 C13 C12 C11 C10 C9 C8 D14 D13 D12"), nullptr);
    const double start = table.driver.Now();
    double doneAt = -1;
    // A trade of no cards still reports, and does so after a delay rather than inside the call, so
    // a caller can wait for it in the same way.
    seats[2]->TradeCards(0, 0, [&] { doneAt = table.driver.Now(); });
    table.driver.RunFor(1);
    EXPECT_NEAR(doneAt - start, 0.3, 1e-4);
    EXPECT_EQ(Codes(seats[2]->mPlayingCards), "S15 S14 S13 S12 S11 S10 S9 S8 H16 H14");
}

TEST_F(AiSeatTest, TrumpAnswerIsTheLongestSuitAfterThreeTenths) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    AI& seat = *seats[2];
    seat.SetPlayingCards(table.Entries("S8 H14 H9 C13 C10"), nullptr);
    const double start = table.driver.Now();
    // A list instead of a single value, so that a second answer would be noticed.
    std::vector<CardType> answers;
    double answeredAt = -1;
    seat.SetTrumpCard([&](CardType t) {
        answers.push_back(t);
        answeredAt = table.driver.Now();
    });
    EXPECT_TRUE(answers.empty());
    table.driver.RunFor(1);
    // Hearts and clubs both have two cards in this hand, so the case also fixes how the tie is
    // settled: hearts win.
    EXPECT_EQ(answers, std::vector<CardType>{CardType::Heart});
    EXPECT_NEAR(answeredAt - start, 0.3, 1e-4);
    EXPECT_TRUE(sink.Contains("__SetTrumpCard 2: Set Trump"));
    EXPECT_TRUE(sink.Contains("__AI 2 __SetTrumpCard: AI 2: Highest card type = Heart count = 2"));
}

struct PlayCase {
    const char* hand;
    const char* trick;
    CardType trump;
    const char* played;
};

// The base fixture is already a Test, so the parameter comes in through the interface class;
// TestWithParam would bring a second Test base.
class AiCardPlayTest : public AiSeatTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(AiCardPlayTest, GivesTheChosenCardFourTenthsLater) {
    const PlayCase& c = GetParam();
    AI& seat = *seats[1];
    seat.SetPlayingCards(table.Entries(c.hand), nullptr);
    table.driver.RunFor(1);
    round.trump = c.trump;
    // The cards enter the trick in the order written, so the first one sets the suit led.
    for (const CardRef& card : testcards::Cards(c.trick))
        round.currentTrick.cards.push_back({-1, rules::ValueOf(*card)});

    const double start = table.driver.Now();
    std::vector<std::string> given;
    double givenAt = -1;
    seat.GivePlayingCard([&](CardEntry e) {
        given.push_back(testcards::Code(*e.card));
        givenAt = table.driver.Now();
    });
    EXPECT_TRUE(given.empty());
    table.driver.RunFor(1);
    ASSERT_EQ(given, std::vector<std::string>{c.played});
    EXPECT_NEAR(givenAt - start, 0.4, 1e-4);
    EXPECT_EQ(seat.mPlayingCards.size(), testcards::Cards(c.hand).size() - 1);
    // The stored callback is cleared once it has been answered, so it cannot be called again for
    // this request.
    EXPECT_FALSE(seat.mGivePlayingCardCallback);
}

// Some cases traced: with S10 C8 on the table and clubs as trump, no spade can win any more, so
// S9, the lowest spade, goes. With S10 D14 and hearts as trump, D14 is off suit, so S14 wins the
// trick and is played. A hand without spades facing S10 takes the trick with its lowest trump, D9.
// A hand with neither the suit led nor a trump, S8 C8 H9, gives S8 rather than the equal C8.
INSTANTIATE_TEST_SUITE_P(
    Choices, AiCardPlayTest,
    ::testing::Values(PlayCase{"C13 C10 C9", "", CardType::Heart, "C9"},
                      PlayCase{"C14 C9", "", CardType::Heart, "C14"},
                      PlayCase{"H16 H9 S8", "H10", CardType::Club, "H16"},
                      PlayCase{"S15 S14 S9 D8", "S10 C8", CardType::Club, "S9"},
                      PlayCase{"S14 S9 C8", "S10 D14", CardType::Heart, "S14"},
                      PlayCase{"D13 D9 C8", "S10", CardType::Diamond, "D9"},
                      PlayCase{"D13 D9 C14 C8 H16 H14", "", CardType::Diamond, "C14"},
                      PlayCase{"S8 C8 H9", "D10", CardType::Diamond, "S8"}));

TEST_F(AiSeatTest, EmptyHandGivesNothing) {
    std::vector<std::string> broken;
    engine::ScopedCheckFailureHandler record(
        [&](std::string_view message) { broken.emplace_back(message); });
    int answers = 0;
    seats[1]->GivePlayingCard([&](CardEntry) { ++answers; });
    // An answer would come after 0.4 s, so one second is enough to show that none does.
    table.driver.RunFor(1);
    EXPECT_EQ(answers, 0);
    // The request itself broke a rule, and says so.
    EXPECT_EQ(broken,
              std::vector<std::string>{"__GivePlayingCard 1: asked for a card with an empty hand"});
}

TEST_F(AiSeatTest, FanOfOneAndTwoCards) {
    AI& seat = *seats[1];
    seat.mZRot = -90;
    seat.SetPlayingCards(table.Entries("S9"), nullptr);
    table.driver.RunFor(1);
    const engine::Element* only = seat.mPlayingCards[0].view;
    EXPECT_EQ(only->Parent(), seat.mCenterTrans);
    EXPECT_EQ(only->AnchoredPosition(), engine::Vec2(0, 0));
    // A lone card lies at the seat's own angle; two cards open 10 degrees to either side of it, at
    // -100 and -80.
    EXPECT_NEAR(only->LocalEuler().z, -90, 1e-3);

    // The call adds to the hand instead of replacing it: S9 stays and H9 goes behind it.
    seat.SetPlayingCards(table.Entries("H9"), nullptr);
    table.driver.RunFor(1);
    ASSERT_EQ(Codes(seat.mPlayingCards), "S9 H9");
    // With the seat turned by -90 degrees the cards spread along y, 20 units apart and centred on
    // the holder.
    EXPECT_NEAR(seat.mPlayingCards[0].view->AnchoredPosition().y, -10, 1e-3);
    EXPECT_NEAR(seat.mPlayingCards[1].view->AnchoredPosition().y, 10, 1e-3);
    EXPECT_NEAR(seat.mPlayingCards[0].view->LocalEuler().z, -100, 1e-3);
    EXPECT_NEAR(seat.mPlayingCards[1].view->LocalEuler().z, -80, 1e-3);
}

TEST_F(AiSeatTest, CardFromAnotherHolderIsReparentedOnceAndHolderReturnsHome) {
    AI& seat = *seats[1];
    seat.mCenterTransRotation = {0, 0, 30};
    seat.mCenterTransPosition = {0, 0};
    // The holder starts 40 units from its home position and without the home rotation, so the
    // checks can tell when each of the two is applied.
    seat.mCenterTrans->SetAnchoredPosition({40, 0});
    engine::Element& elsewhere = table.root.CreateChild("Elsewhere");
    elsewhere.SetAnchoredPosition({300, 200});
    std::vector<CardEntry> cards = table.Entries("S9 H9 C9", &elsewhere);
    seat.SetPlayingCards(cards, nullptr);
    // Cards from another parent make the holder take its home rotation at once, before any time
    // passes.
    EXPECT_EQ(seat.mCenterTrans->LocalEuler(), engine::Vec3(0, 0, 30));
    for (const CardEntry& e : cards) EXPECT_EQ(e.view->Parent(), seat.mCenterTrans);
    // A card already in the holder keeps its parent and only moves within it.
    seat.mCenterTrans->SetLocalEuler({0, 0, 0});
    seat.SetPlayingCards(table.Entries("D9", seat.mCenterTrans), nullptr);
    EXPECT_EQ(seat.mCenterTrans->LocalEuler(), engine::Vec3(0, 0, 0));

    table.driver.RunFor(0.35f);
    // The way home starts late: at 0.35 s the holder has not moved, and by 0.75 s it has arrived.
    EXPECT_EQ(seat.mCenterTrans->AnchoredPosition(), engine::Vec2(40, 0));
    table.driver.RunFor(0.4f);
    EXPECT_EQ(seat.mCenterTrans->AnchoredPosition(), engine::Vec2(0, 0));
}

}  // namespace
