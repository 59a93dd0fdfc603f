// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HandManager: plays one hand of ten tricks. For each trick it fixes the order of
// play, asks each seat in turn for a card, flies the card to the table, judges the
// trick 0.4 s after the third card has landed, credits the winner, sends the trick
// to the winner's avatar (at once, or once the player's trick stay is over) and lets
// the winner lead the next one. After the tenth it
// closes the hand on every seat and tells the game controller.
//
// Each seat offers only cards it may play; a card that arrives against the rules is
// reported where it arrives (gameplay/table_checks.h) and taken, so the round goes on.
// Each card played and each trick won is written to the round record it was given.
#include <vector>

#include "engine/core/component.h"
#include "gameplay/callback.h"
#include "gameplay/rules/round_state.h"
#include "playing_card_sdk/card.h"
#include "playing_card_sdk/card_entry.h"

namespace game {

class PlayerAndAI;
class UIManager;

class HandManager : public engine::Component {
  public:
    std::vector<PlayerAndAI*> mPlayerAndAis;
    // The game controller's record, and what runs when the tenth trick is done.
    rules::RoundState* mRound = nullptr;
    Callback mOnHandEnd;
    // Runs after each trick is written to the record (the game is saved then).
    Callback mOnRecordStep;
    UIManager* mUIManager = nullptr;
    // The trick is judged this long after its third card has landed.
    static constexpr float kJudgeTrickDelay = 0.4f;
    // How long a finished trick lies on the table, from its third card's landing to its
    // gathering: judged at kJudgeTrickDelay (its winner named and credited then), it is
    // gathered at once or, when this is longer, this long after the third card. A
    // setting of the player's; the shortest is the judging delay.
    float mFinishedTrickStay = kJudgeTrickDelay;
    // The last finished trick in play order; replaced at the end of every trick and
    // not cleared between hands.
    std::vector<CardRef> mPrevTrickCards;
    // The trick in play. These lists stay the same objects all game and are emptied
    // in place, so a reader holding one sees the trick in play.
    std::vector<CardView*> mCurrTrickCardTransforms;
    std::vector<CardRef> mCurrTrickCards;
    std::vector<int> _trickPlayerSequence;
    static constexpr int MaxTrickCount = rules::kMaxTrickCount;
    int _trickCompleteCount = 0;
    int _prevTrickWinner = -1;
    int _currTrickSeqPlayerIndex = 0;

    void InitHand();
    // Goes on with a hand whose first finishedTricks tricks were played already (a
    // resumed game): the next trick is led by lastWinner.
    void ResumeHand(int finishedTricks, int lastWinner);
    void InitTrick();
    void SetTrickSequence();
    void GetCardFromCurrentPlayer();
    void SetCardFromPlayer(CardEntry card, int playerIndex);
    void OnTrickEnd();
    // Sends the judged trick (the winner's card at `position`) to the winner's avatar,
    // then starts the next trick or ends the hand.
    void GatherTrick(int position, int winner);
    // The winner's position in playedCards (0 = the led card).
    int GetWinnerIndex(const std::vector<CardRef>& playedCards) const;
    static int GetNextPlayer(int playerIndex);
    void OnHandEnd();

    const char* TypeName() const override { return "HandManager"; }
};

}  // namespace game
