// SPDX-License-Identifier: GPL-3.0-or-later
// The human seat's hand: which cards are darkened on its turn, which touches play a
// card, and how the row is laid out.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/gameplay/human_table.h"

using game::Player;

namespace {

using humantest::Codes;
using humantest::HumanTable;

// Fixture for the human seat on a fresh table per test. A test deals, sets the trick, asks for a
// card and then touches views; each card the seat hands over is recorded in played. The order
// matters, since what is darkened depends on both the hand and the trick at the time the seat is
// asked.
struct PlayerTest : ::testing::Test {
    HumanTable table;
    // A reference into table, so table must be declared first: members are initialised in
    // declaration order.
    Player& player = table.player;
    std::vector<std::string> played;  // what the trick manager was given

    void SetUp() override {
        // Wide enough that no card covers the centre of the one before it.
        player.mCardXSpacing = 150;
    }
    void AskForCard() {
        player.GivePlayingCard([this](CardEntry e) { played.push_back(testcards::Code(*e.card)); });
        // The dark overlays fade in, and IsDarkened counts one only above half opacity, so a check
        // right after the request would come too early.
        table.driver.RunFor(0.5f);
    }
    // Lists the cards in the order of the hand, which the seat keeps sorted by suit (spades,
    // hearts, clubs, diamonds) and from high to low. Expected strings must use that order and not
    // the deal order: in HoldsLedSuit S8 is dealt last but listed third.
    std::string Darkened() const {
        std::string out;
        for (const CardEntry& e : player.mPlayingCards)
            if (HumanTable::IsDarkened(e)) {
                if (!out.empty()) out.push_back(' ');
                out += testcards::Code(*e.card);
            }
        return out;
    }
};

struct MarkingCase {
    const char* name;
    const char* hand;
    const char* trick;
    CardType trump;
    const char* darkened;  // the cards that refuse touches
    const char* playable;  // one legal card to play at the end
};

// Clubs are led in every case; the trump and the hand decide what may be played.
const MarkingCase kMarkingCases[] = {
    {"HoldsLedSuit", "S14 S9 H13 H8 C12 C8 D11 D9 D8 S8", "C10", CardType::Heart,
     "S14 S9 S8 H13 H8 D11 D9 D8", "C8"},
    {"NoLedSuitButTrumps", "S14 S9 S8 H13 H8 D14 D11 D9 D8 H9", "C10 C14", CardType::Heart,
     "S14 S9 S8 D14 D11 D9 D8", "H9"},
    {"NeitherLedSuitNorTrump", "S14 S9 S8 H13 H8 H9 H10 H11 H12 H14", "C10", CardType::Diamond, "",
     "S8"},
};

class PlayerMarkingTest : public PlayerTest, public ::testing::WithParamInterface<MarkingCase> {};

// Runs one table row from the deal to a legal play. The refusals come first and must leave the
// request open, because the same request is then answered by the playable card.
TEST_P(PlayerMarkingTest, DarkenedCardsRefuseTouchesAndALegalCardPlays) {
    const MarkingCase& c = GetParam();
    table.DealHuman(c.hand);
    table.SetTrick(c.trick, c.trump);
    AskForCard();
    EXPECT_EQ(Darkened(), c.darkened);

    // Every darkened card refuses the touch that reaches it.
    for (const CardRef& card : testcards::Cards(c.darkened)) {
        const CardEntry entry = table.HumanCard(testcards::Code(*card));
        // Touch returns true when the hit test reaches the card, whether or not the seat accepts
        // it. Without this check a covered card would look like a refused one; the refusal itself
        // is shown by played staying empty.
        ASSERT_TRUE(table.Touch(entry)) << "the touch must reach " << testcards::Code(*card);
    }
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(player.mPlayingCards.size(), 10u);

    ASSERT_TRUE(table.Touch(table.HumanCard(c.playable)));
    EXPECT_EQ(played, (std::vector<std::string>{c.playable}));
    EXPECT_EQ(player.mPlayingCards.size(), 9u);
    // No time has passed since the touch: the turn state is cleared within the click, while only
    // the overlays need time to fade.
    EXPECT_FALSE(player._isPlayingCard);
    EXPECT_TRUE(player._nonPlayableCardIndexes.empty());

    // The overlays fade out and are switched off.
    table.driver.RunFor(0.35f);
    for (const CardEntry& e : player.mPlayingCards)
        EXPECT_FALSE(HumanTable::DarkOverlayOf(e).ActiveSelf()) << testcards::Code(*e.card);
}

// The row's name becomes the suffix of the test's name, so names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(ClubsLed, PlayerMarkingTest, ::testing::ValuesIn(kMarkingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, LeadingDarkensNothing) {
    table.DealHuman("S14 S9 H13 H8 C12 C8 D11 D9 D8 S8");
    table.SetTrick("", CardType::Club);
    AskForCard();
    EXPECT_EQ(Darkened(), "");
    ASSERT_TRUE(table.Touch(table.HumanCard("D8")));
    EXPECT_EQ(played, (std::vector<std::string>{"D8"}));
}

