// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of "GameScene" played by the autopilot through touches: the trump
// panel, a trick in play with the human's ten cards, a trade, the back panel and
// the score card, and the lobby's level-up panel after the game. Each checks what a
// player must be able to see on one landscape screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>

#include "common/game_settings.h"
#include "gameplay/hand_manager.h"
#include "gameplay/rules/trick_rules.h"
#include "scenes/last_trick_view.h"

#include <functional>
#include <string>
#include <vector>

#include "gameplay/round_review_panel.h"
#include "common/xp_system.h"
#include "engine/sdl/pixel_image.h"
#include "gameplay/game_manager.h"
#include "gameplay/player.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/autopilot.h"
#include "scenes/card_face_reading.h"
#include "scenes/keyboard_focus.h"
#include "scenes/game_scene.h"
#include "scenes/lobby_scene.h"
#include "tests/sdl/screens_fixture.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;
namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;

using game::GameManager;
using game::HandManager;
using game::Player;
using game::PlayerAndAI;
using game::RoundReviewPanel;

namespace {

using engine::Element;
using engine::sdl::PixelImage;
using screens::Box;
using screens::IsShown;
using screens::WorldBox;
using Paths = std::vector<std::string>;

bool IsCardView(const Element& e) {
    return e.Find("Front") && e.Find("Back") && e.Find(shared_paths::kDarkOverlay);
}

class GameScreens : public screens::ScreensTest {
  protected:
    void OpenGame(uint64_t seed = 3) {
        Open(seed);
        Load(kGameSceneName);
        pilot_ = std::make_unique<Autopilot>(Driver());
        human_ = At(game_paths::SeatPath(0)).GetComponent<Player>();
        ASSERT_NE(human_, nullptr);
    }
    void TearDown() override {
        pilot_.reset();
        ScreensTest::TearDown();
    }

    // The autopilot plays until `done` holds (checked before each of its touches).
    bool PlayUntil(const std::function<bool()>& done, float timeLimit = 3600) {
        const double end = Driver().Now() + timeLimit;
        while (!done()) {
            if (Driver().Now() >= end || pilot_->IsGameOver()) return false;
            pilot_->Step();
            Driver().Advance();
        }
        return true;
    }

    // Plays on until the trading panel stands fully opened for the human, and a little
    // longer, so that what it shows has settled.
    void PlayUntilTheHumansTradeIsOpen() {
        Element& panel = At(game_paths::kTradingPanel);
        ASSERT_TRUE(PlayUntil([&] {
            return panel.ActiveSelf() && panel.GetComponent<engine::FadeGroup>()->alpha >= 0.999f;
        })) << "no trade for the human with this seed";
        Driver().RunFor(0.5f);
    }

    std::vector<Element*> CardsUnder(std::string_view path) {
        std::vector<Element*> cards;
        Element& holder = At(path);
        for (int i = 0; i < holder.ChildCount(); ++i)
            if (Element* c = holder.GetChild(i); IsCardView(*c) && IsShown(*c)) cards.push_back(c);
        return cards;
    }
    std::vector<Element*> HumanRow() { return CardsUnder(game_paths::kHumanHand); }

    // Everything a seat shows about itself.
    std::vector<const Element*> SeatMarks(int seat) {
        const std::string s = game_paths::SeatPath(seat);
        return {&At(s + "/Profile/Avatar"), &At(s + "/Profile/Name"), &At(s + "/Score")};
    }

    // A fully drawn panel: it hides what lies behind it (the picture differs from the
    // same moment drawn without it), stays on the screen and keeps its texts inside
    // their boxes.
    void ExpectPanelDrawn(const PixelImage& shot, std::string_view path, double minHidden = 0.9) {
        Element& panel = At(path);
        const Box box = WorldBox(panel);
        EXPECT_TRUE(screens::kCanvasBox.Contains(box)) << path << " at " << box;
        // Inside the rounded corners of the picture.
        EXPECT_GT(ChangedShare(CaptureWithout(panel), shot, box.Grown(-30)), minHidden) << path << " lets the table show";
        EXPECT_EQ(OverflowingTexts(panel), Paths{});
        EXPECT_EQ(OffCanvas(Root()), Paths{});
    }

    // The interstitial of the game's end covers the score card until it is closed.
    void CloseInterstitial() {
        Driver().RunFor(1);
        if (Element* close = Eng().PersistentRoot().Find("HouseAds/Interstitial/CloseButton")) {
            ASSERT_TRUE(Driver().TouchElement(*close));
            Driver().RunFor(0.5f);
        }
    }

