// SPDX-License-Identifier: GPL-3.0-or-later
// The human seat's hand: the straight row, the marking of the legal cards on its
// turn and the touch that plays one.
#include "gameplay/player.h"

#include <algorithm>

#include "common/audio_manager.h"
#include "common/ui_audio_clips.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/game_manager.h"
#include "gameplay/row_shadow.h"
#include "gameplay/rules/hand_layout.h"
#include "gameplay/hand_manager.h"
#include "gameplay/rules/legal_play.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/cards_animation.h"

namespace game {

using engine::Log;

namespace {

// Turns touches into plays and lays the human's hand out in its row. GivePlayingCard opens the
// turn, works out the legal cards and darkens the rest; a click then goes through
// AnswerToPlayTouch and ends either in Refuse or in SendPlayingCard, which removes the marks. The
// turn's state is _isPlayingCard, _playableCards and _nonPlayableCardIndexes. Those indexes point
// into mPlayingCards, so the hand must keep its order while the turn is open. RepositionCards only
// moves the views to match the hand's order.
constexpr float kOverlayAlpha = 0.6f;
constexpr float kOverlayFadeDur = 0.3f;
// The first layer shows this long before a card's move ends.
constexpr float kFirstLayerLead = 0.2f;

engine::Button* ButtonOf(const CardEntry& entry) {
    return entry.view ? entry.view->GetComponent<engine::Button>() : nullptr;
}

const char* CallbackText(const PlayerAndAI::GiveCardCallback& callback) {
    return callback ? "GiveCardCallback" : "Null";
}

}  // namespace

void Player::Start() {
    mOtherPlayerTradingCardPositions.clear();
    // A missing holder still adds an entry, the origin, so position i keeps belonging to holder i.
    for (const engine::Element* holder : mOtherPlayerTradingCardHolders)
        mOtherPlayerTradingCardPositions.push_back(holder ? holder->WorldPosition()
                                                          : engine::Vec3{});
    if (mTradingPlayerProfilePosTrans)
        _otherTradingPlayerPos = mTradingPlayerProfilePosTrans->WorldPosition();
}

// --- Card play ------------------------------------------------------------------------

void Player::GivePlayingCard(GiveCardCallback callback) {
    PlayerAndAI::GivePlayingCard(std::move(callback));
    // Marks of an earlier turn must go first: when the human leads, nothing below fills them in
    // again, and a leftover index would block a legal card.
    _nonPlayableCardIndexes.clear();
    _playableCards = {};
    _isPlayingCard = true;

    // When the human leads, every card may be played.
    if (mRound && !mRound->currentTrick.cards.empty()) {
        const std::vector<CardRef> trick = rules::ToCardRefs(mRound->currentTrick.cards);
        std::vector<CardRef> hand;
        hand.reserve(mPlayingCards.size());
        // Copied in hand order, so the indexes the rules return are also indexes into
        // mPlayingCards.
        for (const CardEntry& entry : mPlayingCards) hand.push_back(entry.card);
        _playableCards = rules::DecidePlayableCards(hand, trick, mRound->trump);
        const std::vector<int>& playable = _playableCards.indexes;
        // The complement of the legal cards: with five cards and 1 and 3 playable, it holds 0, 2
        // and 4.
        for (int i = 0; i < static_cast<int>(hand.size()); ++i)
            if (std::find(playable.begin(), playable.end(), i) == playable.end())
                _nonPlayableCardIndexes.push_back(i);
        for (int index : _nonPlayableCardIndexes) ToggleCardDarkOverlay(index, true);
    }

    if (AudioManager::instance && UiAudioClips::instance)
        AudioManager::instance->PlayAudioClip(UiAudioClips::instance->mPlayerTurn);
}

void Player::OnPlayingCardClick(CardEntry card) {
    // The index is looked up at the time of the touch, since the hand may have changed after the
    // listener was set. A card no longer held gives -1, which AnswerToPlayTouch turns away.
    const auto found = std::find(mPlayingCards.begin(), mPlayingCards.end(), card);
    const int index =
        found == mPlayingCards.end() ? -1 : static_cast<int>(found - mPlayingCards.begin());
    const bool isNonPlayable =
        std::find(_nonPlayableCardIndexes.begin(), _nonPlayableCardIndexes.end(), index) !=
        _nonPlayableCardIndexes.end();

    Log::Line("__OnPlayingCardClick: Card Clicked = ", card);
    Log::Line("__OnPlayingCardClick: Card Clicked Index = ", index);
    Log::Line("__OnPlayingCardClick: Is in non playable card indexes = ", isNonPlayable);
    Log::Line("__OnPlayingCardClick: _isPlayingCard = ", _isPlayingCard);
    Log::Line("__OnPlayingCardClick: mGivePlayingCardCallback = ",
              CallbackText(mGivePlayingCardCallback));
    Log::Line("__OnPlayingCardClick: ");

    // Not the human's turn, a trade in progress, a card no longer in the hand or a
    // darkened card: the touch is ignored, and the person told why where there is a why.
    const TouchAnswer answer = AnswerToPlayTouch(index);
    if (!answer.accepted) {
        Refuse(answer);
        return;
    }
    SendPlayingCard(index);
    _isPlayingCard = false;
}

// Decides on a touch without changing anything, so it can be asked at any time. The order of the
// tests matters: the index is checked before it is used, and the turn before the marks, which mean
// something only during a turn.
TouchAnswer Player::AnswerToPlayTouch(int index) const {
    TouchAnswer answer;
    // These touches get the default answer with no reason set here.
    if (_isTradingCards || index < 0 || index >= static_cast<int>(mPlayingCards.size())) return answer;
    if (!_isPlayingCard) {
        // Before the first trick the seat may be choosing trump on its panel.
        answer.why = mSetTrumpCallback ? TouchRefusal::ChooseTrumpFirst : TouchRefusal::NotYourTurn;
        return answer;
    }
    if (std::find(_nonPlayableCardIndexes.begin(), _nonPlayableCardIndexes.end(), index) !=
        _nonPlayableCardIndexes.end()) {
        // The clause that chose the legal cards is the reason this one is not.
        answer.why = _playableCards.clause == rules::PlayClause::MustTrump ? TouchRefusal::MustTrump
                                                                           : TouchRefusal::FollowSuit;
        // The led suit goes with both refusals, since having to trump also depends on what was
        // led.
        answer.suit = _playableCards.ledSuit;
        return answer;
    }
    answer.accepted = true;
    return answer;
}

// Finds the card by its view and gives the answer a touch would get now, without playing the card
// or reporting a refusal. A view that is not in the hand gets the default answer.
TouchAnswer Player::AnswerToTouch(const engine::Element& cardView) const {
    const auto found = std::find_if(mPlayingCards.begin(), mPlayingCards.end(),
                                    [&](const CardEntry& e) { return e.view == &cardView; });
    if (found == mPlayingCards.end()) return {};
    if (_isTradingCards) return AnswerToTradeTouch(*found, true);
    return AnswerToPlayTouch(static_cast<int>(found - mPlayingCards.begin()));
}

void Player::Refuse(const TouchAnswer& answer) const {
    // A refusal without a reason stays silent, as does one that nobody listens for.
    if (!answer.accepted && answer.why != TouchRefusal::None && mOnTouchRefused) mOnTouchRefused(answer);
}

void Player::SendPlayingCard(int cardIndex) {
    // Done before the base class sends the card, while the index is sure to name this one.
    if (cardIndex >= 0 && cardIndex < static_cast<int>(mPlayingCards.size()))
        if (CardView* view = mPlayingCards[static_cast<std::size_t>(cardIndex)].view) HideRowShadow(*view, mCardBuilder);
    PlayerAndAI::SendPlayingCard(cardIndex);
    // The marks live only for the turn they were made for.
    _nonPlayableCardIndexes.clear();
    _playableCards = {};
    // Runs over the whole hand, because the old indexes need not fit it after a card was sent.
    // Cards whose overlay is not showing are left alone by the toggle.
    for (int i = 0; i < static_cast<int>(mPlayingCards.size()); ++i)
        ToggleCardDarkOverlay(i, false);
}

// Fades the dark layer over a card in or out. An index outside the hand, a missing view or a card
// without the overlay image is passed over, so callers need not check first.
void Player::ToggleCardDarkOverlay(int cardIndex, bool isActive) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(mPlayingCards.size())) return;
    CardView* view = mPlayingCards[static_cast<std::size_t>(cardIndex)].view;
    const int overlayIndex =
        mCardBuilder ? mCardBuilder->darkOverlayIndex : CardBuilder::kDefaultDarkOverlayIndex;
    engine::Element* overlay = view ? view->GetChild(overlayIndex) : nullptr;
    engine::Image* image = overlay ? overlay->GetComponent<engine::Image>() : nullptr;
    if (!image) return;

    engine::TweenManager& tweens = GetEngine().Tweens();
    if (isActive) {
        // The zero-length tween makes the layer transparent before it is switched on, so the fade
        // to 0.6 starts from nothing instead of flashing at an old alpha.
        tweens.ImageAlpha(*image, 0, 0).OnComplete([overlay] { overlay->SetActive(true); });
        tweens.ImageAlpha(*image, kOverlayAlpha, kOverlayFadeDur);
        return;
    }
    if (!overlay->ActiveSelf()) return;
    // Switched off only once the fade is over; doing it at once would cut the fade short.
    tweens.ImageAlpha(*image, 0, kOverlayFadeDur).OnComplete([overlay] {
        overlay->SetActive(false);
    });
}