// One request yields one card. Both later touches reach legal cards, yet neither is played, as the
// first play has already closed the request.
TEST_F(PlayerTest, SecondTouchAfterAPlayIsIgnored) {
    table.DealHuman("S14 S9 H13 H8 C12 C8 D11 D9 D8 S8");
    table.SetTrick("", CardType::Club);
    AskForCard();
    ASSERT_TRUE(table.Touch(table.HumanCard("S14")));
    // At once, and again once the row has closed up.
    ASSERT_TRUE(table.Touch(table.HumanCard("H13")));
    table.driver.RunFor(0.5f);
    ASSERT_TRUE(table.Touch(table.HumanCard("C12")));
    EXPECT_EQ(played, (std::vector<std::string>{"S14"}));
    EXPECT_EQ(Codes(player.mPlayingCards), "S9 S8 H13 H8 C12 C8 D11 D9 D8");
}

TEST_F(PlayerTest, TouchesBeforeTheHumanIsAskedAreIgnored) {
    table.DealHuman("S14 S9 H13 H8 C12 C8 D11 D9 D8 S8");
    table.SetTrick("", CardType::Club);
    // The touches do reach the cards; they are ignored because no request is open, and they are
    // not saved up for the later one.
    for (const char* code : {"S14", "C8", "D8"}) ASSERT_TRUE(table.Touch(table.HumanCard(code)));
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(player.mPlayingCards.size(), 10u);

    // Once asked, the same card plays.
    AskForCard();
    ASSERT_TRUE(table.Touch(table.HumanCard("C8")));
    EXPECT_EQ(played, (std::vector<std::string>{"C8"}));
}

TEST_F(PlayerTest, PlayedCardGoesToTheTrickManagerBeforeItLeavesTheHand) {
    table.DealHuman("S14 S9 H13");
    table.SetTrick("", CardType::Club);
    std::size_t handSizeSeen = 0;
    // The callback sees the hand with the played card still in it, 3 cards, and the card is
    // removed only after it returns, leaving 2. Code run from the callback must not count on the
    // shorter hand.
    player.GivePlayingCard([&](CardEntry) { handSizeSeen = player.mPlayingCards.size(); });
    table.driver.RunFor(0.5f);
    ASSERT_TRUE(table.Touch(table.HumanCard("S9")));
    EXPECT_EQ(handSizeSeen, 3u);
    EXPECT_EQ(player.mPlayingCards.size(), 2u);
    EXPECT_FALSE(player.mGivePlayingCardCallback);
}

TEST_F(PlayerTest, TouchLogLinesNameTheCardAndTheState) {
    table.DealHuman("S14 S9 H13 C8");
    table.SetTrick("C10", CardType::Diamond);
    AskForCard();
    // Installed after the request, so that only the touch is captured; the whole list is compared,
    // and one extra line would fail the test. The sink is declared before the scope that points to
    // it and so outlives it.
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    ASSERT_TRUE(table.Touch(table.HumanCard("H13")));
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{
                                "__OnPlayingCardClick: Card Clicked = Heart 13",
                                "__OnPlayingCardClick: Card Clicked Index = 2",
                                "__OnPlayingCardClick: Is in non playable card indexes = True",
                                "__OnPlayingCardClick: _isPlayingCard = True",
                                "__OnPlayingCardClick: mGivePlayingCardCallback = GiveCardCallback",
                                "__OnPlayingCardClick: ",
                            }));
}

// --- The row --------------------------------------------------------------------------