    std::unique_ptr<Autopilot> pilot_;
    Player* human_ = nullptr;
};

// The widest name the field takes fits the seat's label and the score card's column.
TEST_F(GameScreens, ALongNameFitsTheTableAndTheScoreCard) {
    Open(3);
    Eng().Prefs().SetString("ClientName", "WWWWWWWWWWWWWWWW");
    Load(kGameSceneName);
    Driver().RunFor(1);
    EXPECT_EQ(OverflowingTexts(At(game_paths::SeatProfilePath(0))), Paths{});
    ASSERT_TRUE(Driver().Touch(game_paths::kScoreButton));
    ASSERT_TRUE(RunUntilOpen(game_paths::kScoreCard));
    Shot("game_long_name_score_card");
    EXPECT_EQ(At(scenepaths::Join(game_paths::ScoreCardProfilePath(0), gamescene::names::kName)).GetComponent<engine::TextLabel>()->text, "WWWWWWWWWWWWWWWW");
    EXPECT_EQ(OverflowingTexts(At(game_paths::kScoreCard)), Paths{});
}

TEST_F(GameScreens, TrumpPanelOverTheFirstFiveCards) {
    OpenGame();
    // Round 1: the dealer is seat 2, so the human sets trump.
    ASSERT_TRUE(RunUntilOpen(game_paths::kTrumpPanel));
    Driver().RunFor(0.5f);  // the five cards settle in the row
    const PixelImage shot = Shot("game_trump_panel");
    ExpectPanelDrawn(shot, game_paths::kTrumpPanel);

    const Box panel = WorldBox(At(game_paths::kTrumpPanel));
    const std::vector<Element*> row = HumanRow();
    ASSERT_EQ(row.size(), 5u);
    for (const Element* card : row) {
        EXPECT_TRUE(screens::kCanvasBox.Contains(WorldBox(*card))) << card->Name() << " at " << WorldBox(*card);
        EXPECT_FALSE(WorldBox(*card).Overlaps(panel)) << card->Name() << " covers the trump panel";
    }
    // Each suit button takes its own touch: nothing lies over it.
    for (int suit = 0; suit < 4; ++suit) {
        Element& button = At(game_paths::TrumpSuitPath(suit));
        EXPECT_EQ(ReceiverAt(button.WorldCenter()), &button) << suit;
    }
    // Why the person chooses, between the title and the suits, in one line on the panel.
    Element& reason = At(game_paths::kTrumpReason);
    EXPECT_TRUE(IsShown(reason));
    const std::string& why = reason.GetComponent<engine::TextLabel>()->text;
    EXPECT_NE(why.find('5'), std::string::npos) << why;
    EXPECT_EQ(why.find('{'), std::string::npos) << why;
    EXPECT_TRUE(panel.Contains(WorldBox(reason)));
    for (const std::string& part : {std::string(game_paths::kTrumpTitle), game_paths::TrumpSuitPath(0), game_paths::TrumpSuitPath(3)})
        EXPECT_FALSE(WorldBox(reason).Overlaps(WorldBox(At(part)))) << part;
}

TEST_F(GameScreens, FourColourDeckOnTheTrumpPanelAndTheFirstFiveWithTheKeyFocus) {
    Open(3);
    game_settings::WriteFlag(Eng().Prefs(), game_settings::kFourColourKey, true);
    Load(kGameSceneName);
    ASSERT_TRUE(RunUntilOpen(game_paths::kTrumpPanel));
    Driver().RunFor(0.5f);
    // The focus goes to the first target the keys can reach and shows.
    Driver().PressKey(engine::Key::Right);
    Driver().RunFor(0.1f);
    const PixelImage shot = Shot("game_four_colour");
    ExpectPanelDrawn(shot, game_paths::kTrumpPanel, 0.8);
    EXPECT_TRUE(IsShown(At(game_paths::kKeyFocusMarker)));
    // Clubs green, diamonds blue; spades stay dark, hearts red.
    auto channels = [&](int suit) {
        const uint32_t p = PixelAt(shot, At(scenepaths::Join(game_paths::TrumpSuitPath(suit), gamescene::names::kIcon)).WorldCenter());
        return std::array<int, 3>{int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
    };
    const auto club = channels(2), diamond = channels(3), heart = channels(1), spade = channels(0);
    EXPECT_GT(club[1], club[0] + 40) << "clubs are not green";
    EXPECT_GT(diamond[2], diamond[0] + 60) << "diamonds are not blue";
    EXPECT_GT(heart[0], heart[2] + 80) << "hearts are not red";
    EXPECT_LT(spade[0] + spade[1] + spade[2], 3 * 90) << "spades are not dark";
}

TEST_F(GameScreens, LastTrickShowsItsThreeCardsAndWhoPlayedThem) {
    OpenGame();
    HandManager* hand = At(game_paths::kManagers).GetComponent<HandManager>();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return hand->_trickCompleteCount >= 2 && hand->mCurrTrickCards.empty(); }));
    Driver().PressKey(engine::Key::L);
    ASSERT_TRUE(RunUntilOpen(game_paths::kLastTrickPanel));
    const PixelImage shot = Shot("game_last_trick");
    ExpectPanelDrawn(shot, game_paths::kLastTrickPanel, 0.6);
    for (int i = 0; i < 3; ++i) {
        Element& slot = At(game_paths::LastTrickSlotPath(i));
        EXPECT_TRUE(IsShown(slot));
        EXPECT_FALSE(testfind::ComponentAt<engine::TextLabel>(slot, gamescene::names::kWho).text.empty());
    }
    EXPECT_FALSE(IsShown(At(game_paths::kLastTrickEmpty)));
}

