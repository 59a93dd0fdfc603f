// SPDX-License-Identifier: GPL-3.0-or-later
// The human seat's panels: the trump choice and the touch-driven card trade.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/gameplay/human_table.h"

using game::Player;

namespace {

using humantest::Codes;
using humantest::HumanTable;

constexpr const char* kHumanHand = "S14 S9 H13 H8 C12 C8 D11 D9 D8 S8";
constexpr const char* kBotHand = "S15 S13 H16 H14 C14 C13 C11 D14 D13 D12";

engine::Vec2 WorldXY(const CardEntry& e) {
    return e.view->WorldPosition().xy();
}

void ExpectNear(engine::Vec2 a, engine::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
}

// --- Trump choice ----------------------------------------------------------------------------

struct TrumpPanelTest : ::testing::Test {
    HumanTable table;
    Player& player = table.player;
    std::vector<CardType> answers;

    void Open() {
        player.SetTrumpCard([this](CardType t) { answers.push_back(t); });
        table.driver.RunFor(0.5f);
    }
    std::vector<bool> Ticks() const {
        std::vector<bool> out;
        for (engine::Element* tick : player.mTrumpPanelTickGo) out.push_back(tick->ActiveSelf());
        return out;
    }
    std::vector<float> Covers() const {
        std::vector<float> out;
        for (engine::FadeGroup* cover : player.mTrumpPanelCardIDarkOverlayCg)
            out.push_back(cover->alpha);
        return out;
    }
};

TEST_F(TrumpPanelTest, OpensWithNoSelectionEvenAfterAnEarlierChoice) {
    player.OnTrumpCardClick(2);
    table.driver.RunFor(0.5f);
    ASSERT_EQ(Ticks(), (std::vector<bool>{false, false, true, false}));

    Open();
    EXPECT_TRUE(table.trumpPanel.ActiveSelf());
    EXPECT_FLOAT_EQ(player.mTrumpPanelCg->alpha, 1);
    EXPECT_EQ(player._selectedTrumpCardTypeIndex, -1);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(Covers(), (std::vector<float>{0, 0, 0, 0}));
    // The shared overlay is up behind it.
    EXPECT_EQ(table.panels.ActivePanelCount(), 1);
}

TEST_F(TrumpPanelTest, ConfirmWithoutSelectionKeepsThePanelOpen) {
    Open();
    player.OnTrumpCardReadyClick();
    table.driver.RunFor(0.5f);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(table.trumpPanel.ActiveSelf());
    EXPECT_FLOAT_EQ(player.mTrumpPanelCg->alpha, 1);
}

TEST_F(TrumpPanelTest, HeartsThenSpadesChoosesSpades) {
    Open();
    player.OnTrumpCardClick(static_cast<int>(CardType::Heart));
    table.driver.RunFor(0.1f);
    player.OnTrumpCardClick(static_cast<int>(CardType::Spade));
    table.driver.RunFor(0.5f);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Covers(), (std::vector<float>{0, 0.7f, 0.7f, 0.7f}));

    player.OnTrumpCardReadyClick();
    EXPECT_EQ(answers, (std::vector<CardType>{CardType::Spade}));
    table.driver.RunFor(0.5f);
    EXPECT_FALSE(table.trumpPanel.ActiveSelf());
    EXPECT_EQ(table.panels.ActivePanelCount(), 0);
}

TEST_F(TrumpPanelTest, ASecondConfirmWhileThePanelClosesAnswersNothing) {
    Open();
    player.OnTrumpCardClick(static_cast<int>(CardType::Diamond));
    player.OnTrumpCardReadyClick();
    table.driver.RunFor(0.05f);
    player.OnTrumpCardReadyClick();
    table.driver.RunFor(0.5f);
    EXPECT_EQ(answers, (std::vector<CardType>{CardType::Diamond}));
    // The overlay count stayed balanced: one open, one close.
    EXPECT_EQ(table.panels.ActivePanelCount(), 0);
}

TEST_F(TrumpPanelTest, SuitTouchesAreLogged) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    player.OnTrumpCardClick(3);
    player.OnTrumpCardClick(-1);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"__OnTrumpCardClick: cardTypeIndex = 3",
                                                      "__OnTrumpCardClick: cardTypeIndex = -1"}));
}

// --- Trading ----------------------------------------------------------------------------------

struct TradingTest : ::testing::Test {
    HumanTable table;
    Player& player = table.player;
    int reports = 0;
    double reportedAt = -1;

