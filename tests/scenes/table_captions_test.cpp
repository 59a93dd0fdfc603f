// SPDX-License-Identifier: GPL-3.0-or-later
// The table explains itself through touches and pointer moves of seeded games: a
// refused touch says why in the rule's words, a computer seat's trade is named while
// its cards fly, the person's trade says what to do now and why it happens, the trump
// panel why the person chooses, and the card under the mouse rises only when a click
// would play it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/hit_test.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/player.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/autopilot.h"
#include "scenes/card_face_reading.h"
#include "scenes/hand_hover.h"
#include "scenes/keyboard_focus.h"
#include "scenes/game_scene_paths.h"
#include "tests/scenes/game_run.h"

namespace {

using engine::Element;
using game::CardTradingManager;
using game::Player;
using gamerun::GameRun;
namespace paths = gamescene::paths;

const char* kSuitWords[] = {"spades", "hearts", "clubs", "diamonds"};

struct CaptionGame : ::testing::Test {
    // With the person's seat, on the autopilot between the test's own touches.
    explicit CaptionGame(uint64_t seed = 6) : run(seed, GameSceneOptions{false}) {}
    GameRun run;
    Player* player = nullptr;
    std::unique_ptr<Autopilot> pilot;
    CardFaceReader reader;

    void SetUp() override {
        run.Load();
        player = dynamic_cast<Player*>(run.game->mPlayerAndAis[0]);
        ASSERT_NE(player, nullptr);
        pilot = std::make_unique<Autopilot>(run.driver);
        reader = CardFaceReader(CardBuilder::instance.Get());
        // The seats show their names once the scene has started; kept here, because a
        // seat that trades with the person is moved onto the panel meanwhile.
        run.driver.Step(0);
        for (int seat = 0; seat < rules::kSeatCount; ++seat) names[seat] = Text(paths::SeatNamePath(seat));
    }
    std::string names[rules::kSeatCount];
    Element& At(std::string_view path) {
        Element* e = run.engine.SceneRoot().Find(path);
        EXPECT_NE(e, nullptr) << path;
        return *e;
    }
    std::string Text(std::string_view path) { return At(path).GetComponent<engine::TextLabel>()->Text(); }
    const std::string& Name(int seat) { return names[seat]; }
    // What the refusal caption says now; empty while it is hidden.
    std::string Refusal() {
        return At(paths::kRefusalCaption).ActiveSelf() ? Text(paths::kRefusalCaptionText) : std::string();
    }
    std::vector<Element*> Row() { return reader.CardViews(&At(paths::kHumanHand)); }
    // Touches the card where a person's click reaches it (its visible part).
    bool TouchCard(Element& card) {
        engine::Vec2 point;
        if (!TouchPoint(*run.engine.SceneRoot().Parent(), card, point)) return false;
        return run.driver.TouchAt(point) == &card;
    }
    // The autopilot plays on until `done` holds (checked before each of its touches).
    bool PlayUntil(const std::function<bool()>& done, float timeLimit = 3600) {
        const double end = run.driver.Now() + timeLimit;
        while (!done()) {
            if (run.driver.Now() >= end || pilot->IsGameOver() || run.driver.Stalled()) return false;
            pilot->Step();
            run.driver.Advance();
        }
        return true;
    }
};

// Every darkened card touched on the person's turn refuses with the clause of the
// rule that darkened it, worked out here from the cards on the screen: the led suit
// when the row holds it, else the duty to trump. A touch on another seat's turn says
// to wait, and nothing of either touch changes the game.
TEST_F(CaptionGame, ARefusedPlaySaysWhichRuleRefusesIt) {
    int follow = 0, mustTrump = 0, waits = 0;
    bool triedThisTurn = false;
    while (!pilot->IsGameOver()) {
        ASSERT_LT(run.driver.Now(), 3600) << "the game did not end";
        ASSERT_FALSE(run.driver.Stalled());
        if (!player->_isPlayingCard) triedThisTurn = false;
        std::vector<Element*> row = Row();
        if (player->_isPlayingCard && !triedThisTurn && !run.hand->mCurrTrickCards.empty()) {
            Element* refused = nullptr;
            for (Element* card : row)
                if (reader.IsDarkened(*card)) refused = card;
            if (refused) {
                triedThisTurn = true;
                const CardType led = run.hand->mCurrTrickCards.front()->GetCardType();
                bool holdsLed = false;
                for (const CardRef& card : reader.ReadCards(row)) holdsLed |= card->GetCardType() == led;
                const std::string suit = kSuitWords[static_cast<int>(led)];
                const std::string want = holdsLed ? "Follow " + suit : "No " + suit + ": you must trump";
                ASSERT_TRUE(TouchCard(*refused));
                EXPECT_EQ(Refusal(), want);
                (holdsLed ? follow : mustTrump)++;
                EXPECT_TRUE(player->_isPlayingCard) << "the refused card was played";
                EXPECT_EQ(Row().size(), row.size());
            }
        }
        // Another seat's turn in a trick: the person must wait.
        if (waits < 3 && !player->_isPlayingCard && !row.empty() && run.hand->mCurrTrickCards.size() == 1 &&
            run.hand->_trickPlayerSequence.size() == 3 && run.hand->_trickPlayerSequence[1] != 0 &&
            !At(paths::kScoreCard).ActiveSelf()) {
            ASSERT_TRUE(TouchCard(*row.front()));
            EXPECT_EQ(Refusal(), "Wait for your turn");
            EXPECT_EQ(Row().size(), row.size());
            ++waits;
        }
        pilot->Step();
        run.driver.Advance();
    }
    EXPECT_GT(follow, 0);
    EXPECT_GT(mustTrump, 0);
    EXPECT_GT(waits, 0);
    // The autopilot played all its cards all the same: the refusals held nothing up.
    EXPECT_EQ(pilot->GetCounters().plays, 60);
}

// The trump panel says why the person chooses and from what; confirming before a suit
// is selected says to choose one, and the panel stays.
TEST_F(CaptionGame, TheTrumpPanelSaysWhyYouChooseAndAConfirmWithoutASuitIsRefused) {
    // Round 1: the dealer is seat 2, so the person must take 5 and sets trump.
    ASSERT_TRUE(run.driver.RunUntil([&] { return At(paths::kTrumpPanel).ActiveSelf() &&
                                                  At(paths::kTrumpPanel).GetComponent<engine::FadeGroup>()->alpha >= 0.99f; },
                                    30));
    run.driver.Step(0);
    EXPECT_EQ(Text(paths::kTrumpReason), "You must take 5 tricks this round: choose trump from your first five cards");
    ASSERT_TRUE(run.driver.Touch(paths::kTrumpConfirmButton));
    EXPECT_EQ(Refusal(), "Choose a suit first");
    EXPECT_TRUE(player->mSetTrumpCallback);
    // A card of the five touched meanwhile (the row lies over the panel's overlay): trump
    // comes first.
    ASSERT_FALSE(Row().empty());
    ASSERT_TRUE(TouchCard(*Row().front()));
    EXPECT_EQ(Refusal(), "Choose trump first");
    // The caption goes by itself.
    run.driver.RunFor(2.5f);
    EXPECT_EQ(Refusal(), "");
}

// A computer seat's trade is named on the table while its cards fly: who takes how
// many cards from whom, as the settlement decided it (its log lines), with "you" for
// the person. Between trades and once play begins the caption is gone.
TEST_F(CaptionGame, AComputerSeatsTradeIsNamedWhileItsCardsFly) {
    gamerun::ProbeSink sink;
    struct Trade {
        int taker, giver, count;
    };
    std::deque<Trade> planned;
    std::optional<Trade> running;
    int checkedFromYou = 0, checkedBetweenComputers = 0, checkedYours = 0;
    sink.probe = [&](std::string_view line) {
        constexpr std::string_view kPlan = "__TradeCardsIfNeeded: Trade #";
        if (line.starts_with(kPlan)) {
            Trade t{};
            const std::string s(line);
            t.taker = std::stoi(s.substr(s.find("Player trading cards = ") + 23));
            t.giver = std::stoi(s.substr(s.find("Player giving cards = ") + 22));
            t.count = std::stoi(s.substr(s.find("Cards being traded = ") + 21));
            planned.push_back(t);
        } else if (line.starts_with("__DoTrade: Player ")) {
            ASSERT_FALSE(planned.empty());
            running = planned.front();
            planned.pop_front();
        } else if (line.ends_with("__TradeCards: Take Card") && running) {
            // A computer seat's card is on its way.
            Element& caption = At(paths::kTradeCaption);
            ASSERT_TRUE(caption.ActiveSelf()) << line;
            const std::string cards = std::to_string(running->count) + (running->count == 1 ? " card" : " cards");
            const std::string from = running->giver == 0 ? "you" : Name(running->giver);
            EXPECT_EQ(Text(paths::kTradeCaptionText), Name(running->taker) + " takes " + cards + " from " + from);
            (running->giver == 0 ? checkedFromYou : checkedBetweenComputers)++;
        } else if (line.starts_with("__SetCardFromPlayer")) {
            EXPECT_FALSE(At(paths::kTradeCaption).ActiveSelf()) << "the caption stays into the play";
        }
    };
    engine::ScopedLogSink scoped(&sink);
    while (!pilot->IsGameOver()) {
        ASSERT_LT(run.driver.Now(), 3600);
        ASSERT_FALSE(run.driver.Stalled());
        // The person's own trade speaks on its panel, not on the table.
        if (player->_isTradingCards) {
            EXPECT_FALSE(At(paths::kTradeCaption).ActiveSelf());
            ++checkedYours;
        }
        pilot->Step();
        run.driver.Advance();
    }
    EXPECT_GT(checkedFromYou, 0);
    EXPECT_GT(checkedBetweenComputers, 0);
    EXPECT_GT(checkedYours, 0);
}

// The person's trade: the panel says why it happens and what to do now, and every
// out-of-turn touch says why it does nothing: own card before a take, the other
// seat's card before a give, the card just taken, the card just given.
TEST_F(CaptionGame, YourTradeSaysWhyAndWhatNowAndRefusesOutOfTurnTouches) {
    Element& panel = At(paths::kTradingPanel);
    ASSERT_TRUE(PlayUntil([&] { return panel.ActiveSelf() && panel.GetComponent<engine::FadeGroup>()->alpha >= 0.999f; }))
        << "no trade for the person with this seed";
    const auto& trade = run.FindComponent<CardTradingManager>(paths::kManagers)->CurrentTrade();
    ASSERT_TRUE(trade && trade->takingSeat == 0);
    const int other = trade->givingSeat;
    const std::string name = Name(other);
    // Why: the last round's tricks against the targets, as the score card shows them.
    const rules::RoundState& round = *player->mRound;
    const int above = round.lastRoundWon[0] - round.lastRoundTargets[0];
    const int short_ = round.lastRoundTargets[static_cast<std::size_t>(other)] - round.lastRoundWon[static_cast<std::size_t>(other)];
    ASSERT_GT(above, 0);
    ASSERT_EQ(short_, trade->cardCount) << "a trade takes as many cards as the giver fell short";
    const auto plural = [](int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
    const std::string tricks = std::to_string(above) + (above == 1 ? " more trick" : " more tricks");
    EXPECT_EQ(Text(paths::kTradingReason), "You took " + tricks + " than your target: take " + plural(short_, "card") +
                                               " from " + name + ", who fell " + std::to_string(short_) + " short");
    const std::string take = "Take one of " + name + "'s cards";
    const std::string give = "Now give one of your cards back to " + name;
    EXPECT_EQ(Text(paths::kTradingHint), take);

    const std::vector<CardEntry> theirs = run.game->mPlayerAndAis[static_cast<std::size_t>(other)]->mPlayingCards;
    const std::vector<CardEntry> ours = player->mPlayingCards;
    // Own card first: refused, nothing moves.
    ASSERT_TRUE(TouchCard(*ours.back().view));
    EXPECT_EQ(Refusal(), take);
    EXPECT_EQ(player->mPlayingCards.size(), 10u);
    // Take one.
    ASSERT_TRUE(TouchCard(*theirs.front().view));
    run.driver.RunFor(0.5f);
    EXPECT_EQ(player->mPlayingCards.size(), 11u);
    EXPECT_EQ(Text(paths::kTradingHint), give);
    // The card just taken cannot go back, nor can another of theirs be taken now.
    ASSERT_TRUE(TouchCard(*theirs.front().view));
    EXPECT_EQ(Refusal(), "A card you took in this trade cannot go back");
    ASSERT_TRUE(TouchCard(*theirs.back().view));
    EXPECT_EQ(Refusal(), give);
    EXPECT_EQ(player->mPlayingCards.size(), 11u);
    // Give one of the cards held when the trade began.
    ASSERT_TRUE(TouchCard(*ours.back().view));
    run.driver.RunFor(0.5f);
    // The seed's trade is of two cards: the next take is up, and the card just given
    // (face down where the taken one lay) stays given.
    ASSERT_GT(trade->cardCount, 1);
    EXPECT_EQ(Text(paths::kTradingHint), take);
    ASSERT_TRUE(TouchCard(*ours.back().view));
    EXPECT_EQ(Refusal(), "A card you gave in this trade cannot come back");
    EXPECT_EQ(player->mPlayingCards.size(), 10u);
}

// The card under the pointer rises while a click on it would play it: not a darkened
// card, not on another seat's turn. Its layers rise; the card itself (the row's
// layout), the place a touch reaches and the keys' targets stay where they were.
TEST_F(CaptionGame, TheCardUnderThePointerRisesOnlyWhileAClickWouldPlayIt) {
    ASSERT_TRUE(PlayUntil([&] {
        if (!player->_isPlayingCard) return false;
        int darkened = 0;
        for (Element* card : Row()) darkened += reader.IsDarkened(*card);
        return darkened > 0 && darkened < static_cast<int>(Row().size());
    }));
    run.driver.RunFor(0.5f);  // the row settles; nothing moves on before the person plays
    auto* hover = run.FindComponent<HandHover>(paths::kHandHover);
    auto* keys = run.FindComponent<KeyboardFocus>("KeyFocus");
    ASSERT_TRUE(hover && keys);
    Element& canvas = *run.engine.SceneRoot().Parent();
    Element* playable = nullptr;
    Element* refused = nullptr;
    for (Element* card : Row()) (reader.IsDarkened(*card) ? refused : playable) = card;
    ASSERT_TRUE(playable && refused);
    engine::Vec2 onPlayable, onRefused;
    ASSERT_TRUE(TouchPoint(canvas, *playable, onPlayable));
    ASSERT_TRUE(TouchPoint(canvas, *refused, onRefused));
    const engine::Vec2 cardAt = playable->AnchoredPosition();
    const engine::Vec2 faceAt = playable->Find("Front")->AnchoredPosition();
    std::vector<Element*> targetsBefore;
    for (const auto& t : keys->Targets()) targetsBefore.push_back(t.element);

    EXPECT_TRUE(player->MayAcceptTouches());
    run.driver.MovePointer(onPlayable);
    EXPECT_EQ(hover->Raised(), playable);
    EXPECT_FLOAT_EQ(playable->Find("Front")->AnchoredPosition().y, faceAt.y + HandHover::kRise);
    EXPECT_EQ(playable->AnchoredPosition(), cardAt);
    EXPECT_EQ(engine::TouchReceiver(engine::HitTest(canvas, onPlayable)), playable);
    std::vector<Element*> targetsRaised;
    for (const auto& t : keys->Targets()) targetsRaised.push_back(t.element);
    EXPECT_EQ(targetsRaised, targetsBefore);

    // Onto a darkened card: nothing rises, the first card is back exactly.
    run.driver.MovePointer(onRefused);
    EXPECT_EQ(hover->Raised(), nullptr);
    EXPECT_EQ(playable->Find("Front")->AnchoredPosition(), faceAt);
    // Elsewhere on the table, away from the row: nothing.
    run.driver.MovePointer(onPlayable);
    run.driver.MovePointer({0, 0});  // the middle of the table
    EXPECT_EQ(hover->Raised(), nullptr);
    EXPECT_EQ(playable->Find("Front")->AnchoredPosition(), faceAt);
    // Off the window: nothing.
    run.driver.MovePointer(onPlayable);
    run.driver.MovePointerAway();
    EXPECT_EQ(hover->Raised(), nullptr);
    EXPECT_EQ(playable->Find("Front")->AnchoredPosition(), faceAt);

    // Risen, then clicked: it is played and comes down on its way to the table.
    run.driver.MovePointer(onPlayable);
    ASSERT_EQ(run.driver.TouchAt(onPlayable), playable);
    EXPECT_FALSE(player->_isPlayingCard);
    run.driver.Step(0);
    EXPECT_NE(hover->Raised(), playable);
    EXPECT_EQ(playable->Find("Front")->AnchoredPosition(), faceAt);
    // Another seat's turn now: the card under the pointer stays down, and no card of
    // the row would take a touch, as the seat says before it is asked about each.
    EXPECT_FALSE(player->MayAcceptTouches());
    for (Element* card : Row()) {
        EXPECT_FALSE(player->AnswerToTouch(*card).accepted) << card->Name();
        engine::Vec2 p;
        if (!TouchPoint(canvas, *card, p)) continue;
        run.driver.MovePointer(p);
        EXPECT_EQ(hover->Raised(), nullptr) << card->Name();
    }
}

}  // namespace
