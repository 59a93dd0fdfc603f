// SPDX-License-Identifier: GPL-3.0-or-later
// Each check of the table fires on a hand-built broken case, with the message that
// names the mistake, at the entry point where the bad index or card comes in; the
// caller then does nothing it cannot do (no card is given from outside the hand, no
// seat outside the table is asked).
#include "gameplay/rules/table_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/check.h"
#include "gameplay/ai.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/player.h"
#include "tests/gameplay/seat_test_support.h"

using game::AI;
using game::CardTradingManager;
using game::GameManager;
using game::HandManager;
using game::Player;
using game::PlayerAndAI;

namespace {

using Messages = std::vector<std::string>;

// Collects the messages of failed checks while it is in scope, so a test can run on past a failure
// and compare the whole list. The handler captures this, so the object must stay where it was
// created. The list is declared before the scope so that it exists before the handler is installed
// and outlives it.
struct RecordedChecks {
    Messages messages;
    engine::ScopedCheckFailureHandler scope{
        [this](std::string_view message) { messages.emplace_back(message); }};
};

TEST(TableChecks, IndexesInsideAndOutside) {
    struct Case {
        const char* name;
        // Chooses which of the two checks the index goes to: true for the seat check, false for
        // the card check.
        bool seatCheck;
        int index;
        bool holds;
        const char* message;
    };
    const Case cases[] = {
        {"first seat", true, 0, true, ""},
        {"last seat", true, 2, true, ""},
        {"past the last seat", true, 3, false, "__DoTrade: seat index 3 is outside the table of 3 seats"},
        {"a negative seat", true, -1, false, "__DoTrade: seat index -1 is outside the table of 3 seats"},
        {"last card", false, 9, true, ""},
        {"past the last card", false, 10, false, "__SendPlayingCard 2: no card at index 10 in a hand of 10"},
        {"a negative card", false, -1, false, "__SendPlayingCard 2: no card at index -1 in a hand of 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case keeps one case's message out of the next comparison.
        RecordedChecks checks;
        // Valid seats are 0 to 2 for a table of 3, and valid cards 0 to 9 for a hand of 10, so 3
        // and 10 are the first that fail. The 2 passed to CheckCardIndex is the seat number
        // printed in the message, not a limit.
        const bool held = c.seatCheck ? rules::CheckSeatIndex(c.index, 3, "__DoTrade")
                                      : rules::CheckCardIndex(c.index, 10, 2, "__SendPlayingCard");
        EXPECT_EQ(held, c.holds);
        EXPECT_EQ(checks.messages, c.holds ? Messages{} : Messages{c.message});
    }
}

TEST(TableChecks, ArrivingCards) {
    seattest::BareTable table;
    const std::vector<CardEntry> hand = table.Entries("S14 S9 H10 C11");
    // Same suit and value as hand[1], but with a view of its own. It must be refused although S9
    // could follow the led S13, so matching by suit and value is not enough.
    const std::vector<CardEntry> elsewhere = table.Entries("S9");
    struct Case {
        const char* name;
        CardEntry card;
        const char* trick;
        const char* message;  // empty: the card may be played
    };
    // The hand holds two spades, a heart and a club. On a led S13 the spade passes and H10 is
    // refused; on D12 the hand has no diamond, so C11 may be played; on an empty trick H10 may
    // lead.
    const Case cases[] = {
        {"following the led suit", hand[1], "S13", ""},
        {"leading any card", hand[2], "", ""},
        {"void in the led suit: a trump", hand[3], "D12", ""},
        {"another suit while holding the led one", hand[2], "S13",
         "__SetCardFromPlayer: seat 1 gave Heart 10, which it may not play on this trick"},
        {"a look-alike that is not the hand's own card", elsewhere[0], "S13",
         "__SetCardFromPlayer: seat 1 gave Spade 9, which is not in its hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedChecks checks;
        const auto trick = testcards::Cards(c.trick);
        const bool held = rules::CheckPlayable(hand, c.card, trick, CardType::Club, 1);
        EXPECT_EQ(held, std::string(c.message).empty());
        EXPECT_EQ(checks.messages, held ? Messages{} : Messages{c.message});
    }
}

TEST(TableChecks, ACardIndexOutsideTheHandGivesNothing) {
    seattest::BareTable table;
    auto& seat = table.root.CreateChild("Seat1").AddComponent<PlayerAndAI>();
    seat.mPlayerIndex = 1;
    seat.SetPlayingCards(table.Entries("S9 H10 C11"), nullptr);
    int given = 0;
    // A request is left open, so that a card given by mistake would be counted.
    seat.GivePlayingCard([&](CardEntry) { ++given; });
    RecordedChecks checks;
    // Index 3 is one past the last of three cards. The check reports it, the callback is not run
    // and the hand keeps its order.
    seat.SendPlayingCard(3);
    EXPECT_EQ(checks.messages, Messages{"__SendPlayingCard 1: no card at index 3 in a hand of 3"});
    EXPECT_EQ(given, 0);
    EXPECT_EQ(seattest::Codes(seat.mPlayingCards), "S9 H10 C11");
}

// A controller, a hand and three bare seats, wired as the scene wires them.
struct WiredTable {
    seattest::BareTable table;
    engine::Element& managers = table.root.CreateChild("Managers");
    GameManager& game = managers.AddComponent<GameManager>();
    HandManager& hand = managers.AddComponent<HandManager>();
    CardTradingManager& trading = managers.AddComponent<CardTradingManager>();
    std::vector<PlayerAndAI*> seats;

    // Adds a seat at the next free index. The index is read from the list size before the push, so
    // it equals the seat's position in all four lists, and the order of AddSeat calls decides the
    // seat numbers. The managers look seats up by position, so a seat left out of one list would
    // shift the rest.
    template <typename Seat>
    Seat& AddSeat() {
        auto& seat = table.root.CreateChild("Seat").AddComponent<Seat>();
        seat.mPlayerIndex = static_cast<int>(seats.size());
        seat.mGameManager = &game;
        seats.push_back(&seat);
        game.mPlayerAndAis.push_back(&seat);
        hand.mPlayerAndAis.push_back(&seat);
        trading.mPlayerAndAis.push_back(&seat);
        return seat;
    }
    // Three seats that keep every request and answer none.
    void AddBareSeats() {
        for (int i = 0; i < 3; ++i) AddSeat<PlayerAndAI>();
    }
};

TEST(TableChecks, ASeatIndexOutsideTheTableIsNeverAsked) {
    WiredTable t;
    AI& ai = t.AddSeat<AI>();
    Player& human = t.AddSeat<Player>();
    t.AddSeat<PlayerAndAI>();
    RecordedChecks checks;

    // Position 0 of the sequence names seat 4, so the first seat to be asked is already outside
    // the table.
    t.hand._trickPlayerSequence = {4, 0, 1};
    t.hand._currTrickSeqPlayerIndex = 0;
    t.hand.GetCardFromCurrentPlayer();
    ai.TradeCards(3, 2, [] {});
    human.TradeCards(-2, 1, [] {});
    // Three entry points, each given one bad seat, report in call order. The AI was added first,
    // which is why its message carries 0.
    EXPECT_EQ(checks.messages,
              (Messages{"__GetCardFromCurrentPlayer: seat index 4 is outside the table of 3 seats",
                        "__AI 0 __TradeCards: seat index 3 is outside the table of 3 seats",
                        "__TradeCards: seat index -2 is outside the table of 3 seats"}));
    // Neither seat may be left waiting: the AI has no open request and the human is not in trading
    // mode.
    EXPECT_FALSE(ai.mGivePlayingCardCallback);
    EXPECT_FALSE(human._isTradingCards);
}

TEST(TableChecks, ATradeWithASeatOutsideTheTableIsLeftOut) {
    WiredTable t;
    t.AddBareSeats();
    RecordedChecks checks;
    bool done = false;
    // Set by hand because the test enters at DoTrade.
    t.trading._callback = [&] { done = true; };
    // Seat 1 is to trade two cards with seat 5, which does not exist.
    t.trading._playerCardTradesData = {{1, 5, 2}};
    t.trading.DoTrade();
    EXPECT_EQ(checks.messages,
              Messages{"__DoTrade: seat index 5 is outside the table of 3 seats"});
    // The settlement still ends, so the round goes on.
    EXPECT_TRUE(done);
}

TEST(TableChecks, ATrickAlreadyFullAsksNobody) {
    WiredTable t;
    t.AddBareSeats();
    RecordedChecks checks;
    t.hand._trickPlayerSequence = {0, 1, 2};
    // One past the end of a sequence of three, the state after each seat has played.
    t.hand._currTrickSeqPlayerIndex = 3;
    t.hand.GetCardFromCurrentPlayer();
    EXPECT_EQ(checks.messages,
              Messages{"__GetCardFromCurrentPlayer: every seat has played to this trick"});
    // A bare seat keeps a request in its callback without answering, so an empty callback proves
    // that it was not asked.
    for (const PlayerAndAI* seat : t.seats) EXPECT_FALSE(seat->mGivePlayingCardCallback);
}

}  // namespace
