// SPDX-License-Identifier: GPL-3.0-or-later
// The seat base: dealing into the hand, the completion timing, the trick counts and
// labels, and the one-answer rule of GivePlayingCard.
#include <gtest/gtest.h>

#include "gameplay/player_and_ai.h"
#include "tests/gameplay/seat_test_support.h"

using game::PlayerAndAI;

namespace {

using seattest::Codes;

// Sets up one PlayerAndAI alone on a bare table, with a real label and fade group in its slots, so
// each test can call the seat's entry points directly and read its public fields back. Moves and
// fades advance only when a test steps or runs the driver. The table has to stay the first member:
// the others are references into its scene tree and are initialised in declaration order.
struct SeatBaseTest : ::testing::Test {
    seattest::BareTable table;
    engine::Element& seatElement = table.root.CreateChild("Seat");
    PlayerAndAI& seat = seatElement.AddComponent<PlayerAndAI>();
    engine::TextLabel& score = table.root.CreateChild("Score").AddComponent<engine::TextLabel>();
    engine::FadeGroup& badge = table.root.CreateChild("Badge").AddComponent<engine::FadeGroup>();

    void SetUp() override {
        seat.mScoreCountText = &score;
        seat.mDealerIconCg = &badge;
        seat.mPlayerIndex = 1;
        // The slots are filled before this step, so Awake and Start already find them; a step of 0
        // leaves the clock where it was.
        table.driver.Step(0);  // Awake and Start
    }
};

TEST_F(SeatBaseTest, TwoBatchesInterleaveIntoHandOrder) {
    seat.SetPlayingCards(table.Entries("C9 H14 S8 D12 H16"), nullptr);
    // Hand order is spades, hearts, clubs, diamonds, with values falling inside a suit. The second
    // batch must be merged into it, not appended: S15 and S10 go ahead of S8, and H8 goes behind
    // H14.
    EXPECT_EQ(Codes(seat.mPlayingCards), "S8 H16 H14 C9 D12");
    seat.SetPlayingCards(table.Entries("S15 C14 H8 D9 S10"), nullptr);
    EXPECT_EQ(Codes(seat.mPlayingCards), "S15 S10 S8 H16 H14 H8 C14 C9 D12 D9");
}

TEST_F(SeatBaseTest, HandOutOfOrderIsSortedAgainByTheNextDeal) {
    seat.SetPlayingCards(table.Entries("S9 H10"), nullptr);
    // A card the human gave in a trade is appended at the end, outside hand order.
    seat.mPlayingCards.push_back(table.Entries("S14").front());
    // Pins that the hand really is out of order before the deal. The next deal must therefore sort
    // the whole hand and not just place the new card: S14 moves from the end to the front.
    ASSERT_EQ(Codes(seat.mPlayingCards), "S9 H10 S14");
    seat.SetPlayingCards(table.Entries("C8"), nullptr);
    EXPECT_EQ(Codes(seat.mPlayingCards), "S14 S9 H10 C8");
}

TEST_F(SeatBaseTest, CompletionComesOneMoveDurationLaterWhateverTheCount) {
    for (const char* codes : {"S9", "S8 H9 C10 D11 D12 H13 C14 S15 H16 D8"}) {
        // Without this the second pass would deal ten cards onto the one left by the first.
        seat.mPlayingCards.clear();
        const double start = table.driver.Now();
        // Stays negative if the callback never runs, so the timing check fails as well as the
        // count.
        double reportedAt = -1;
        int reports = 0;
        seat.SetPlayingCards(table.Entries(codes), [&] {
            reportedAt = table.driver.Now();
            ++reports;
        });
        // Runs on well after the expected moment, so that a second report, such as one per card,
        // would show in the count.
        table.driver.RunFor(2);
        EXPECT_EQ(reports, 1) << codes;
        EXPECT_NEAR(reportedAt - start, seat.mCardDistributeMoveDur, 1e-4) << codes;
    }
}

TEST_F(SeatBaseTest, CallerListIsNeverKept) {
    std::vector<CardEntry> batch = table.Entries("S9 H10");
    seat.SetPlayingCards(batch, nullptr);
    // The hand must hold its own entries: emptying the caller's vector after the call may not
    // shrink it.
    batch.clear();
    EXPECT_EQ(seat.mPlayingCards.size(), 2u);
}

TEST_F(SeatBaseTest, TargetLabelTrickWinsAndHandEndKeepCounts) {
    seat.SetPlayerTargetTrickCount(5);
    EXPECT_EQ(score.text, "0 / 5");
    for (int k = 0; k < 3; ++k) seat.OnPlayerTrickWin();
    EXPECT_EQ(score.text, "3 / 5");
    seat.OnPlayerTrickWin();

    // Two cards are dealt so that the empty hand expected below proves OnHandEnd cleared it.
    seat.SetPlayingCards(table.Entries("S9 H10"), nullptr);
    seat.OnHandEnd();
    EXPECT_EQ(score.text, "");
    EXPECT_TRUE(seat.mPlayingCards.empty());
    // The next round's trading reads these.
    EXPECT_EQ(seat.mCurrentTrickWinCount, 4);
    // OnHandEnd clears the label and the hand but neither count, so 4 won against 5 survives until
    // a new target is set, which puts the won count back to 0.
    EXPECT_EQ(seat.mTargetTrickWinCount, 5);

    seat.SetPlayerTargetTrickCount(3);
    EXPECT_EQ(score.text, "0 / 3");
    EXPECT_EQ(seat.mCurrentTrickWinCount, 0);
}

TEST_F(SeatBaseTest, DealerBadgeFadesInAndOutAndHides) {
    seat.SetDealerIcon();
    EXPECT_TRUE(badge.GetElement().ActiveSelf());
    EXPECT_EQ(badge.alpha, 0);
    table.driver.RunFor(0.35f);
    EXPECT_FLOAT_EQ(badge.alpha, 1);
    seat.OnHandEnd();
    table.driver.RunFor(0.3f);
    // The element has to stay active while the fade runs. It is still active after 0.3 s and
    // inactive by 0.4 s, so hiding comes with the end of the fade, not with the call.
    EXPECT_TRUE(badge.GetElement().ActiveSelf());
    table.driver.RunFor(0.1f);
    EXPECT_FALSE(badge.GetElement().ActiveSelf());
}

TEST_F(SeatBaseTest, SecondRequestReplacesTheFirstCallback) {
    seat.SetPlayingCards(table.Entries("S9 H10 C11"), nullptr);
    std::vector<std::string> answers;
    seat.GivePlayingCard(
        [&](CardEntry e) { answers.push_back("first " + testcards::Code(*e.card)); });
    seat.GivePlayingCard(
        [&](CardEntry e) { answers.push_back("second " + testcards::Code(*e.card)); });
    // Index 1 is H10. Only the callback stored last is run, and it is dropped afterwards, so one
    // request gets one answer.
    seat.SendPlayingCard(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"second H10"}));
    EXPECT_FALSE(seat.mGivePlayingCardCallback);
    // Without a stored callback the card still leaves the hand.
    seat.SendPlayingCard(0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Codes(seat.mPlayingCards), "C11");
}

