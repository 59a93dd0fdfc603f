// SPDX-License-Identifier: GPL-3.0-or-later
// The last trick, looked at again: after every trick of a seeded game the view holds
// the three cards the trick manager judged, each with the seat that played it, and
// the L key shows them by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/autopilot.h"
#include "scenes/last_trick_view.h"
#include "gameplay/rules/trick_rules.h"
#include "scenes/trick_marks.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

namespace {

using gamerun::GameRun;

struct Judged {
    std::vector<std::pair<int, std::string>> plays;  // seat, card
};

// While a trick is played the card winning it so far carries the star, and the seat
// that led carries "LEADS": when the trick manager judges the trick, the star is on
// the card it judged the winner, and the leader mark on the seat that played first.
TEST(TrickMarks, TheStarIsOnTheCardTheTrickManagerJudgesTheWinner) {
    // With the person's seat (on the autopilot): its cards lie face up on the table.
    GameRun run(4, GameSceneOptions{false});
    gamerun::ProbeSink sink;
    TrickMarks* marks = nullptr;
    int judgedTricks = 0;
    sink.probe = [&](std::string_view line) {
        constexpr std::string_view kJudged = "__SetTrickSequence: _prevTrickWinner = ";
        if (!line.starts_with(kJudged) || !marks || run.hand->mCurrTrickCards.size() != 3) return;
        const int winner = std::stoi(std::string(line.substr(kJudged.size())));
        const auto& sequence = run.hand->_trickPlayerSequence;
        for (size_t i = 0; i < sequence.size(); ++i)
            if (sequence[i] == winner) {
                EXPECT_EQ(marks->MarkedCard(), run.hand->mCurrTrickCardTransforms[i]);
            }
        EXPECT_EQ(marks->MarkedLeader(), sequence.front());
        // The winner is named, with the reason.
        engine::Element* verdict = run.engine.SceneRoot().Find(game_paths::kTrickVerdict);
        const std::string name =
            testfind::ComponentAt<engine::TextLabel>(run.engine.SceneRoot(), game_paths::SeatNamePath(winner)).Text();
        EXPECT_TRUE(verdict && verdict->ActiveSelf());

        if (verdict) {
            EXPECT_TRUE(verdict->GetComponent<engine::TextLabel>()->Text().starts_with(name + " win")) << name;
        }
        ++judgedTricks;
    };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    marks = run.FindComponent<TrickMarks>(game_paths::kTrickMarks);
    ASSERT_NE(marks, nullptr);
    Autopilot pilot(run.driver);
    ASSERT_TRUE(pilot.PlayToGameOver());
    EXPECT_EQ(judgedTricks, 60);
    // The two sevens above every card carry their mark on the face, no other card does.
    int marked = 0;
    std::vector<engine::Element*> stack{&run.engine.SceneRoot()};
    while (!stack.empty()) {
        engine::Element* e = stack.back();
        stack.pop_back();
        if (e->Name() == "HighCardMark") {
            ++marked;
            const std::string card = e->Parent()->Parent()->Name();
            EXPECT_TRUE(card == "Heart 7" || card == "Spade 7") << card;
        }
        for (int i = 0; i < e->ChildCount(); ++i) stack.push_back(e->GetChild(i));
    }
    EXPECT_EQ(marked, 2);
}

TEST(TrickMarks, TheVerdictSaysWhyTheCardWins) {
    const CardType hearts = CardType::Heart, spades = CardType::Spade, clubs = CardType::Club;
    struct Case {
        std::vector<CardRef> trick;
        CardType trump;
        std::string why;
    } cases[] = {
        {{MakeCard(clubs, 14), MakeCard(hearts, 16), MakeCard(spades, 15)}, clubs, "the 7 of hearts is the highest card"},
        {{MakeCard(clubs, 14), MakeCard(spades, 15), MakeCard(clubs, 8)}, clubs,
         "the 7 of spades beats every card but the 7 of hearts"},
        {{MakeCard(hearts, 14), MakeCard(clubs, 8), MakeCard(hearts, 9)}, clubs, "the 8 of clubs is a trump"},
        {{MakeCard(hearts, 9), MakeCard(hearts, 13), MakeCard(spades, 14)}, clubs, "the king of hearts is the highest heart"},
    };
    for (const Case& c : cases) {
        const int winner = rules::GetWinnerIndex(c.trick, c.trump);
        EXPECT_EQ(WhyItWins(c.trick, winner, c.trump), c.why);
    }
}

TEST(LastTrick, AfterEachTrickTheViewHoldsItsThreeCardsAndSeats) {
    GameRun run(9);
    gamerun::ProbeSink sink;
    std::vector<int> seats;
    std::vector<Judged> judged;
    sink.probe = [&](std::string_view line) {
        constexpr std::string_view kPlayed = "__SetCardFromPlayer: playerIndex = ";
        if (line.starts_with(kPlayed)) seats.push_back(std::stoi(std::string(line.substr(kPlayed.size()))));
        // The trick is judged: its three cards lie on the table in the order played.
        if (line.starts_with("__SetTrickSequence: _prevTrickWinner = ") && run.hand &&
            run.hand->mCurrTrickCards.size() == 3 && seats.size() >= 3) {
            Judged j;
            for (size_t i = 0; i < 3; ++i)
                j.plays.emplace_back(seats[seats.size() - 3 + i], run.hand->mCurrTrickCards[i]->ToString());
            judged.push_back(j);
        }
    };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    auto* view = run.FindComponent<LastTrickView>("LastTrick");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->HasTrick());