// Resting on the avatar that took the last trick shows it, beside the pile: the panel
// leaves the avatar under the pointer uncovered.
TEST_F(GameScreens, LastTrickWhileThePointerRestsOnTheWinnersPile) {
    OpenGame();
    HandManager* hand = At(game_paths::kManagers).GetComponent<HandManager>();
    LastTrickView* view = At(gamescene::names::kLastTrick).GetComponent<LastTrickView>();
    ASSERT_TRUE(hand && view);
    ASSERT_TRUE(PlayUntil([&] { return view->HasTrick() && hand->mCurrTrickCards.empty(); }));
    const std::string pile = game_paths::SeatAvatarPath(view->Winner());
    ASSERT_TRUE(Driver().HoverOver(pile));
    ASSERT_TRUE(RunUntilOpen(game_paths::kLastTrickPanel));
    const PixelImage shot = Shot("game_last_trick_hover");
    ExpectPanelDrawn(shot, game_paths::kLastTrickPanel, 0.6);
    EXPECT_FALSE(WorldBox(At(game_paths::kLastTrickPanel)).Overlaps(WorldBox(At(pile))));
    Driver().PointerAway();
    Driver().RunFor(0.3f);
    EXPECT_FALSE(IsShown(At(game_paths::kLastTrickPanel)));
}

// The window's own mouse events: a press held on the button shows the last trick, and
// its release there (which clicks the button) puts it away; a quick click leaves it open.
TEST_F(GameScreens, TheLastTrickButtonHeldWithTheWindowsMouse) {
    OpenGame();
    HandManager* hand = At(game_paths::kManagers).GetComponent<HandManager>();
    LastTrickView* view = At(gamescene::names::kLastTrick).GetComponent<LastTrickView>();
    ASSERT_TRUE(hand && view);
    ASSERT_TRUE(PlayUntil([&] { return view->HasTrick() && hand->mCurrTrickCards.empty(); }));
    // The window's frames take no time of their own: how long a press lasts is the
    // driver's to say, however slow the machine draws.
    engine::ManualClock clock;
    Win().UseClock(&clock);
    struct Restore {
        engine::sdl::WindowApp& window;
        ~Restore() { window.UseClock(nullptr); }
    } restore{Win()};
    const engine::Vec2 at = Win().Viewport().CanvasToWindowPoint(At(game_paths::kLastTrickButton).WorldCenter());
    auto push = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
        Win().Step(0);
    };
    push(SDL_MOUSEBUTTONDOWN);
    ASSERT_TRUE(RunUntilOpen(game_paths::kLastTrickPanel, 1));
    Shot("game_last_trick_held");
    Driver().RunFor(1);
    push(SDL_MOUSEBUTTONUP);
    Driver().RunFor(0.3f);
    EXPECT_FALSE(view->IsOpen());
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_MOUSEBUTTONUP);
    Driver().RunFor(1);
    EXPECT_TRUE(view->IsOpen());
}

TEST_F(GameScreens, TheTricksWinnerIsNamedBeforeTheCardsAreGathered) {
    OpenGame();
    HandManager* hand = At(game_paths::kManagers).GetComponent<HandManager>();
    ASSERT_TRUE(PlayUntil([&] { return hand->mCurrTrickCards.size() == 3; }));
    // Not while the third card is still on its way.
    EXPECT_FALSE(IsShown(At(game_paths::kTrickVerdict)));
    ASSERT_TRUE(PlayUntil([&] { return IsShown(At(game_paths::kTrickVerdict)); }, 5));
    const PixelImage shot = Shot("game_trick_verdict");
    Element& verdict = At(game_paths::kTrickVerdict);
    ASSERT_TRUE(IsShown(verdict));
    // In every language the sentence names the seat that takes the trick.
    const int winner = rules::GetWinnerIndex(hand->mCurrTrickCards, hand->mRound->trump);
    ASSERT_GE(winner, 0);
    const int seat = hand->_trickPlayerSequence[static_cast<size_t>(winner)];
    const std::string& name = At(game_paths::SeatNamePath(seat)).GetComponent<engine::TextLabel>()->text;
    const std::string& text = verdict.GetComponent<engine::TextLabel>()->text;
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_EQ(OverflowingTexts(verdict), Paths{});
    for (Element* card : HumanRow()) EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(verdict))) << card->Name();
    for (Element* card : CardsUnder(game_paths::kTrickArea)) EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(verdict))) << card->Name();
}