TEST_F(SeatBaseTest, CallbackStillFindsTheCardInTheHand) {
    seat.SetPlayingCards(table.Entries("S9 H10 C11"), nullptr);
    std::string seenAtIndex;
    std::size_t handSize = 0;
    seat.GivePlayingCard([&](CardEntry) {
        // The card is removed only after the callback has run. Index 2 is the sharpest case: with
        // the card already gone, the hand would hold two cards and the index would be past its
        // end.
        handSize = seat.mPlayingCards.size();
        seenAtIndex = testcards::Code(*seat.mPlayingCards[2].card);
    });
    seat.SendPlayingCard(2);
    EXPECT_EQ(handSize, 3u);
    EXPECT_EQ(seenAtIndex, "C11");
    EXPECT_EQ(Codes(seat.mPlayingCards), "S9 H10");
}

TEST_F(SeatBaseTest, GivingACardDropsItsTouchHandlers) {
    seat.SetPlayingCards(table.Entries("S9 H10"), nullptr);
    // Kept by reference, because the entry has left the hand by the time the listeners are
    // counted.
    engine::Button& button = seat.mPlayingCards[0].view->AddComponent<engine::Button>();
    button.AddListener([] {});
    // A second listener shows that all of them go, not just one.
    button.AddListener([] {});
    seat.SendPlayingCard(0);
    EXPECT_EQ(button.ListenerCount(), 0u);
}

TEST_F(SeatBaseTest, SetPlayingCardsWritesItsDiagnosticLines) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    seat.SetPlayingCards(table.Entries("S9 H10"), nullptr);
    // The hand length is logged before and after the batch joins, hence 0 here and 2 below. The 1
    // ahead of the colon is the seat index from SetUp.
    EXPECT_TRUE(sink.Contains("__SetPlayingCards 1: mPlayingCards len = 0"));
    EXPECT_TRUE(sink.Contains("__SetPlayingCards 1: playingCards len = 2"));
    EXPECT_TRUE(sink.Contains("__SetPlayingCards 1: mPlayingCards len = 2"));
    EXPECT_TRUE(sink.Contains("__SetPlayingCards 1: cardTransforms len = 2"));
    EXPECT_TRUE(sink.Contains("__SetPlayingCards 1: Sorted cards"));
    EXPECT_TRUE(sink.Contains("__SetPlayingCards 1: RepositionCards"));
}

}  // namespace
