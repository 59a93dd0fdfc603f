// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/player_and_ai.h"

#include "common/audio_manager.h"
#include "common/ui_audio_clips.h"
#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/game_manager.h"
#include "gameplay/player_turn_indication_manager.h"
#include "gameplay/rules/table_checks.h"
#include "playing_card_sdk/card_list.h"
#include "playing_card_sdk/cards_helper.h"

namespace game {

using engine::Log;

namespace {
// Seconds. The badge's fade-in and fade-out both use it.
constexpr float kDealerIconFadeDur = 0.35f;
}

// The callback is dropped uncalled here, so a game flow that waits for the trade goes on only if
// the seat kind overrides this.
void PlayerAndAI::TradeCards(int, int, Callback) {}

void PlayerAndAI::RepositionCards() {}

// Adds to the hand instead of replacing it: 5 cards held and 4 passed in give 9, sorted together.
// The human's trade relies on this when it passes in the single card just taken.
void PlayerAndAI::SetPlayingCards(std::vector<CardEntry> playingCards, Callback callback) {
    const int i = mPlayerIndex;
    Log::Line("__SetPlayingCards ", i, ": mPlayingCards len = ", mPlayingCards.size());
    Log::Line("__SetPlayingCards ", i, ": playingCards len = ", playingCards.size());

    std::vector<CardEntry> hand;
    hand.reserve(mPlayingCards.size() + playingCards.size());
    hand.insert(hand.end(), mPlayingCards.begin(), mPlayingCards.end());
    hand.insert(hand.end(), playingCards.begin(), playingCards.end());
    Log::Line("__SetPlayingCards ", i, ": Test");

    // Views and cards are sorted as two parallel lists. Index k must mean the same card in both,
    // because the hand is paired up again by index below.
    std::vector<CardView*> cardTransforms;
    std::vector<CardRef> cards;
    cardTransforms.reserve(hand.size());
    cards.reserve(hand.size());
    for (const CardEntry& entry : hand) {
        cardTransforms.push_back(entry.view);
        cards.push_back(entry.card);
    }
    Log::Line("__SetPlayingCards ", i, ": mPlayingCards len = ", hand.size());
    if (mGameManager) {
        Log::Line("__SetPlayingCards ", i,
                  ": Test mGameManager.mRoundCount = ", mGameManager->RoundCount());
        Log::Line("__SetPlayingCards ", i, ": Test mGameManager.mDistributionCompleteCount = ",
                  mGameManager->DistributionCompleteCount());
    }
    Log::Line("__SetPlayingCards ", i, ": cardTransforms len = ", cardTransforms.size());

    if (mCardsHelper) {
        mCardsHelper->SortCardsByColor(cardTransforms, cards);
        mCardsHelper->SortCardsByValue(cardTransforms, cards, true, false);
    } else {
        cards::SortCardsInHandOrder(cardTransforms, cards);
    }
    Log::Line("__SetPlayingCards ", i, ": Test");

    mPlayingCards.clear();
    for (std::size_t k = 0; k < cards.size(); ++k)
        mPlayingCards.push_back({cardTransforms[k], cards[k]});
    Log::Line("__SetPlayingCards ", i, ": Sorted cards");

    RepositionCards();
    Log::Line("__SetPlayingCards ", i, ": RepositionCards");

    // One delay covers the whole hand. A null callback is allowed: the human's trade passes one.
    if (callback) engine::Tweens().Delay(*this, mCardDistributeMoveDur, std::move(callback));
}

void PlayerAndAI::GivePlayingCard(GiveCardCallback callback) {
    Log::Line("__GivePlayingCard ", mPlayerIndex, ": Get Card");
    // A seat asked for a card it does not have can never answer.
    engine::Check(!mPlayingCards.empty(), "__GivePlayingCard ", mPlayerIndex,
                  ": asked for a card with an empty hand");
    mGivePlayingCardCallback = std::move(callback);
    ToggleTurnIndication(true);
}

void PlayerAndAI::SetTrumpCard(TrumpCallback callback) {
    Log::Line("__SetTrumpCard ", mPlayerIndex, ": Set Trump");
    mSetTrumpCallback = std::move(callback);
}

void PlayerAndAI::SendPlayingCard(int cardIndex) {
    // The bot and the human both pick from the hand: an index outside it is a
    // caller's mistake, and gives nothing.
    if (!rules::CheckCardIndex(cardIndex, mPlayingCards.size(), mPlayerIndex, "__SendPlayingCard"))
        return;
    // A copy, since the erase below would leave a reference into the hand pointing at another card
    // or past its end.
    const CardEntry entry = mPlayingCards[static_cast<std::size_t>(cardIndex)];
    Log::Line("__SendPlayingCard ", mPlayerIndex, ": Remove card = ", entry.card);
    // Done before the callback runs, so a second touch on this card no longer finds its play
    // handler.
    if (entry.view)
        if (auto* button = entry.view->GetComponent<engine::Button>()) button->RemoveAllListeners();

    // The receiver may read the hand: the card is still in it at cardIndex.
    if (mGivePlayingCardCallback) {
        // Called through a copy, so the running function survives if the receiver replaces or
        // clears the member.
        GiveCardCallback callback = mGivePlayingCardCallback;
        callback(entry);
    }
    // The receiver must have left the hand unchanged, as cardIndex is used again here. Later cards
    // move down one: after index 1 of 3 is removed, the old card 2 is card 1.
    mPlayingCards.erase(mPlayingCards.begin() + cardIndex);
    RepositionCards();
    // Clears whatever is stored by now, so a new request to this seat must come after this method
    // returns, not from inside the callback.
    mGivePlayingCardCallback = nullptr;
    ToggleTurnIndication(false);

    Log::Line("__Audio: AudioManager.instance = ", AudioManager::instance.ToString());
    Log::Line("__Audio: UiAudioClips.instance = ", UiAudioClips::instance.ToString());
    if (AudioManager::instance && UiAudioClips::instance)
        AudioManager::instance->PlayAudioClip(UiAudioClips::instance->mCardPlay);
}

void PlayerAndAI::SetDealerIcon() {
    if (!mDealerIconCg) return;
    _dealerIconTween.Kill();
    // Made transparent before it is activated, so the badge does not flash at its old opacity.
    mDealerIconCg->SetAlpha(0);
    mDealerIconCg->GetElement().SetActive(true);
    _dealerIconTween = engine::Tweens().Fade(*mDealerIconCg, 1, kDealerIconFadeDur);
}

void PlayerAndAI::SetPlayerTargetTrickCount(int targetTrickCount) {
    // The won count starts over here and not in OnHandEnd. With a target of 5 the label reads "0 /
    // 5".
    mCurrentTrickWinCount = 0;
    mTargetTrickWinCount = targetTrickCount;
    ShowScoreCount();
}

void PlayerAndAI::OnPlayerTrickWin() {
    // Not capped at the target: a sixth trick on a target of 5 shows "6 / 5".
    ++mCurrentTrickWinCount;
    ShowScoreCount();
}

void PlayerAndAI::OnHandEnd() {
    if (mScoreCountText) mScoreCountText->SetText("");
    mPlayingCards.clear();
    // A card request still open is dropped without an answer.
    mGivePlayingCardCallback = nullptr;
    if (!mDealerIconCg) return;
    _dealerIconTween.Kill();
    // The completion handler captures the badge itself, not the seat, so it hides the badge that
    // was faded even if the member changes meanwhile.
    engine::FadeGroup* badge = mDealerIconCg;
    _dealerIconTween = engine::Tweens().Fade(*badge, 0, kDealerIconFadeDur).OnComplete([badge] {
        badge->GetElement().SetActive(false);
    });
}

void PlayerAndAI::ShowScoreCount() {
    if (mScoreCountText)
        mScoreCountText->SetText(Log::Join(mCurrentTrickWinCount, " / ", mTargetTrickWinCount));
}

void PlayerAndAI::ToggleTurnIndication(bool isOn) {
    if (mPlayerTurnIndicationManager) mPlayerTurnIndicationManager->ToggleTurnIndication(isOn);
}

}  // namespace game