TEST_F(GameScreens, TrickInPlayWithTenCardsInTheHumansHand) {
    OpenGame();
    // Round 2: seat 1 sets trump and leads, seat 2 follows, then the human holds ten.
    auto tableCards = [this] { return CardsUnder(game_paths::kTrickArea); };
    ASSERT_TRUE(PlayUntil([&] {
        return human_->_isPlayingCard && human_->mPlayingCards.size() == 10 && tableCards().size() == 2;
    }));
    Driver().RunFor(0.5f);  // the turn shine fades in
    const PixelImage shot = Shot("game_trick");
    // In the language the suite runs in (English unless QUORVEL_SCREENS_LANGUAGE says otherwise).
    EXPECT_EQ(At(game_paths::kRoundLabel).GetComponent<engine::TextLabel>()->text, engine::TrNumber("ROUND - %d", 2));

    Element* banner = Banner();
    ASSERT_NE(banner, nullptr) << "the game shows a banner at the bottom";
    const Box bannerBox = WorldBox(*banner);
    std::vector<Element*> row = HumanRow();
    ASSERT_EQ(row.size(), 10u);
    for (Element* card : row) {
        const Box box = WorldBox(*card);
        EXPECT_TRUE(screens::kCanvasBox.Contains(box)) << card->Name() << " at " << box;
        EXPECT_FALSE(box.Overlaps(bannerBox)) << card->Name() << " at " << box << " runs under the banner";
        EXPECT_NEAR(testfind::ElementAt(*card, "Front").LocalScale().x, 1, 1e-3) << card->Name() << " is not face up";
        // Its corner (value and small suit) is not covered by its neighbour, and the
        // value's text stays on the card.
        Element& value = testfind::ElementAt(*card, "Front/Value");
        EXPECT_EQ(ReceiverAt(value.WorldCenter()), card) << card->Name() << "'s corner is covered";
        EXPECT_TRUE(box.Contains(DrawnTextBox(value), 0)) << card->Name() << "'s value is drawn at "
                                                          << DrawnTextBox(value) << ", off the card " << box;
        const Box suit = WorldBox(testfind::ElementAt(*card, "Front/SmallSuit"));
        if (Element* face = card->Find("Front/Face"); IsShown(*face)) {
            EXPECT_FALSE(suit.Overlaps(WorldBox(*face))) << card->Name() << ": the face picture covers the corner";
        }
    }

    // Seat marks, the badge, the trump and the round stay on the screen, clear of the
    // banner and of every card.
    std::vector<const Element*> marks{&At(game_paths::kRoundLabel), &At(game_paths::kScoreButton), &At(game_paths::kTrump)};
    for (int seat = 0; seat < 3; ++seat)
        for (const Element* mark : SeatMarks(seat)) marks.push_back(mark);
    std::vector<Element*> allCards = row;
    for (const std::string& fan : {game_paths::SeatHandPath(1), game_paths::SeatHandPath(2), std::string(game_paths::kTrickArea)})
        for (Element* card : CardsUnder(fan)) allCards.push_back(card);
    EXPECT_EQ(allCards.size(), 10u + 9 + 9 + 2);
    for (const Element* mark : marks) {
        const Box box = WorldBox(*mark);
        EXPECT_TRUE(IsShown(*mark)) << mark->Path();
        EXPECT_TRUE(screens::kCanvasBox.Contains(box)) << mark->Path() << " at " << box;
        EXPECT_FALSE(box.Overlaps(bannerBox)) << mark->Path() << " at " << box << " is under the banner";
        for (const Element* card : allCards)
            EXPECT_FALSE(box.Overlaps(WorldBox(*card))) << mark->Path() << " " << box << " is covered by "
                                                        << card->Path() << " " << WorldBox(*card);
    }
    // The computer seats' fans stay on the screen and away from the human's row and the table.
    for (const std::string& fan : {game_paths::SeatHandPath(1), game_paths::SeatHandPath(2)})
        for (Element* card : CardsUnder(fan)) {
            EXPECT_TRUE(screens::kCanvasBox.Contains(WorldBox(*card))) << card->Path() << " at " << WorldBox(*card);
            for (Element* other : row) EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(*other))) << card->Path();
            for (Element* played : tableCards())
                EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(*played))) << card->Path();
        }
    for (Element* played : tableCards())
        for (Element* other : row) EXPECT_FALSE(WorldBox(*played).Overlaps(WorldBox(*other))) << played->Path();

    // Round 2: the human deals; the shine marks the human's turn.
    EXPECT_TRUE(IsShown(At(game_paths::SeatDealerBadgePath(0))));
    EXPECT_TRUE(screens::kCanvasBox.Contains(WorldBox(At(game_paths::SeatDealerBadgePath(0)))));
    EXPECT_TRUE(IsShown(At(game_paths::SeatShinePath(0))));
    EXPECT_FALSE(IsShown(At(game_paths::SeatShinePath(1))));
    EXPECT_EQ(OverflowingTexts(Root()), Paths{});
    EXPECT_EQ(OffCanvas(Root()), Paths{});

    // The human plays: three cards lie on the table, side by side, clear of the row.
    ASSERT_TRUE(PlayUntil([&] { return !human_->_isPlayingCard && tableCards().size() == 3; }));
    Driver().RunFor(0.36f);  // the card lands, the judging waits 0.4 s
    ASSERT_EQ(tableCards().size(), 3u);
    Shot("game_trick_full");
    const std::vector<Element*> table = tableCards();
    std::vector<const Element*> played(table.begin(), table.end());
    EXPECT_EQ(Overlapping(played), Paths{});
    for (const Element* card : played) {
        EXPECT_TRUE(screens::kCanvasBox.Contains(WorldBox(*card))) << card->Path();
        for (Element* other : HumanRow()) EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(*other))) << card->Path();
    }
}

