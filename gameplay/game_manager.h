// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GameManager: the root of the game scene. When the scene starts it builds the deck,
// fixes the dealer rotation and runs every round as a chain of asynchronous steps:
// shuffle, five cards to the trump setter, trump choice, the rest of the deal,
// trading, ten tricks. At the end of a hand it records the round on the score card
// and either offers the next round or, after the sixth, ends the game.
//
// Each step starts only from the previous step's completion; that order is the only
// synchronisation the flow needs.
//
// The rules' state of the game is one value, the round record, which this controller
// owns: each rule step changes it in one place (the deal and trump here, the trades in
// CardTradingManager, the tricks in HandManager, all through the pointer given them
// when the game starts). Seats read it through a const pointer.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/widgets.h"
#include "gameplay/callback.h"
#include "gameplay/rules/round_rotation.h"
#include "gameplay/rules/round_state.h"
#include "gameplay/rules/trump_source.h"
#include "playing_card_sdk/card.h"

namespace game {

class CardTradingManager;
class DeckManager;
class HandManager;
class PlayerAndAI;
class ScoreCardManager;
class UIManager;

class GameManager : public engine::Component, public rules::TrumpSource {
  public:
    // The seats in seat order; seat i sits at position i.
    std::vector<PlayerAndAI*> mPlayerAndAis;
    CardTradingManager* mCardTradingManager = nullptr;
    ScoreCardManager* mScoreCardManager = nullptr;
    DeckManager* mDeckManager = nullptr;
    HandManager* mHandManager = nullptr;
    UIManager* mUIManager = nullptr;
    engine::TextLabel* mRoundCountText = nullptr;
    static constexpr int MaxRoundCount = rules::kMaxRoundCount;

    // Scene start: banner, "Game_Start", deck, rotation, first round.
    void Start() override;

    void InitRound();
    void SetDealerSequence();
    void SetTargetTrickCounts();
    void DistributeCards(bool isDistributingToTrumpSetter, Callback callback);
    void SetTrumpCard(CardType trumpCardType);
    CardType GetTrumpType() const override { return _round.TrumpInForce(); }
    void OnRoundEnd();
    void GameOver();

    // The round record: what every rule depends on.
    const rules::RoundState& Round() const { return _round; }
    // Told each round's record as the round is booked.
    std::function<void(const rules::RoundState&)> mOnRoundFinished;
    // How many of seat 0's decisions in round `round` (1..6) the expert would have made
    // otherwise, once worked out: kept in the record, and so in the saved game.
    void BookDifferentDecisions(int round, int count);
    int DealerIndex() const { return mDealerIndex; }
    // Rounds finished; the round in play is RoundCount() + 1.
    int RoundCount() const { return mRoundCount; }
    int DistributionCompleteCount() const { return mDistributionCompleteCount; }
    // This scene continues a saved game (rather than starting a new one).
    bool WasResumed() const { return _wasResumed; }

    const char* TypeName() const override { return "GameManager"; }

  protected:
    // The record is handed to the managers and seats that take part in a game; a
    // controller that runs no game (a test's idle one) hands it out itself.
    void ShareRoundRecord();
    rules::RoundState _round;

  private:
    // The saved game goes on: at the start of the trick in play (its cards back in
    // the hands) or, saved before the first trick, from the start of its round, which
    // the deal number makes the same round again.
    void ResumeGame(rules::RoundState saved);
    void ResumeAtTrick();
    void ShowFinishedRounds();
    void SaveRecord();
    // Entry r: tricks won by seats 0, 1, 2 in round r + 1.
    std::vector<std::vector<int>> _roundIPlayerJScoreCount;
    std::vector<int> _dealerSequence;
    int mDealerIndex = 0;
    // Rounds finished; the round in play is mRoundCount + 1.
    int mRoundCount = 0;
    // Seats done receiving in the second deal; -1 during the trump setter's first five.
    int mDistributionCompleteCount = 0;
    int _currSeqRoundCount = 0;
    // The round being started again was already counted as started before the game
    // was left.
    bool _roundStartCounted = false;
    bool _wasResumed = false;

    // The seat after the dealer: it takes five tricks and chooses trump.
    int TrumpSetterIndex() const;
};

}  // namespace game
