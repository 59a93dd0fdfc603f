#pragma once
// GameManager: the root of the game scene. When the scene starts it builds the deck,
// fixes the dealer rotation and runs every round as a chain of asynchronous steps:
// shuffle, five cards to the trump setter, trump choice, the rest of the deal,
// trading, ten tricks. At the end of a hand it records the round on the score card
// and either offers the next round or, after the sixth, ends the game.
//
// Each step starts only from the previous step's completion; that order is the only
// synchronisation the flow needs.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "gameplay/callback.h"
#include "gameplay/trump_source.h"
#include "playing_card_sdk/card.h"

class CardTradingManager;
class DeckManager;
class HandManager;
class PlayerAndAI;
class ScoreCardManager;
class UIManager;

class GameManager : public engine::Component, public TrumpSource {
  public:
    // The seats in seat order; seat i sits at position i.
    std::vector<PlayerAndAI*> mPlayerAndAis;
    CardTradingManager* mCardTradingManager = nullptr;
    ScoreCardManager* mScoreCardManager = nullptr;
    DeckManager* mDeckManager = nullptr;
    HandManager* mHandManager = nullptr;
    UIManager* mUIManager = nullptr;
    // Entry r: tricks won by seats 0, 1, 2 in round r + 1.
    std::vector<std::vector<int>> _roundIPlayerJScoreCount;
    std::vector<int> _dealerSequence;
    engine::TextLabel* mRoundCountText = nullptr;
    CardType _trumpCardType = CardType::None;
    int mDealerIndex = 0;
    static constexpr int MaxRoundCount = 6;
    // Rounds finished; the round in play is mRoundCount + 1.
    int mRoundCount = 0;
    // Seats done receiving in the second deal; -1 during the trump setter's first five.
    int mDistributionCompleteCount = 0;
    int _currSeqRoundCount = 0;

    // Scene start: banner, "Game_Start", deck, rotation, first round.
    void Start() override;

    void InitRound();
    void SetDealerSequence();
    void SetTargetTrickCounts();
    void DistributeCards(bool isDistributingToTrumpSetter, Callback callback);
    void SetTrumpCard(CardType trumpCardType);
    CardType GetTrumpType() const override { return _trumpCardType; }
    void OnRoundEnd();
    void GameOver();

    const char* TypeName() const override { return "GameManager"; }

  private:
    // The seat after the dealer: it takes five tricks and chooses trump.
    int TrumpSetterIndex() const;
};