// Goes by the suit in the record, and says no when there is no record. Entries without a card are
// skipped.
bool Player::DoesPlayerHaveTrumpCard() const {
    if (!mRound) return false;
    const CardType trump = mRound->trump;
    return std::any_of(mPlayingCards.begin(), mPlayingCards.end(), [trump](const CardEntry& entry) {
        return entry.card && entry.card->GetCardType() == trump;
    });
}

// --- Dealing in and the row -------------------------------------------------------------

void Player::SetPlayingCards(std::vector<CardEntry> playingCards, Callback callback) {
    PlayerAndAI::SetPlayingCards(std::move(playingCards), std::move(callback));
    Log::Line("__SetPlayingCards: _isTradingCards = ", _isTradingCards);
    // In a trade, touches on these cards are answered by the trade's rules, so the listeners for
    // playing a card are not put on them.
    if (!_isTradingCards) SetCardOnClickEvents();
}

void Player::SetCardOnClickEvents() {
    for (const CardEntry& entry : mPlayingCards) {
        engine::Button* button = ButtonOf(entry);
        if (!button) continue;
        // Captures the entry and not its index, which would name another card once the hand
        // changes.
        button->SetListeners({[this, entry] { OnPlayingCardClick(entry); }});
    }
}

std::vector<engine::Vec2> Player::GetCardPositions(int cardCount) const {
    std::vector<engine::Vec2> positions;
    for (const rules::Point2& p : rules::GetCardPositions(cardCount, mCardXSpacing, mCardYPos))
        positions.push_back({p.x, p.y});
    return positions;
}