    void SetUp() override {
        player.mCardXSpacing = 150;
        table.DealHuman(kHumanHand);
        table.DealBot(table.bot1, kBotHand);
        table.DealBot(table.bot2, "C10 C9 C8 H12 H11 H10 H9 S12 S11 S10");
    }
    void StartTrade(int from, int count) {
        player.TradeCards(from, count, [this] {
            ++reports;
            reportedAt = table.driver.Now();
        });
        table.driver.RunFor(0.4f);  // the other seat's cards reach their slots
    }
    std::string Label() const { return player.mTradeCountLeftText->text; }
    engine::Vec2 Slot(int slot) const {
        return player.mOtherPlayerTradingCardPositions.at(static_cast<std::size_t>(slot)).xy();
    }
};

TEST_F(TradingTest, TwoCardTradeTakeGiveTakeGive) {
    const std::vector<CardEntry> botCards = table.bot1.mPlayingCards;
    const engine::Vec3 seatWasAt = table.seat1.WorldPosition();
    const int seatSibling = table.seat1.SiblingIndex();
    StartTrade(1, 2);
    EXPECT_EQ(Label(), "Trade 2 Cards");
    EXPECT_TRUE(table.tradingPanel.ActiveSelf());
    // The other seat is drawn over the panel, below the human's row.
    EXPECT_EQ(table.seat1.Parent(), &table.humanLayer);
    ExpectNear(table.seat1.WorldPosition().xy(),
               player.mTradingPlayerProfilePosTrans->WorldPosition().xy());
    ASSERT_EQ(player._faceDownSlots.size(), botCards.size());
    for (std::size_t i = 0; i < botCards.size(); ++i) {
        ExpectNear(WorldXY(botCards[i]), Slot(player._faceDownSlots[i]));
        EXPECT_FALSE(HumanTable::IsFaceUp(botCards[i]));
    }

    // Take the other seat's card 3.
    const CardEntry taken1 = botCards[3];
    ASSERT_TRUE(table.Touch(taken1));
    EXPECT_EQ(player.mPlayingCards.size(), 11u);
    EXPECT_EQ(table.bot1.mPlayingCards.size(), 9u);
    EXPECT_EQ(Label(), "Trade 2 Cards");
    EXPECT_FALSE(player._isTakingTradingCard);
    table.driver.RunFor(0.4f);
    EXPECT_TRUE(HumanTable::IsFaceUp(taken1));

    // Give the eight of diamonds: it flies face down to the slot card 3 lay in.
    const CardEntry given1 = table.HumanCard("D8");
    ASSERT_TRUE(table.Touch(given1));
    EXPECT_EQ(Label(), "Trade 1 Card");  // one card: the singular
    EXPECT_EQ(player.mPlayingCards.size(), 10u);
    ASSERT_EQ(table.bot1.mPlayingCards.size(), 10u);
    EXPECT_EQ(table.bot1.mPlayingCards.back(), given1);
    table.driver.RunFor(0.7f);
    ExpectNear(WorldXY(given1), Slot(player._faceDownSlots[3]));
    EXPECT_FALSE(HumanTable::IsFaceUp(given1));

    // Take card 7 and give the eight of spades; the second given card flies to its slot.
    const CardEntry taken2 = botCards[7];
    ASSERT_TRUE(table.Touch(taken2));
    table.driver.RunFor(0.4f);
    const CardEntry given2 = table.HumanCard("S8");
    ASSERT_TRUE(table.Touch(given2));
    EXPECT_EQ(Label(), "Trade 0 Cards");
    const double lastGiveAt = table.driver.Now();
    EXPECT_FALSE(player._isTradingCards);
    EXPECT_EQ(reports, 0);

    // The trade ends 0.3 s after the last give, as the given card reaches its slot.
    table.driver.RunFor(0.3f);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(reportedAt - lastGiveAt, 0.3, 1e-4);
    ExpectNear(WorldXY(given2), Slot(player._faceDownSlots[7]));
    // The panel starts to close only now.
    EXPECT_TRUE(table.tradingPanel.ActiveSelf());
    EXPECT_FLOAT_EQ(player.mTradingCardHolderCg->alpha, 1);
    table.driver.RunFor(0.1f);
    EXPECT_LT(player.mTradingCardHolderCg->alpha, 1);
    table.driver.RunFor(1);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(table.tradingPanel.ActiveSelf());
    // The given cards join the other seat's hand layout.
    EXPECT_EQ(given2.view->Parent(), table.bot1.mCenterTrans);

    // Both hands keep ten cards; the two taken cards are now the human's.
    EXPECT_EQ(Codes(player.mPlayingCards), "S14 S9 H14 H13 H8 C12 C8 D14 D11 D9");
    EXPECT_EQ(table.bot1.mPlayingCards.size(), 10u);
    EXPECT_EQ(table.bot1.mPlayingCards[8], given1);
    EXPECT_EQ(table.bot1.mPlayingCards[9], given2);
    // The other seat is back in its place in the tree and on the table.
    EXPECT_EQ(table.seat1.Parent(), &table.root);
    EXPECT_EQ(table.seat1.SiblingIndex(), seatSibling);
    ExpectNear(table.seat1.WorldPosition().xy(), seatWasAt.xy());
    for (const CardEntry& e : player.mPlayingCards)
        EXPECT_EQ(e.view->GetComponent<engine::Button>()->ListenerCount(), 1u)
            << testcards::Code(*e.card);
}