TEST_F(GameScreens, TradeShowsTheOtherSeatsCardsOnThePanel) {
    OpenGame();
    PlayUntilTheHumansTradeIsOpen();
    if (HasFatalFailure()) return;
    const PixelImage shot = Shot("game_trade");
    // The other seat's cards lie over the panel's slots and hide a part of it.
    ExpectPanelDrawn(shot, game_paths::kTradingPanel, 0.6);
    const Box box = WorldBox(At(game_paths::kTradingPanel));

    // The other seat's ten cards lie on the panel, its profile too; the human's row
    // stays below the panel.
    const PlayerAndAI& other = *At(game_paths::kManagers).GetComponent<GameManager>()->mPlayerAndAis.at(
        static_cast<std::size_t>(human_->_takingCardsFromPlayerIndex));
    EXPECT_EQ(other.mPlayingCards.size(), 10u);
    for (const CardEntry& entry : other.mPlayingCards)
        EXPECT_TRUE(box.Contains(WorldBox(*entry.view)))
            << entry.view->Path() << " at " << WorldBox(*entry.view) << " leaves " << box;
    // Its avatar, name and score lie on the dark plate, so the light texts read.
    const Box plate = WorldBox(At(game_paths::kTradingProfilePlate));
    for (const Element* mark : {other.mProfileHolderTrans->Find("Avatar"), other.mProfileHolderTrans->Find("Name"),
                                &other.mScoreCountText->GetElement()}) {
        EXPECT_TRUE(IsShown(*mark)) << mark->Path();
        EXPECT_TRUE(plate.Contains(WorldBox(*mark))) << mark->Path() << " at " << WorldBox(*mark) << " leaves " << plate;
    }
    // Why the trade happens and what to do now: on the panel, clear of the cards on it.
    for (std::string_view path : {game_paths::kTradingReason, game_paths::kTradingHint}) {
        Element& text = At(path);
        EXPECT_TRUE(IsShown(text)) << path;
        EXPECT_FALSE(text.GetComponent<engine::TextLabel>()->text.empty()) << path;
        EXPECT_TRUE(box.Contains(WorldBox(text))) << path;
        for (const CardEntry& entry : other.mPlayingCards)
            EXPECT_FALSE(WorldBox(text).Overlaps(WorldBox(*entry.view))) << path << " lies over " << entry.view->Path();
    }
    EXPECT_FALSE(WorldBox(At(game_paths::kTradingReason)).Overlaps(WorldBox(At(game_paths::kTradingLabel))));
    // The trump stays in view: the trade is where it matters.
    EXPECT_TRUE(IsShown(At(game_paths::kTrump)));
    EXPECT_FALSE(WorldBox(At(game_paths::kTrump)).Overlaps(box)) << "the panel covers the trump indicator";
    for (const Element* card : HumanRow()) {
        EXPECT_FALSE(WorldBox(*card).Overlaps(box)) << card->Path() << " covers the panel";
        EXPECT_TRUE(screens::kCanvasBox.Contains(WorldBox(*card))) << card->Path();
    }
}

// While a computer seat takes cards, the table names who takes how many from whom, on
// the felt above the trick, clear of every hand.
TEST_F(GameScreens, AComputerSeatsTradeIsNamedOnTheTable) {
    OpenGame();
    Element& caption = At(game_paths::kTradeCaption);
    ASSERT_TRUE(PlayUntil([&] { return caption.ActiveSelf(); })) << "no computer seat's trade with this seed";
    Driver().RunFor(0.3f);  // the first cards are on their way
    ASSERT_TRUE(IsShown(caption));
    const PixelImage shot = Shot("game_trade_caption");
    const std::string& text = At(game_paths::kTradeCaptionText).GetComponent<engine::TextLabel>()->text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_EQ(OverflowingTexts(caption), Paths{});
    EXPECT_TRUE(screens::kCanvasBox.Contains(WorldBox(caption)));
    EXPECT_GT(ChangedShare(CaptureWithout(caption), shot, WorldBox(caption)), 0.5) << "the caption does not show";
    for (const std::string& hand : {std::string(game_paths::kHumanHand), game_paths::SeatHandPath(1), game_paths::SeatHandPath(2)})
        for (Element* card : CardsUnder(hand)) EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(caption))) << card->Path();
}

