// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/hand_manager.h"

#include "common/audio_manager.h"
#include "common/ui_audio_clips.h"
#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/player_and_ai.h"
#include "gameplay/rules/table_checks.h"
#include "gameplay/rules/trick_rules.h"
#include "gameplay/ui_manager.h"

namespace game {

using engine::Log;

namespace {
// A hand runs as a loop of callbacks, entered through InitHand or ResumeHand. InitTrick fixes the
// seat order, GetCardFromCurrentPlayer asks one seat, and SetCardFromPlayer books the answer and,
// once the card's animation is over, asks the next seat or schedules OnTrickEnd. From there
// GatherTrick starts the next trick or closes the hand. The steps share the seat sequence, the
// index into it and the trick's card lists, so they must follow one another in this order. Without
// a round record the hand still runs, led first by seat 0 and with no trump.
constexpr int kHumanSeat = 0;
}  // namespace

void HandManager::InitHand() {
    Log::Line("__InitHand: ");
    _trickCompleteCount = 0;
    _prevTrickWinner = -1;
    InitTrick();
}

// Counting goes on from finishedTricks: with 4, the trick started here becomes the fifth when it
// ends. A lastWinner of -1 gives the lead to the trump setter, as in a new hand.
void HandManager::ResumeHand(int finishedTricks, int lastWinner) {
    Log::Line("__InitHand: ");
    _trickCompleteCount = finishedTricks;
    _prevTrickWinner = lastWinner;
    InitTrick();
}

void HandManager::InitTrick() {
    mCurrTrickCardTransforms.clear();
    mCurrTrickCards.clear();
    SetTrickSequence();
    // Needs the new sequence, whose front is the leader, and must come before the first card of
    // the trick is booked.
    if (mRound) mRound->BeginTrick(_trickPlayerSequence.front());
    GetCardFromCurrentPlayer();
}

void HandManager::SetTrickSequence() {
    // The first trick of a hand is led by the trump setter, the seat after the dealer.
    int leader = _prevTrickWinner;
    // -1 means that no trick of this hand has been won yet.
    if (leader == -1) leader = mRound ? mRound->trumpSetter : 0;
    _currTrickSeqPlayerIndex = 0;
    Log::Line("__SetTrickSequence: _prevTrickWinner = ", _prevTrickWinner);
    _trickPlayerSequence.clear();
    _trickPlayerSequence.push_back(leader);
    // The sequence ends up with one entry per seat: with three seats, two are added after the
    // leader.
    while (_trickPlayerSequence.size() < mPlayerAndAis.size())
        _trickPlayerSequence.push_back(GetNextPlayer(_trickPlayerSequence.back()));
    Log::Line("__SetTrickSequence: _trickPlayerSequence len = ", _trickPlayerSequence.size());
}

void HandManager::GetCardFromCurrentPlayer() {
    Log::Line("__GetCardFromCurrentPlayer: ");
    Log::Line("__GetCardFromCurrentPlayer: _trickPlayerSequence len = ",
              _trickPlayerSequence.size());
    Log::Line("__GetCardFromCurrentPlayer: _currTrickSeqPlayerIndex = ", _currTrickSeqPlayerIndex);
    if (!engine::Check(_currTrickSeqPlayerIndex < static_cast<int>(_trickPlayerSequence.size()),
                       "__GetCardFromCurrentPlayer: every seat has played to this trick"))
        return;
    const int playerIndex =
        _trickPlayerSequence[static_cast<std::size_t>(_currTrickSeqPlayerIndex)];
    Log::Line("__GetCardFromCurrentPlayer: playerIndex = ", playerIndex);
    if (!rules::CheckSeatIndex(playerIndex, mPlayerAndAis.size(), "__GetCardFromCurrentPlayer"))
        return;
    // The seat is captured with the callback, so the answer is booked for the seat that was asked,
    // whenever it comes.
    mPlayerAndAis[static_cast<std::size_t>(playerIndex)]->GivePlayingCard(
        [this, playerIndex](CardEntry card) { SetCardFromPlayer(std::move(card), playerIndex); });
}

void HandManager::SetCardFromPlayer(CardEntry card, int playerIndex) {
    Log::Line("__SetCardFromPlayer: playerIndex = ", playerIndex);
    // A card the seat may not play is reported and still taken: the round goes on.
    if (rules::CheckSeatIndex(playerIndex, mPlayerAndAis.size(), "__SetCardFromPlayer"))
        rules::CheckPlayable(mPlayerAndAis[static_cast<std::size_t>(playerIndex)]->mPlayingCards,
                             card, mCurrTrickCards,
                             mRound ? mRound->TrumpInForce() : CardType::None, playerIndex);
    // Both lists grow together in play order, so one position names the same card in each; the
    // gathering animation gets the winner as such a position.
    mCurrTrickCardTransforms.push_back(card.view);
    mCurrTrickCards.push_back(card.card);
    if (mRound) mRound->Play(playerIndex, rules::ValueOf(*card.card));
    // Advanced before the animation starts, so the callback sees the number of cards played: with
    // three seats, 1 and 2 ask the next seat and 3 leads to the judging.
    ++_currTrickSeqPlayerIndex;
    mUIManager->PlayerPlayedCardAnimation(*card.view, playerIndex, [this] {
        if (_currTrickSeqPlayerIndex < static_cast<int>(_trickPlayerSequence.size())) {
            GetCardFromCurrentPlayer();
            return;
        }
        engine::Tweens().Delay(*this, kJudgeTrickDelay, [this] { OnTrickEnd(); });
    });
}

void HandManager::OnTrickEnd() {
    ++_trickCompleteCount;
    // A copy is needed, because InitTrick empties the current list in place.
    mPrevTrickCards = mCurrTrickCards;
    const int position = GetWinnerIndex(mCurrTrickCards);
    // The position counts in play order, not by seat: in a sequence 2, 0, 1, position 1 is seat 0.
    const int winner = _trickPlayerSequence[static_cast<std::size_t>(position)];
    _prevTrickWinner = winner;
    if (mRound) mRound->FinishTrick(winner);
    if (mOnRecordStep) mOnRecordStep();
    Log::Line("__SetTrickSequence: _prevTrickWinner = ", _prevTrickWinner);
    mPlayerAndAis[static_cast<std::size_t>(winner)]->OnPlayerTrickWin();

    // The judging delay has already passed, so only the rest is waited: a stay of 1.5 s leaves 1.1
    // s, and 0.4 s leaves nothing and gathers at once.
    const float stayLonger = mFinishedTrickStay - kJudgeTrickDelay;
    if (stayLonger > 0)
        engine::Tweens().Delay(*this, stayLonger, [this, position, winner] { GatherTrick(position, winner); });
    else
        GatherTrick(position, winner);
    if (winner == kHumanSeat && AudioManager::instance && UiAudioClips::instance)
        AudioManager::instance->PlayAudioClip(UiAudioClips::instance->mPlayerTrickWinSound);
}

void HandManager::GatherTrick(int position, int winner) {
    mUIManager->PlayerTrickWinAnimation(mCurrTrickCardTransforms, position, winner, [this] {
        // OnTrickEnd has already counted this trick, so 9 starts the tenth trick and 10 ends the
        // hand.
        if (_trickCompleteCount < MaxTrickCount)
            InitTrick();
        else
            OnHandEnd();
    });
}

int HandManager::GetWinnerIndex(const std::vector<CardRef>& playedCards) const {
    return rules::GetWinnerIndex(playedCards, mRound ? mRound->trump : CardType::None);
}

int HandManager::GetNextPlayer(int playerIndex) {
    return rules::GetNextPlayer(playerIndex);
}

void HandManager::OnHandEnd() {
    // Seats close their hand before the controller is told, so whatever it starts next comes after
    // that.
    for (PlayerAndAI* seat : mPlayerAndAis) seat->OnHandEnd();
    if (mOnHandEnd)
        mOnHandEnd();
    else
        Log::Error("__OnHandEnd: HandManager has no game controller to report the hand to");
}

}  // namespace game
