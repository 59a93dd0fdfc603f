// SPDX-License-Identifier: GPL-3.0-or-later
// The human seat's two decisions on panels: the trump choice, and the card trade
// with a seat that fell short of its target.
#include <algorithm>
#include <random>

#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "gameplay/rules/deal_random.h"
#include "gameplay/game_manager.h"
#include "gameplay/player.h"
#include "gameplay/row_shadow.h"
#include "gameplay/rules/table_checks.h"
#include "gameplay/rules/trading_rules.h"
#include "playing_card_sdk/cards_animation.h"
#include "engine/core/text_catalog.h"

namespace game {

using engine::Log;

namespace {

constexpr float kTrumpCoverFadeDur = 0.3f;
constexpr float kTrumpCoverAlpha = 0.7f;
constexpr float kTradeMoveDur = 0.3f;
constexpr float kTradeEndDelay = 0.3f;

void TogglePanel(engine::FadeGroup* panel, bool isOn) {
    if (panel && PanelAnimations::instance)
        PanelAnimations::instance->TogglePanel(*panel, isOn, true);
}

engine::Button* ButtonOf(const CardEntry& entry) {
    return entry.view ? entry.view->GetComponent<engine::Button>() : nullptr;
}

void RemoveListeners(const CardEntry& entry) {
    if (engine::Button* button = ButtonOf(entry)) button->RemoveAllListeners();
}

// The first position whose card has the suit and value of `card`, or -1.
int IndexOfLookAlike(const std::vector<CardEntry>& list, const CardRef& card) {
    if (!card) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CardRef& c = list[i].card;
        if (c && c->GetCardType() == card->GetCardType() && c->GetValue() == card->GetValue())
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// --- Trump choice ------------------------------------------------------------------------

void Player::SetTrumpCard(TrumpCallback callback) {
    PlayerAndAI::SetTrumpCard(std::move(callback));
    OnTrumpCardClick(-1);
    TogglePanel(mTrumpPanelCg, true);
}

void Player::OnTrumpCardClick(int cardTypeIndex) {
    Log::Line("__OnTrumpCardClick: cardTypeIndex = ", cardTypeIndex);
    engine::TweenManager& tweens = GetEngine().Tweens();
    for (std::size_t i = 0; i < mTrumpPanelTickGo.size(); ++i) {
        const bool isSelected = static_cast<int>(i) == cardTypeIndex;
        if (engine::Element* tick = mTrumpPanelTickGo[i])
            tick->SetActive(cardTypeIndex != -1 && isSelected);
        engine::FadeGroup* cover =
            i < mTrumpPanelCardIDarkOverlayCg.size() ? mTrumpPanelCardIDarkOverlayCg[i] : nullptr;
        if (!cover) continue;
        const float alpha = cardTypeIndex == -1 || isSelected ? 0.0f : kTrumpCoverAlpha;
        tweens.Fade(*cover, alpha, kTrumpCoverFadeDur);
    }
    _selectedTrumpCardTypeIndex = cardTypeIndex;
}

void Player::OnTrumpCardReadyClick() {
    if (_selectedTrumpCardTypeIndex == -1) {
        if (mSetTrumpCallback) Refuse({false, TouchRefusal::ChooseSuitFirst});
        return;
    }
    // The game flow takes exactly one answer: a second press while the panel slides
    // away finds the callback spent and changes nothing.
    if (!mSetTrumpCallback) return;
    TrumpCallback callback = std::move(mSetTrumpCallback);
    mSetTrumpCallback = nullptr;
    if (mOnTrumpChosen) mOnTrumpChosen(static_cast<CardType>(_selectedTrumpCardTypeIndex));
    callback(static_cast<CardType>(_selectedTrumpCardTypeIndex));
    TogglePanel(mTrumpPanelCg, false);
}

// --- Trading -------------------------------------------------------------------------------

PlayerAndAI* Player::TradingPartner() const {
    if (!mGameManager) return nullptr;
    const auto& seats = mGameManager->mPlayerAndAis;
    if (_takingCardsFromPlayerIndex < 0 ||
        _takingCardsFromPlayerIndex >= static_cast<int>(seats.size()))
        return nullptr;
    return seats[static_cast<std::size_t>(_takingCardsFromPlayerIndex)];
}

void Player::TradeCards(int takingCardsFromPlayerIndex, int cardTradeCount, Callback callback) {
    if (!rules::CheckSeatIndex(takingCardsFromPlayerIndex, mGameManager->mPlayerAndAis.size(),
                               "__TradeCards"))
        return;
    PlayerAndAI* other =
        mGameManager->mPlayerAndAis[static_cast<std::size_t>(takingCardsFromPlayerIndex)];
    const std::vector<CardEntry> otherPlayerCards = other->mPlayingCards;
    const std::vector<CardEntry> ourCards = mPlayingCards;

    _cardTradingCompleteCallback = std::move(callback);
    _takingCardsFromPlayerIndex = takingCardsFromPlayerIndex;
    _tradeCountLeft = cardTradeCount;
    _isTradingCards = true;
    _isTakingTradingCard = true;
    _takenInTrade.clear();
    _givenInTrade.clear();
    ++_tradeSerial;

    BringTradingPartnerForward(*other);
    ShowTradeCountLeft();

    engine::TweenManager& tweens = GetEngine().Tweens();
    _faceDownSlots = FaceDownTradeSlots(std::min(
        {ourCards.size(), otherPlayerCards.size(), mOtherPlayerTradingCardPositions.size()}));
    const std::vector<int>& slots = _faceDownSlots;
    for (std::size_t i = 0; i < ourCards.size(); ++i) {
        if (i < otherPlayerCards.size() && otherPlayerCards[i].view) {
            const CardEntry theirs = otherPlayerCards[i];
            CardView& view = *theirs.view;
            // Face down into its slot, drawn at random for this trade.
            const std::size_t slot = i < slots.size() ? static_cast<std::size_t>(slots[i]) : i;
            if (slot < mOtherPlayerTradingCardPositions.size())
                tweens.WorldPos(view, mOtherPlayerTradingCardPositions[slot], kTradeMoveDur);
            tweens.Rotate(view, {0, 0, 0}, kTradeMoveDur);
            const auto& holders = mOtherPlayerTradingCardHolders;
            if (slot < holders.size() && holders[slot])
                tweens.Scale(view, holders[slot]->LocalScale(), kTradeMoveDur);
            Log::Line("__OnTradingCardClick: Set button of ", view);
            if (engine::Button* button = ButtonOf(theirs))
                button->SetListeners({[this, theirs, i] {
                    Log::Line("__OnTradingCardClick: index = ", i);
                    Log::Line("__OnTradingCardClick: otherPlayerCards[index].Value = ", theirs);
                    OnTradingCardClick(theirs, false);
                }});
        }
        const CardEntry ours = ourCards[i];
        if (engine::Button* button = ButtonOf(ours))
            button->SetListeners({[this, ours, i] {
                Log::Line("__OnTradingCardClick: index = ", i);
                Log::Line("__OnTradingCardClick: ourCards[index].Value = ", ours);
                OnTradingCardClick(ours, true);
            }});
    }

    Log::Line("__OnTradingCardClick: ");
    TogglePanel(mTradingCardHolderCg, true);
}

std::vector<int> Player::FaceDownTradeSlots(std::size_t count) {
    // In a numbered deal the slots come from the deal, the round and the trade, so a
    // continued game lays the same cards in the same slots.
    if (mRound) {
        rules::DealRandom dealRng = rules::DealGenerator(
            mRound->dealNumber, mRound->round,
            rules::kFaceDownSlotStep + static_cast<int>(mRound->trades.size()));
        return rules::ShuffleTradeSlots(static_cast<int>(count), dealRng);
    }
    // Its own stream, so the computer seats' draws and the deck's shuffles stay as they
    // were; a reproducible run gives reproducible slots.
    std::mt19937 rng;
    if (const auto seed = engine::RandomFactory::ReproducibleSeed()) {
        std::seed_seq seq{static_cast<std::uint32_t>(*seed),
                          static_cast<std::uint32_t>(*seed >> 32),
                          static_cast<std::uint32_t>(++_faceDownTradeCount), 0x51075u};
        rng.seed(seq);
    } else {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device()};
        rng.seed(seq);
    }
    return rules::ShuffleTradeSlots(static_cast<int>(count), rng);
}

void Player::BringTradingPartnerForward(PlayerAndAI& other) {
    engine::Element& seat = other.GetElement();
    if (mOtherPlayerDummyTrans && seat.Parent()) {
        engine::Element& dummy = *mOtherPlayerDummyTrans;
        const int siblingIndex = seat.SiblingIndex();
        dummy.SetParent(*seat.Parent(), true);
        dummy.SetSiblingIndex(siblingIndex);
        dummy.SetWorldPosition(seat.WorldPosition());
    }
    // Under the human's hand layer, just below the human's own row: drawn over the
    // trading panel and the dark overlay.
    if (mCenterTrans && mCenterTrans->Parent()) {
        const int holderIndex = mCenterTrans->SiblingIndex();
        seat.SetParent(*mCenterTrans->Parent(), true);
        seat.SetSiblingIndex(holderIndex);
    }
    GetEngine().Tweens().WorldPos(seat, _otherTradingPlayerPos, kTradeMoveDur);
}

void Player::OnTradingCardClick(CardEntry card, bool isClientsCard) {
    Log::Line("__OnTradingCardClick: card = ", card);
    Log::Line("__OnTradingCardClick: _isTakingTradingCard = ", _isTakingTradingCard);

    // Take first, then give, in turn; anything else is out of phase, and the person is
    // told why.
    const TouchAnswer answer = AnswerToTradeTouch(card, isClientsCard);
    if (!answer.accepted) {
        Refuse(answer);
        return;
    }
    PlayerAndAI* other = TradingPartner();
    if (!other) return;

    const std::vector<CardEntry>& list = isClientsCard ? mPlayingCards : other->mPlayingCards;
    const int cardIndex = IndexOfLookAlike(list, card.card);
    // A card of another seat (a handler left from an earlier trade of the same
    // settlement) is in neither hand of this trade.
    if (cardIndex == -1) return;

    Log::Line("__OnTradingCardClick: card.Value = ", card);
    Log::Line("__OnTradingCardClick: cards[cardIndex].Value = ",
              list[static_cast<std::size_t>(cardIndex)]);
    Log::Line("__OnTradingCardClick: isClientsCard = ", isClientsCard);
    Log::Line("__OnTradingCardClick: cardIndex = ", cardIndex);
    Log::Line("__OnTradingCardClick: ");

    const bool wasGive = isClientsCard;
    if (wasGive && mOnCardGiven && card.card) mOnCardGiven(rules::ValueOf(*card.card));
    if (wasGive)
        GiveTradingCard(*other, card, cardIndex);
    else
        TakeTradingCard(*other, card, cardIndex);
    // It takes no further part in this trade.
    RemoveListeners(card);
    (wasGive ? _givenInTrade : _takenInTrade).push_back(card.card);
    ListenAsTraded(card);

    _isTakingTradingCard = !_isTakingTradingCard;
    if (wasGive) {
        --_tradeCountLeft;
        ShowTradeCountLeft();
    }
    if (_tradeCountLeft > 0) return;
    _isTradingCards = false;
    GetEngine().Tweens().Delay(*this, kTradeEndDelay, [this] { OnTradeEnd(); });
}

TouchAnswer Player::AnswerToTradeTouch(const CardEntry& card, bool isClientsCard) const {
    TouchAnswer answer;
    if (!_isTradingCards) return answer;
    answer.seat = _takingCardsFromPlayerIndex;
    const auto isIn = [&card](const std::vector<CardRef>& cards) {
        return card.card && std::find(cards.begin(), cards.end(), card.card) != cards.end();
    };
    if (isIn(_takenInTrade)) {
        answer.why = TouchRefusal::TakenCannotGoBack;
    } else if (isIn(_givenInTrade)) {
        answer.why = TouchRefusal::GivenCannotComeBack;
    } else if (_isTakingTradingCard && isClientsCard) {
        answer.why = TouchRefusal::TakeFirst;
    } else if (!_isTakingTradingCard && !isClientsCard) {
        answer.why = TouchRefusal::GiveBack;
    } else {
        answer.accepted = true;
    }
    return answer;
}

void Player::ListenAsTraded(const CardEntry& card) {
    engine::Button* button = ButtonOf(card);
    if (!button) return;
    // It has no listener now; only while this same trade runs does it say why.
    // Afterwards the card is an ordinary card again (the play handler, or a computer
    // seat's fan where no touch does anything).
    button->whenUnheard = [this, card, serial = _tradeSerial] {
        if (serial == _tradeSerial) Refuse(AnswerToTradeTouch(card, true));
    };
}

void Player::TakeTradingCard(PlayerAndAI& other, const CardEntry& card, int cardIndex) {
    if (mCardsAnimation && card.view) mCardsAnimation->FlipCard(*card.view, kTradeMoveDur);
    other.mPlayingCards.erase(other.mPlayingCards.begin() + cardIndex);
    if (card.view) _initSelectedTradeCardPos = card.view->WorldPosition();
    // Sorted into the row; during a trade it gets no play handler.
    SetPlayingCards({card}, nullptr);
}

void Player::GiveTradingCard(PlayerAndAI& other, const CardEntry& card, int cardIndex) {
    if (card.view) {
        HideRowShadow(*card.view, mCardBuilder);
        if (mCardsAnimation) mCardsAnimation->HideCard(*card.view, kTradeMoveDur);
        engine::TweenManager& tweens = GetEngine().Tweens();
        tweens.WorldPos(*card.view, _initSelectedTradeCardPos, kTradeMoveDur);
        if (!mOtherPlayerTradingCardHolders.empty() && mOtherPlayerTradingCardHolders[0])
            tweens.Scale(*card.view, mOtherPlayerTradingCardHolders[0]->LocalScale(),
                         kTradeMoveDur);
    }
    // Appended outside hand order; the other seat sorts it in at its next deal.
    other.mPlayingCards.push_back(card);
    mPlayingCards.erase(mPlayingCards.begin() + cardIndex);
    RepositionCards();
}

void Player::OnTradeEnd() {
    for (const CardEntry& entry : mPlayingCards) RemoveListeners(entry);
    TogglePanel(mTradingCardHolderCg, false);

    if (PlayerAndAI* other = TradingPartner()) {
        SendTradingPartnerBack(*other);
        other->RepositionCards();
    }

    Callback callback = std::move(_cardTradingCompleteCallback);
    _cardTradingCompleteCallback = nullptr;
    if (callback) callback();
    SetCardOnClickEvents();
}

void Player::SendTradingPartnerBack(PlayerAndAI& other) {
    engine::Element& seat = other.GetElement();
    engine::Element* dummy = mOtherPlayerDummyTrans;
    if (!dummy) return;
    GetEngine()
        .Tweens()
        .WorldPos(seat, dummy->WorldPosition(), kTradeMoveDur)
        .OnComplete([&seat, dummy] {
            if (!dummy->Parent()) return;
            seat.SetParent(*dummy->Parent(), true);
            seat.SetSiblingIndex(dummy->SiblingIndex());
        });
}

void Player::ShowTradeCountLeft() {
    if (mTradeCountLeftText)
        mTradeCountLeftText->SetText(engine::TrCount("Trade %d Card", "Trade %d Cards", _tradeCountLeft));
}

}  // namespace game