// A darkened card touched on the person's turn says why, above the table and clear of
// the row, the trump indicator and the seats.
TEST_F(GameScreens, ARefusedTouchSaysWhy) {
    OpenGame();
    const CardFaceReader reader(CardBuilder::instance.Get());
    Element* refused = nullptr;
    ASSERT_TRUE(PlayUntil([&] {
        if (!human_->_isPlayingCard) return false;
        for (Element* card : HumanRow())
            if (reader.IsDarkened(*card)) refused = card;
        return refused != nullptr;
    }));
    Driver().RunFor(0.5f);
    engine::Vec2 point;
    ASSERT_TRUE(TouchPoint(*Root().Parent(), *refused, point));
    ASSERT_EQ(Driver().TouchAt(point), refused);
    Driver().RunFor(0.3f);
    Element& caption = At(game_paths::kRefusalCaption);
    ASSERT_TRUE(IsShown(caption));
    const PixelImage shot = Shot("game_refusal");
    EXPECT_FALSE(At(game_paths::kRefusalCaptionText).GetComponent<engine::TextLabel>()->text.empty());
    EXPECT_EQ(OverflowingTexts(caption), Paths{});
    EXPECT_TRUE(screens::kCanvasBox.Contains(WorldBox(caption)));
    EXPECT_GT(ChangedShare(CaptureWithout(caption), shot, WorldBox(caption)), 0.5) << "the caption does not show";
    for (Element* card : HumanRow()) EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(caption))) << card->Path();
    for (Element* card : CardsUnder(std::string(game_paths::kTrickArea))) EXPECT_FALSE(WorldBox(*card).Overlaps(WorldBox(caption))) << card->Path();
    for (int seat = 0; seat < 3; ++seat)
        for (const Element* mark : SeatMarks(seat)) EXPECT_FALSE(WorldBox(*mark).Overlaps(WorldBox(caption))) << mark->Path();
    for (std::string_view path : {game_paths::kTrump, game_paths::kScoreButton, game_paths::kLastTrickButton, game_paths::kRoundLabel})
        EXPECT_FALSE(WorldBox(At(path)).Overlaps(WorldBox(caption))) << path;
    // It goes by itself.
    Driver().RunFor(2.5f);
    EXPECT_FALSE(IsShown(caption));
}

// In a trade, the card just taken touched again says, over the dimmed table and above
// the panel, that it cannot go back: the longest reason, on two lines where it must.
TEST_F(GameScreens, ARefusedTradeTouchSaysWhyAboveThePanel) {
    OpenGame();
    PlayUntilTheHumansTradeIsOpen();
    if (HasFatalFailure()) return;
    const PlayerAndAI& other = *At(game_paths::kManagers).GetComponent<GameManager>()->mPlayerAndAis.at(
        static_cast<std::size_t>(human_->_takingCardsFromPlayerIndex));
    Element& taken = *other.mPlayingCards.front().view;
    ASSERT_TRUE(Driver().TouchElement(taken));
    Driver().RunFor(0.5f);
    engine::Vec2 point;
    ASSERT_TRUE(TouchPoint(*Root().Parent(), taken, point));
    ASSERT_EQ(Driver().TouchAt(point), &taken);
    Driver().RunFor(0.2f);
    Element& caption = At(game_paths::kRefusalCaption);
    ASSERT_TRUE(IsShown(caption));
    const PixelImage shot = Shot("game_trade_refusal");
    EXPECT_EQ(OverflowingTexts(caption), Paths{});
    EXPECT_GT(ChangedShare(CaptureWithout(caption), shot, WorldBox(caption)), 0.5) << "the caption does not show";
    EXPECT_FALSE(WorldBox(caption).Overlaps(WorldBox(At(game_paths::kTradingLabel))));
    EXPECT_FALSE(WorldBox(caption).Overlaps(WorldBox(At(game_paths::kTrump))));
}

// The mouse resting on a card the person may play lifts its face above the row; the
// row itself stays where it was.
TEST_F(GameScreens, TheCardUnderTheMouseRises) {
    OpenGame();
    const CardFaceReader reader(CardBuilder::instance.Get());
    ASSERT_TRUE(PlayUntil([&] { return human_->_isPlayingCard && HumanRow().size() >= 5; }));
    Driver().RunFor(0.5f);
    Element* card = nullptr;
    for (Element* c : HumanRow())
        if (!reader.IsDarkened(*c)) card = c;
    ASSERT_NE(card, nullptr);
    engine::Vec2 point;
    ASSERT_TRUE(TouchPoint(*Root().Parent(), *card, point));
    const Box before = WorldBox(*card);
    const PixelImage still = Win().Capture();
    Driver().MovePointer(point);
    Driver().RunFor(0.1f);
    const PixelImage shot = Shot("game_hover");
    // A strip just above the card's place now shows its top edge.
    const Box above{before.minX + 4, before.maxY + 2, before.maxX - 4, before.maxY + 14};
    EXPECT_GT(ChangedShare(still, shot, above), 0.5);
    EXPECT_EQ(WorldBox(*card).minY, before.minY);
    Driver().MovePointerAway();
    Driver().RunFor(0.1f);
    EXPECT_LT(ChangedShare(still, Win().Capture(), above), 0.05);
}