TEST_F(TradingTest, OwnCardFirstDoesNothing) {
    StartTrade(1, 1);
    ASSERT_TRUE(table.Touch(table.HumanCard("S14")));
    EXPECT_EQ(player.mPlayingCards.size(), 10u);
    EXPECT_EQ(table.bot1.mPlayingCards.size(), 10u);
    EXPECT_TRUE(player._isTakingTradingCard);
    EXPECT_EQ(Label(), "Trade 1 Card");  // one card: the singular
    // The human must take first; the same card can be given afterwards.
    ASSERT_TRUE(table.Touch(table.bot1.mPlayingCards[0]));
    ASSERT_TRUE(table.Touch(table.HumanCard("S14")));
    EXPECT_EQ(Label(), "Trade 0 Cards");
}

TEST_F(TradingTest, TradedCardsCannotBeTouchedAgain) {
    const std::vector<CardEntry> botCards = table.bot1.mPlayingCards;
    StartTrade(1, 2);
    const CardEntry taken = botCards[0];
    ASSERT_TRUE(table.Touch(taken));
    table.driver.RunFor(0.4f);
    // In the giving phase the taken card is the human's, yet it cannot go back.
    ASSERT_TRUE(table.Touch(taken));
    EXPECT_EQ(player.mPlayingCards.size(), 11u);
    EXPECT_EQ(Label(), "Trade 2 Cards");

    const CardEntry given = table.HumanCard("C8");
    ASSERT_TRUE(table.Touch(given));
    table.driver.RunFor(0.7f);
    // In the taking phase the given card lies among the other seat's, yet stays given.
    ASSERT_TRUE(table.Touch(given));
    EXPECT_EQ(player.mPlayingCards.size(), 10u);
    EXPECT_EQ(table.bot1.mPlayingCards.back(), given);
    EXPECT_TRUE(player._isTakingTradingCard);
    // Out of phase: after the next take, another of the other seat's cards is refused.
    ASSERT_TRUE(table.Touch(botCards[5]));
    ASSERT_TRUE(table.Touch(botCards[6]));
    EXPECT_EQ(player.mPlayingCards.size(), 11u);
    EXPECT_EQ(table.bot1.mPlayingCards.size(), 9u);
    // Again in a giving phase, the given card still refuses.
    ASSERT_TRUE(table.Touch(given));
    EXPECT_EQ(player.mPlayingCards.size(), 11u);
    // Both carry no handler at all now.
    EXPECT_EQ(taken.view->GetComponent<engine::Button>()->ListenerCount(), 0u);
    EXPECT_EQ(given.view->GetComponent<engine::Button>()->ListenerCount(), 0u);
}

TEST_F(TradingTest, UntakenCardsKeepAHandlerThatIgnoresTouchesAfterTheTrade) {
    const std::vector<CardEntry> botCards = table.bot1.mPlayingCards;
    StartTrade(1, 1);
    ASSERT_TRUE(table.Touch(botCards[2]));
    ASSERT_TRUE(table.Touch(table.HumanCard("D8")));
    table.driver.RunFor(1.5f);
    ASSERT_EQ(reports, 1);
    const std::string humanAfter = Codes(player.mPlayingCards);
    const std::string botAfter = Codes(table.bot1.mPlayingCards);

    const CardEntry untaken = botCards[4];
    EXPECT_EQ(untaken.view->GetComponent<engine::Button>()->ListenerCount(), 1u);
    untaken.view->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Codes(player.mPlayingCards), humanAfter);
    EXPECT_EQ(Codes(table.bot1.mPlayingCards), botAfter);
}

TEST_F(TradingTest, AnEarlierPartnersCardIsIgnoredInTheNextTrade) {
    // One settlement, two trades: first with seat 1, then with seat 2.
    const std::vector<CardEntry> seat1Cards = table.bot1.mPlayingCards;
    StartTrade(1, 1);
    ASSERT_TRUE(table.Touch(seat1Cards[0]));
    ASSERT_TRUE(table.Touch(table.HumanCard("D8")));
    table.driver.RunFor(1.5f);
    StartTrade(2, 1);
    const std::string seat2Before = Codes(table.bot2.mPlayingCards);

    // Seat 1's untaken cards still carry the first trade's handler.
    seat1Cards[3].view->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(player.mPlayingCards.size(), 10u);
    EXPECT_EQ(Codes(table.bot2.mPlayingCards), seat2Before);
    EXPECT_TRUE(player._isTakingTradingCard);

    ASSERT_TRUE(table.Touch(table.bot2.mPlayingCards[0]));
    ASSERT_TRUE(table.Touch(table.HumanCard("D9")));
    table.driver.RunFor(1.5f);
    EXPECT_EQ(reports, 2);
}