    size_t checked = 0;
    ASSERT_TRUE(run.PlayUntil([&] {
        // From the moment a judged trick leaves the table (or ends the game) until the
        // next is judged, the view shows it: through the next trick's first cards, and
        // across the deal, the trump choice and the trades into the next round.
        if (!judged.empty() && (run.hand->mCurrTrickCards.size() < 3 || run.GameOverShown())) {
            EXPECT_TRUE(view->HasTrick());
            const Judged& want = judged.back();
            for (size_t i = 0; i < 3; ++i) {
                const LastTrickView::Play& got = view->LastTrick()[i];
                EXPECT_EQ(got.seat, want.plays[i].first) << "trick " << judged.size() << " card " << i;
                EXPECT_EQ(MakeCard(got.suit, got.value)->ToString(), want.plays[i].second) << "trick " << judged.size();
            }
            checked = judged.size();
        }
        return run.GameOverShown();
    }));
    EXPECT_EQ(checked, 60u);

    // A quick press of L shows the last trick with the seats' names and leaves it
    // open; the next press puts it away.
    run.driver.PressKey(engine::Key::L);
    run.driver.ReleaseKey(engine::Key::L);
    run.driver.RunFor(0.5f);
    engine::Element* panel = run.engine.SceneRoot().Find(game_paths::kLastTrickPanel);
    ASSERT_TRUE(panel && panel->ActiveSelf());
    const std::string name =
        testfind::ComponentAt<engine::TextLabel>(run.engine.SceneRoot(), game_paths::SeatNamePath(view->LastTrick()[0].seat)).Text();
    EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(*panel, "Slot0/Who").Text(), name);
    run.driver.PressKey(engine::Key::L);
    run.driver.ReleaseKey(engine::Key::L);
    run.driver.RunFor(0.5f);
    EXPECT_FALSE(panel->ActiveSelf());
}