TEST_F(GameScreens, BackPanelOverTheTable) {
    OpenGame();
    ASSERT_TRUE(PlayUntil([&] { return human_->_isPlayingCard && human_->mPlayingCards.size() == 10; }));
    Driver().PressBack();
    ASSERT_TRUE(RunUntilOpen(shared_paths::kBackPanelPanel));
    Driver().RunFor(0.5f);
    const PixelImage shot = Shot("game_back_panel");
    ExpectPanelDrawn(shot, shared_paths::kBackPanelPanel);
    for (std::string_view button : {shared_paths::kQuitButton, shared_paths::kStayButton})
        EXPECT_EQ(ReceiverAt(At(button).WorldCenter()), &At(button)) << button;
}

// The window's close button in a game this store cannot keep (it lives in memory):
// the window's SDL_QUIT reaches the game, which asks the back panel's question.
TEST_F(GameScreens, ClosingTheWindowMidGameAsksWhenTheGameCannotBeKept) {
    OpenGame();
    ASSERT_TRUE(Eng().Prefs().IsMemoryOnly());
    ASSERT_TRUE(PlayUntil([&] { return human_->_isPlayingCard; }));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(Win().Step(0));
    EXPECT_FALSE(Eng().QuitRequested());
    ASSERT_TRUE(RunUntilOpen(shared_paths::kBackPanelPanel));
    Driver().RunFor(0.5f);
    const PixelImage shot = Shot("game_close_question");
    ExpectPanelDrawn(shot, shared_paths::kBackPanelPanel);
    ASSERT_TRUE(Driver().Touch(shared_paths::kQuitButton));
    EXPECT_TRUE(Eng().QuitRequested());
}

// The promotion after the game lies over the whole window under the persistent root;
// the keyboard's focus reaches its close button (the only thing a touch could reach
// then), and Enter closes it as a click would.
TEST_F(GameScreens, ThePromotionAfterTheGameClosesFromTheKeyboard) {
    OpenGame();
    ASSERT_TRUE(pilot_->PlayToGameOver());
    Driver().RunFor(1);
    Element& close = testfind::ElementAt(Eng().PersistentRoot(), "HouseAds/Interstitial/CloseButton");
    ASSERT_TRUE(close.ActiveInHierarchy());
    const auto& focus = testfind::ComponentAt<KeyboardFocus>(Eng().SceneRoot(), game_paths::kKeyFocus);
    const std::vector<KeyboardFocus::Target> targets = focus.Targets();
    std::string reached;
    for (const KeyboardFocus::Target& t : targets) reached += t.element->Path() + " ";
    ASSERT_TRUE(std::any_of(targets.begin(), targets.end(),
                            [&](const KeyboardFocus::Target& t) { return t.element == &close; }))
        << reached;
    for (std::size_t i = 0; i < targets.size() && focus.Focused() != &close; ++i)
        Driver().PressKey(engine::Key::Tab);
    ASSERT_EQ(focus.Focused(), &close) << reached;
    Driver().PressKey(engine::Key::Enter);  // closing destroys the promotion
    Driver().RunFor(0.5f);
    EXPECT_EQ(Eng().PersistentRoot().Find("HouseAds/Interstitial"), nullptr);
    EXPECT_TRUE(RunUntilOpen(game_paths::kScoreCard));
}