// Sends each card to its place in the row, with the moving, scaling and turning all running side
// by side over the same duration d. With an empty hand or no centre element nothing is moved.
void Player::RepositionCards() {
    if (mPlayingCards.empty() || !mCenterTrans) return;
    const float d = mCardDistributeMoveDur;
    Log::Line("__RepositionCards: mPlayingCards.Count = ", mPlayingCards.size());

    const std::vector<engine::Vec2> positions =
        GetCardPositions(static_cast<int>(mPlayingCards.size()));
    const int backIndex =
        mCardBuilder ? mCardBuilder->cardBackIndex : CardBuilder::kDefaultCardBackIndex;
    const int leftShadowIndex =
        mCardBuilder ? mCardBuilder->cardLeftShadowIndex : CardBuilder::kDefaultCardLeftShadowIndex;
    const engine::Vec3 restingEuler =
        mCardBuilder ? mCardBuilder->cardInitEulerAngles : engine::Vec3{0, 0, 0};
    engine::TweenManager& tweens = GetEngine().Tweens();

    for (std::size_t i = 0; i < mPlayingCards.size(); ++i) {
        CardView* view = mPlayingCards[i].view;
        // A card without a view is skipped but keeps its slot, so the others stay at the position
        // of their own index.
        if (!view) continue;
        view->SetParent(*mCenterTrans, true);
        // Later cards are drawn over earlier ones.
        view->SetSiblingIndex(static_cast<int>(i));

        if (mCardsAnimation)
            mCardsAnimation->MoveCardTo(*view, positions[i], {0, 0}, d);
        else
            tweens.AnchorPos(*view, positions[i], d);
        // The layer appears 0.2 s before the move ends: with d at 0.5 it shows after 0.3 s.
        tweens.MakeSequence(*view).SetDelay(d - kFirstLayerLead).OnComplete([view] {
            if (engine::Element* first = view->GetChild(0)) first->SetActive(true);
        });

        engine::Element* back = view->GetChild(backIndex);
        // A back scaled to zero width counts as turned away, so cards already face up are not
        // flipped again when the row closes up after a play.
        if (back && back->LocalScale().x != 0) {
            // Still showing its back (a new deal, or a card from a computer seat's trade).
            if (mCardsAnimation) mCardsAnimation->FlipCard(*view, d);
        } else if (engine::Element* leftShadow = view->GetChild(leftShadowIndex)) {
            // No flip is started for this card, so its left shadow is shown at full size straight
            // away.
            leftShadow->SetActive(true);
            leftShadow->SetLocalScale({1, 1, 1});
        }
        tweens.Scale(*view, mCardScale, d);
        tweens.Rotate(*view, restingEuler, d);
    }
    Log::Line("__RepositionCards: Func Ended");
}

}  // namespace game