TEST_F(TradingTest, PlayTouchesAreRefusedDuringATrade) {
    table.SetTrick("", CardType::Club);
    int played = 0;
    StartTrade(1, 1);
    player.GivePlayingCard([&](CardEntry) { ++played; });
    player.OnPlayingCardClick(player.mPlayingCards[0]);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(player.mPlayingCards.size(), 10u);
}

TEST_F(TradingTest, TouchLogLines) {
    const std::vector<CardEntry> botCards = table.bot1.mPlayingCards;
    StartTrade(1, 1);
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    ASSERT_TRUE(table.Touch(botCards[1]));
    const std::vector<std::string> lines = sink.Lines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{
                  "__OnTradingCardClick: index = 1",
                  "__OnTradingCardClick: otherPlayerCards[index].Value = Spade 13",
                  "__OnTradingCardClick: card = Spade 13",
                  "__OnTradingCardClick: _isTakingTradingCard = True",
                  "__OnTradingCardClick: card.Value = Spade 13",
                  "__OnTradingCardClick: cards[cardIndex].Value = Spade 13",
                  "__OnTradingCardClick: isClientsCard = False",
                  "__OnTradingCardClick: cardIndex = 1",
                  "__OnTradingCardClick: ",
              }));
}

// --- Face-down slots -------------------------------------------------------------------------

// The slots of the first trade at a fresh table for a reproducible seed, with the
// given hand for the other seat.
std::vector<int> FirstTradeSlots(std::uint64_t seed, const char* botHand) {
    engine::RandomFactory::SetReproducibleSeed(seed);
    std::vector<int> slots;
    {
        HumanTable table;
        table.DealHuman(kHumanHand);
        table.DealBot(table.bot1, botHand);
        // In a game the slots come from the deal number.
        table.round.dealNumber = seed;
        table.player.TradeCards(1, 1, [] {});
        slots = table.player._faceDownSlots;
    }
    engine::RandomFactory::ClearReproducibleSeed();
    return slots;
}

TEST(FaceDownTradeSlots, TheSlotOrderTellsNothingOfTheGiversHandOrder) {
    // The giver's hand is sorted, so its card 0 is its top spade: over many trades that
    // card lies in every slot about as often.
    std::array<int, 10> slotOfFirst{};
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const std::vector<int> slots = FirstTradeSlots(seed, kBotHand);
        ASSERT_EQ(slots.size(), 10u);
        std::vector<int> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "a permutation";
        ++slotOfFirst[static_cast<std::size_t>(slots[0])];
    }
    for (int count : slotOfFirst) EXPECT_GE(count, 12);  // 30 expected per slot

    // The slots come from the stream alone: another hand, the same slots.
    EXPECT_EQ(FirstTradeSlots(77, kBotHand),
              FirstTradeSlots(77, "C10 C9 C8 H12 H11 H10 H9 S12 S11 S10"));
    EXPECT_NE(FirstTradeSlots(77, kBotHand), FirstTradeSlots(78, kBotHand));
}

TEST_F(TradingTest, TheCardInASlotStillAnswersToItsIndex) {
    const std::vector<CardEntry> botCards = table.bot1.mPlayingCards;
    StartTrade(1, 1);
    const std::vector<int>& slots = player._faceDownSlots;
    ASSERT_EQ(slots.size(), botCards.size());
    // The card drawn in slot 0, whichever of the other seat's cards that is.
    const auto i =
        static_cast<std::size_t>(std::find(slots.begin(), slots.end(), 0) - slots.begin());
    ASSERT_LT(i, botCards.size());
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    ExpectNear(WorldXY(botCards[i]), Slot(0));
    ASSERT_TRUE(table.Touch(botCards[i]));
    const std::vector<std::string> lines = sink.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "__OnTradingCardClick: index = " + std::to_string(i));
    EXPECT_EQ(lines[1], "__OnTradingCardClick: otherPlayerCards[index].Value = " +
                            botCards[i].card->ToString());
    EXPECT_TRUE(std::any_of(player.mPlayingCards.begin(), player.mPlayingCards.end(),
                            [&](const CardEntry& e) { return e.card == botCards[i].card; }));
}

}  // namespace
