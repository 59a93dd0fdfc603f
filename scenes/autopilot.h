// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Autopilot: plays the human seat of "GameScene" as a person would. It looks at the
// screen (which panel is up, which cards it holds and what they show, which are
// darkened, whose turn the shine marks, what lies on the table) and answers with a
// touch through the driver's hit test. It never calls an operation of a seat: a touch
// that the screen refuses (a covered card, a darkened one) does nothing, as it would
// for a person. Like a person it looks before it touches: while something lies over
// the card or button it means (a panel sliding away), it waits.
//
// Its choices follow the computer seats' rules: trump is the suit it holds most of
// among its first five cards; on its turn it plays the card the bot's choice rule
// picks from its hand; in a trade it takes the leftmost of the other seat's cards and
// gives back its lowest card, non-trumps first. It asks those rules in silence
// (rules::RuleLog::Silent), so the log of its game holds only the lines its touches
// cause, as a person's game would.
//
// Step() makes at most one touch; the caller advances the clock between steps.
#include <string>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/headless_driver.h"
#include "engine/core/object.h"
#include "playing_card_sdk/card.h"
#include "scenes/card_face_reading.h"
#include "scenes/game_screen_reader.h"

class Autopilot {
  public:
    enum class Action {
        None,
        ClosedBackPanel,
        ClosedAd,
        ClosedScoreCard,
        NextRound,
        ChoseSuit,
        ConfirmedTrump,
        TookCard,
        GaveCard,
        PlayedCard,
    };

    struct Counters {
        int trumpChoices = 0;  // confirmed trump panels
        int tradesSeen = 0;    // trading panels the autopilot took part in
        int takes = 0;
        int gives = 0;
        int plays = 0;
        int nextRounds = 0;
        // The bot rule chose a card the screen showed darkened (the seat and the rule
        // disagree); the autopilot then played the first card that was not darkened.
        int ruleDisagreements = 0;
        // Touches held back because something else lay over the target.
        int coveredTargets = 0;
        // Touches that did not reach the element aimed at.
        int missedTouches = 0;
    };

    explicit Autopilot(engine::HeadlessDriver& driver);

    // Looks at the screen and makes at most one touch.
    Action Step();
    // The game-over score card is up.
    bool IsGameOver();
    // Touches the close button of a full-screen advertisement that is up (the
    // interstitial after a game), as a person would before playing on; true when it did.
    bool CloseFullScreenAd();
    // Steps and advances the clock until the game is over; false when `timeLimit`
    // seconds of game time ran out first or the game stalled (driver_.Stalled()).
    bool PlayToGameOver(float timeLimit = 3600);

    const Counters& GetCounters() const { return counters_; }

  private:
    bool Refresh();
    const GameScreen& Screen() const { return screenReader_.Screen(); }
    Action CloseBackPanel();
    Action AnswerScoreCard();
    Action ChooseTrump();
    Action Trade();
    Action PlayCard();
    bool Touch(engine::Element* element);

    bool IsMyTurn() const;
    engine::Element* TradingPartnerHand() const;

    engine::HeadlessDriver& driver_;
    GameScreenReader screenReader_;
    CardFaceReader reader_;
    Counters counters_;
    // After a play, the next turn starts only once the shine has gone.
    bool waitingForTurnEnd_ = false;
    bool trumpConfirmed_ = false;
    // The cards the human held when the trading panel came up: only these are given.
    std::vector<engine::Ref<engine::Element>> tradeStartHand_;
    engine::Ref<engine::Element> lastGiven_;
    bool inTrade_ = false;
};