// Held, the button or the key shows the last trick while it is held and puts it away
// when let go; a quick click leaves it open as a toggle; resting the pointer on the
// avatar that took the trick shows it while the pointer stays there.
struct HeldView : ::testing::Test {
    GameRun run{9};
    LastTrickView* view = nullptr;
    engine::Element* panel = nullptr;
    void SetUp() override {
        run.Load();
        view = run.FindComponent<LastTrickView>("LastTrick");
        panel = run.engine.SceneRoot().Find(game_paths::kLastTrickPanel);
        ASSERT_TRUE(view && panel);
        // The second trick is being played: the first lies on its winner's pile.
        ASSERT_TRUE(run.PlayUntil([&] { return view->HasTrick() && run.hand->mCurrTrickCards.size() == 1; }));
    }
    bool Shown() {
        run.driver.RunFor(0.3f);  // the panel's slide
        return panel->ActiveSelf() && view->IsOpen();
    }
};

TEST_F(HeldView, TheButtonShowsTheTrickWhileHeldAndAQuickClickLeavesItOpen) {
    ASSERT_FALSE(view->IsOpen());
    engine::Element* button = run.engine.SceneRoot().Find(game_paths::kLastTrickButton);
    const engine::Vec2 at = button->WorldCenter();
    run.engine.SetPointer({true, at, true});
    run.driver.Step(0);
    EXPECT_TRUE(Shown());
    run.driver.RunFor(1);
    EXPECT_TRUE(view->IsOpen());
    // Let go over the button: the click that makes ends the look.
    run.engine.SetPointer({true, at, false});
    EXPECT_EQ(run.driver.TouchAt(at), button);
    run.driver.Step(0);
    EXPECT_FALSE(Shown());
    // Let go somewhere else: no click, and the look ends too.
    run.engine.SetPointer({true, at, true});
    run.driver.Step(0);
    run.driver.RunFor(1);
    run.engine.SetPointer({true, {at.x, at.y - 400}, false});
    run.driver.Step(0);
    EXPECT_FALSE(Shown());
    // A quick click: open until the next one.
    ASSERT_TRUE(run.driver.Hold(game_paths::kLastTrickButton, 0.1f));
    EXPECT_TRUE(Shown());
    run.driver.RunFor(2);
    EXPECT_TRUE(view->IsOpen());
    ASSERT_TRUE(run.driver.Hold(game_paths::kLastTrickButton, 0.1f));
    EXPECT_FALSE(Shown());
    // A click the window delivers whole (press and release before a frame) toggles too.
    ASSERT_TRUE(run.driver.Touch(game_paths::kLastTrickButton));
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(run.driver.Touch(game_paths::kLastTrickButton));
    EXPECT_FALSE(Shown());
}

TEST_F(HeldView, TheLKeyShowsTheTrickWhileHeld) {
    run.driver.PressKey(engine::Key::L);
    EXPECT_TRUE(Shown());
    run.driver.RunFor(1);
    EXPECT_TRUE(view->IsOpen());
    run.driver.ReleaseKey(engine::Key::L);
    EXPECT_FALSE(Shown());
}

TEST_F(HeldView, RestingOnTheWinnersPileShowsTheTrickUntilThePointerMovesOn) {
    const int winner = view->Winner();
    ASSERT_GE(winner, 0);
    // Another seat's avatar shows nothing.
    ASSERT_TRUE(run.driver.HoverOver(game_paths::SeatAvatarPath((winner + 1) % rules::kSeatCount)));
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(run.driver.HoverOver(game_paths::SeatAvatarPath(winner)));
    EXPECT_TRUE(Shown());
    const std::string name = run.engine.SceneRoot()
                                 .Find("Seat" + std::to_string(view->LastTrick()[0].seat) + "/Profile/Name")
                                 ->GetComponent<engine::TextLabel>()
                                 ->Text();
    EXPECT_EQ(panel->Find("Slot0/Who")->GetComponent<engine::TextLabel>()->Text(), name);
    run.driver.PointerAway();
    EXPECT_FALSE(Shown());
    // Under the back panel's dark cover the pile is out of reach.
    run.driver.PressBack();
    run.driver.RunFor(0.5f);
    ASSERT_TRUE(run.driver.HoverOver(game_paths::SeatAvatarPath(view->Winner())));
    EXPECT_FALSE(Shown());
}

}  // namespace
