// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/game_flow_watch.h"

#include "engine/core/log.h"
#include "gameplay/game_manager.h"
#include "gameplay/player.h"
#include "gameplay/score_card_manager.h"

namespace game {

namespace {

// The human seat waits for touches: its card on its turn, its trump, its trade.
bool AwaitsTouch(const PlayerAndAI* seat) {
    const auto* human = dynamic_cast<const Player*>(seat);
    // With an empty hand there is nothing to touch: that turn waits for nobody.
    const bool turn = human && human->_isPlayingCard && !human->mPlayingCards.empty();
    return turn || (human && (human->mSetTrumpCallback || human->_isTradingCards));
}

}  // namespace

bool GameFlowWatch::Running() const {
    return mGameManager && mGameManager->HasStarted() &&
           mGameManager->RoundCount() < GameManager::MaxRoundCount;
}

bool GameFlowWatch::AwaitsPerson() const {
    if (!mGameManager) return false;
    for (const PlayerAndAI* seat : mGameManager->mPlayerAndAis)
        if (AwaitsTouch(seat)) return true;
    const ScoreCardManager* scoreCard = mGameManager->mScoreCardManager;
    return scoreCard && scoreCard->_onNextRoundButtonClickCallback;
}

std::string GameFlowWatch::Where() const {
    if (!mGameManager) return "a game without its controller";
    // Every finished trick of this round went to one seat.
    int tricksDone = 0;
    for (const PlayerAndAI* seat : mGameManager->mPlayerAndAis)
        if (seat) tricksDone += seat->mCurrentTrickWinCount;
    return engine::Log::Join("round ", mGameManager->RoundCount() + 1, ", trick ", tricksDone + 1);
}

}  // namespace game