TEST_F(PlayerTest, TenCardsThenNineLieCentredInARow) {
    // Replaces the fixture's wide spacing, and must come before the deal because the cards are
    // placed with it.
    player.mCardXSpacing = 50;
    player.mCardYPos = -12;
    table.DealHuman("S14 S9 H13 H8 C12 C8 D11 D9 D8 S8");
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 at =
            player.mPlayingCards[static_cast<std::size_t>(i)].view->AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, -225.0f + 50.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(at.y, -12.0f);
        // Sibling order follows the row, so each card is drawn over the one to its left. At a
        // spacing of 50 that leaves only the last card's centre free to touch.
        EXPECT_EQ(player.mPlayingCards[static_cast<std::size_t>(i)].view->SiblingIndex(), i);
    }

    table.SetTrick("", CardType::Club);
    AskForCard();
    // The last card of the row is the only one not partly covered.
    ASSERT_TRUE(table.Touch(player.mPlayingCards.back()));
    ASSERT_EQ(played, (std::vector<std::string>{"D8"}));
    // One move duration is enough for the nine remaining cards to centre again: the row starts at
    // -4 * 50 = -200 instead of -4.5 * 50 = -225.
    table.driver.RunFor(player.mCardDistributeMoveDur);
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(
            player.mPlayingCards[static_cast<std::size_t>(i)].view->AnchoredPosition().x,
            -200.0f + 50.0f * static_cast<float>(i));
}

// Needs no deal: the positions come from the count and the current spacing. Ten cards straddle the
// centre at -25 and 25, while nine put card 4 exactly on it.
TEST_F(PlayerTest, RowPositionsForOddAndEvenCounts) {
    player.mCardXSpacing = 50;
    const std::vector<engine::Vec2> ten = player.GetCardPositions(10);
    const std::vector<engine::Vec2> nine = player.GetCardPositions(9);
    ASSERT_EQ(ten.size(), 10u);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_FLOAT_EQ(ten[4].x, -25);
    EXPECT_FLOAT_EQ(ten[5].x, 25);
    EXPECT_FLOAT_EQ(nine[4].x, 0);
    EXPECT_FLOAT_EQ(nine.front().x, -200);
    EXPECT_TRUE(player.GetCardPositions(0).empty());
}

TEST_F(PlayerTest, FaceDownCardTurnsFaceUpAsItSlidesIn) {
    std::vector<CardEntry> cards = table.Entries("H14", false);
    const CardEntry card = cards.front();
    ASSERT_FALSE(HumanTable::IsFaceUp(card));
    player.SetPlayingCards(cards, nullptr);

    // Half way the back has gone and the front is not yet full: it is turning.
    table.driver.RunFor(player.mCardDistributeMoveDur / 2 + 0.01f);
    EXPECT_LT(card.view->GetChild(CardBuilder::kDefaultCardBackIndex)->LocalScale().x, 1e-3f);
    EXPECT_LT(card.view->GetChild(CardBuilder::kDefaultCardFrontIndex)->LocalScale().x, 1.0f);
    EXPECT_GT(card.view->AnchoredPosition().y, 0.0f);  // still on its way from the deck

    table.driver.RunFor(player.mCardDistributeMoveDur);
    EXPECT_TRUE(HumanTable::IsFaceUp(card));
    EXPECT_EQ(card.view->Parent(), player.mCenterTrans);
    EXPECT_FLOAT_EQ(card.view->AnchoredPosition().y, player.mCardYPos);
}

TEST_F(PlayerTest, FaceUpCardIsNotTurnedAndShowsItsLeftShadow) {
    std::vector<CardEntry> cards = table.Entries("H14", true);
    player.SetPlayingCards(cards, nullptr);
    // Checked early in the slide on purpose: a card that was being turned would not have a
    // full-width front at this moment.
    table.driver.RunFor(0.05f);
    EXPECT_TRUE(HumanTable::IsFaceUp(cards.front()));
    EXPECT_TRUE(
        cards.front().view->GetChild(CardBuilder::kDefaultCardLeftShadowIndex)->ActiveSelf());
}

TEST_F(PlayerTest, DealtCardsGetOnePlayHandlerEach) {
    table.DealHuman("S14 S9 H13");
    // A stale listener from an earlier owner of the view is replaced, not added to.
    table.HumanCard("S9").view->GetComponent<engine::Button>()->AddListener([] {});
    player.SetPlayingCards(table.Entries("C8"), nullptr);
    for (const CardEntry& e : player.mPlayingCards)
        EXPECT_EQ(e.view->GetComponent<engine::Button>()->ListenerCount(), 1u)
            << testcards::Code(*e.card);
}

// The trump is read from the shared round state on each call, so changing it there changes the
// answer without a new deal.
TEST_F(PlayerTest, HasTrumpFollowsTheControllersTrump) {
    table.DealHuman("S14 S9 H13");
    table.SetTrick("", CardType::Club);
    EXPECT_FALSE(player.DoesPlayerHaveTrumpCard());
    table.SetTrick("", CardType::Heart);
    EXPECT_TRUE(player.DoesPlayerHaveTrumpCard());
}

}  // namespace