TEST_F(GameScreens, ScoreCardAfterTheGame) {
    OpenGame();
    ASSERT_TRUE(pilot_->PlayToGameOver());
    Driver().RunFor(1);
    // The house promotion's words are drawn as text over its picture, inside it.
    Element& promotion = testfind::ElementAt(Eng().PersistentRoot(), "HouseAds/Interstitial");
    Shot("game_interstitial");
    ASSERT_NE(promotion.Find("Text0"), nullptr);
    EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(promotion, "Text0").text, engine::Tr("The four-colour deck"));
    for (int i = 0; i < promotion.ChildCount(); ++i)
        EXPECT_TRUE(WorldBox(promotion).Contains(WorldBox(*promotion.GetChild(i)))) << promotion.GetChild(i)->Path();
    CloseInterstitial();
    ASSERT_TRUE(RunUntilOpen(game_paths::kScoreCard));
    const PixelImage shot = Shot("game_score_card");
    ExpectPanelDrawn(shot, game_paths::kScoreCard);
    // Each round's targets beside the tricks (round 1: seat 0 must take 5, seat 1 three,
    // seat 2 two), and a star by the winning total.
    Element& firstRow = *At(game_paths::kScoreCardRows).GetChild(0);
    for (const auto& [seat, target] : {std::pair{0, "/ 5"}, std::pair{1, "/ 3"}, std::pair{2, "/ 2"}}) {
        const Element* label = firstRow.Find("Target" + std::to_string(seat));
        ASSERT_NE(label, nullptr) << seat;
        EXPECT_EQ(label->GetComponent<engine::TextLabel>()->text, target);
    }
    int stars = 0;
    for (int seat = 0; seat < 3; ++seat) stars += Eng().SceneRoot().Find(game_paths::ScoreCardWinnerMarkPath(seat)) != nullptr;
    EXPECT_GE(stars, 1);

    const Box card = WorldBox(At(game_paths::kScoreCard));
    Element& content = At(game_paths::kScoreCardRows);
    ASSERT_EQ(content.ChildCount(), 6);
    std::vector<const Element*> parts{&At(game_paths::kScoreCardTitle),        &At(game_paths::kScoreCardHeader),
                                      &At(game_paths::kScoreCardTotals),       &At(game_paths::kLobbyButton),
                                      &At(game_paths::kPlayAgainButton), &At(game_paths::kScoreCardDealNumber),
                                      &At(game_paths::kReviewButton)};
    for (int i = 0; i < content.ChildCount(); ++i) parts.push_back(content.GetChild(i));
    for (const Element* part : parts)
        EXPECT_TRUE(card.Contains(WorldBox(*part))) << part->Path() << " at " << WorldBox(*part) << " leaves " << card;
    EXPECT_EQ(Overlapping(parts), Paths{});
    const std::string title = At(game_paths::kScoreCardTitleText).GetComponent<engine::TextLabel>()->text;
    EXPECT_TRUE(title == engine::Tr("You Win") || title == engine::Tr("You Lose") || title == engine::Tr("Draw!"))
        << title;
}

TEST_F(GameScreens, RoundReviewAtATrick) {
    OpenGame();
    ASSERT_TRUE(pilot_->PlayToGameOver());
    CloseInterstitial();
    ASSERT_TRUE(RunUntilOpen(game_paths::kScoreCard));
    ASSERT_TRUE(Driver().Touch(game_paths::kReviewButton));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(Driver().Touch(game_paths::kReviewNextButton));
    Driver().RunFor(0.2f);
    // Over the score card, whose cream shows through nowhere but looks alike: looked at
    // in the picture rather than compared with the table.
    Shot("game_round_review");
    EXPECT_EQ(At(game_paths::kRoundReview).GetComponent<RoundReviewPanel>()->TrickShown(), 3);
    EXPECT_EQ(OverflowingTexts(At(game_paths::kRoundReview)), Paths{});
}

TEST_F(GameScreens, LevelUpInTheLobbyAfterTheGame) {
    OpenGame();
    // One XP short of level 1: whatever the result, the game's XP crosses it.
    XpSystem& xp = *XpSystem::instance;
    xp.SaveXp(xp.xpCountKey, 9);
    xp.SaveXpBeforeGame();
    ASSERT_TRUE(pilot_->PlayToGameOver());
    CloseInterstitial();
    ASSERT_TRUE(RunUntilOpen(game_paths::kScoreCard));
    ASSERT_TRUE(Driver().Touch(game_paths::kLobbyButton));
    Driver().RunFor(0.1f);
    ASSERT_EQ(Eng().ActiveSceneName(), kLobbySceneName);
    ASSERT_TRUE(Driver().RunUntil([&] { return At(lobby_paths::kLevelUpPanel).ActiveInHierarchy(); }, 10));
    Driver().RunFor(0.4f);  // the overlay is up; the first fill waits until 1.5 s
    Shot("lobby_level_up_opening");
    EXPECT_EQ(At(lobby_paths::kLevelUpXpText).GetComponent<engine::TextLabel>()->text, "9 / 10");
    Driver().RunFor(2.2f);  // both fills are done, the panel has not begun to close
    const PixelImage shot = Shot("lobby_level_up");
    ExpectPanelDrawn(shot, lobby_paths::kLevelUpPanel);
    EXPECT_EQ(At(lobby_paths::kLevelUpBeforeColored).GetComponent<engine::TextLabel>()->text, "0");
    EXPECT_EQ(At(lobby_paths::kLevelUpAfterColored).GetComponent<engine::TextLabel>()->text, "1");
    const Box panel = WorldBox(At(lobby_paths::kLevelUpPanel));
    std::vector<const Element*> parts{&At(lobby_paths::kLevelUpTitle), &At(lobby_paths::kLevelUpBefore), &At(lobby_paths::kLevelUpArrow),
                                      &At(lobby_paths::kLevelUpAfter), &At(lobby_paths::kLevelUpXpBar), &At(lobby_paths::kLevelUpXpText)};
    for (const Element* part : parts) EXPECT_TRUE(panel.Contains(WorldBox(*part))) << part->Path();
    EXPECT_EQ(Overlapping(parts), Paths{});
}

}  // namespace
