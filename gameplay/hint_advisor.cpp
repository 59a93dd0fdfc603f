// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/hint_advisor.h"

#include <algorithm>

#include "engine/core/element.h"
#include "engine/core/key_event.h"
#include "engine/core/log.h"
#include "engine/core/text_catalog.h"
#include "gameplay/rules/decision_review.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/human_view.h"
#include "gameplay/player.h"
#include "gameplay/rules/round_state.h"

namespace game {

namespace {

// Above the card or suit button it marks.
constexpr engine::Vec3 kMarkerLift{0, 120, 0};

}  // namespace

void HintAdvisor::Awake() {
    WantUpdates();
    WantKeys();
}

bool HintAdvisor::OnKey(const engine::KeyEvent& key) {
    // Ctrl+H and a held key's repeats are left alone, so one press asks once.
    if (key.key != engine::Key::H || key.ctrl || key.repeat) return false;
    if (OpenDecision() == Advice::Kind::None) return false;
    OnHintClick();
    return true;
}

// Reads the open decision from the seat's own state. The trade is tested first and so wins over
// the others; a card decision needs both the turn flag and a callback waiting for the card.
HintAdvisor::Advice::Kind HintAdvisor::OpenDecision() const {
    using Kind = Advice::Kind;
    if (!mPlayer || !mPlayer->mRound) return Kind::None;
    if (mPlayer->_isTradingCards) return mPlayer->_isTakingTradingCard ? Kind::Take : Kind::Give;
    if (mPlayer->mSetTrumpCallback) return Kind::Trump;
    if (mPlayer->_isPlayingCard && mPlayer->mGivePlayingCardCallback) return Kind::Card;
    return Kind::None;
}

std::string HintAdvisor::DecisionKey() const {
    const Advice::Kind kind = OpenDecision();
    if (kind == Advice::Kind::None) return {};
    const rules::RoundState& r = *mPlayer->mRound;
    // Any step of the game changes at least one of these numbers. A card decision (kind 4) in
    // round 2 with 3 tricks, 1 card on the table, no trades, no exchanges left and 7 cards in hand
    // gives "4 2 3 1 0 0 7".
    return engine::Log::Join(static_cast<int>(kind), ' ', r.round, ' ', r.tricks.size(), ' ',
                             r.currentTrick.cards.size(), ' ', r.trades.size(), ' ',
                             mPlayer->_tradeCountLeft, ' ', mPlayer->mPlayingCards.size());
}

void HintAdvisor::OnHintClick() {
    using Kind = Advice::Kind;
    const Kind kind = OpenDecision();
    if (kind == Kind::None) return;
    const std::string key = DecisionKey();
    // The key is never empty here, so it cannot match the empty shownKey_ of a cleared hint.
    if (key == shownKey_ || (pending_.Pending() && key == pendingKey_)) return;  // asked already
    if (pending_.Pending()) {
        // The answer to an earlier decision is still being worked out: this one is
        // asked for as soon as it is in (starting it now would wait for that one).
        _askWhenIn = true;
        return;
    }
    if (kind == Kind::Take) {
        // The face-down cards lie in shuffled slots: no slot says more than another.
        Advice take;
        take.kind = Kind::Take;
        Show(take);
        // Update clears a hint whose key differs from the open decision's, so the key has to be
        // kept along with the advice.
        shownKey_ = key;
        return;
    }

    // The human's view only; a trade in progress is not in the record yet.
    HumanTradeView trade;
    if (kind == Kind::Give)
        trade = HumanViewInTrade(*mPlayer);
    else
        trade.view = HumanView(*mPlayer);
    // The job holds its own copy of the view and the kind, so the worker reads neither the seat
    // nor the record while the game goes on.
    auto decide = [kind, trade = std::move(trade)]() {
        const rules::SeatView& view = trade.view;
        Advice a;
        a.kind = kind;
        const expert::ExpertOptions options = expert::HumanSeatOptions();
        if (kind == Kind::Trump) {
            // The choice comes first in each branch, since the reason is worked out for that
            // choice.
            a.suit = expert::DecideTrump(view, options).suit;
            a.reason = expert::TrumpReason(view, a.suit);
        } else if (kind == Kind::Give) {
            a.card = expert::DecideGive(view, trade.givingSeat, trade.exchangesLeft, options).card;
            a.reason = expert::GiveReason(view, a.card);
        } else {
            a.card = expert::ChooseCard(view, options);
            a.reason = expert::CardReason(view, a.card);
        }
        return a;
    };
    // Set before the job starts, because the answer is compared with it on arrival.
    pendingKey_ = key;
    pending_.Start(std::move(decide), mSynchronous);
    pending_.Await(*this, [this](Advice advice) {
        // Shown only while the same decision is still open.
        if (pendingKey_ == DecisionKey()) {
            Show(advice);
            shownKey_ = pendingKey_;
        }
        // Cleared whether the answer was shown or dropped, so that it no longer counts as asked
        // for.
        pendingKey_.clear();
        if (_askWhenIn) {
            // Reset before the call, as OnHintClick may set it again. The call looks up the
            // decision afresh: it asks about the one open now, not the one open at the earlier
            // press, and does nothing if none is.
            _askWhenIn = false;
            OnHintClick();
        }
    });
}

void HintAdvisor::Update() {
    if (mTableButton) {
        const bool playing = OpenDecision() == Advice::Kind::Card;
        if (mTableButton->ActiveSelf() != playing) mTableButton->SetActive(playing);
    }
    const std::string key = DecisionKey();
    // With no decision open the key is empty, which also differs from the shown one, so the hint
    // goes as soon as the decision is made.
    if (shown_.kind != Advice::Kind::None && shownKey_ != key) Clear();
    // The advised card can move with its row, so the marker is placed again on each update.
    if (shown_.kind != Advice::Kind::None && mMarker)
        if (engine::Element* target = Target(shown_))
            mMarker->SetWorldPosition(target->WorldPosition() + kMarkerLift);
}

engine::Element* HintAdvisor::Target(const Advice& advice) const {
    if (!mPlayer) return nullptr;
    if (advice.kind == Advice::Kind::Trump) {
        const auto suit = static_cast<std::size_t>(advice.suit);
        // The suit serves as an index into the panel's ticks. A suit outside the list or a missing
        // tick gives no target; otherwise the tick's parent is marked, not the tick itself.
        return suit < mPlayer->mTrumpPanelTickGo.size() && mPlayer->mTrumpPanelTickGo[suit]
                   ? mPlayer->mTrumpPanelTickGo[suit]->Parent()
                   : nullptr;
    }
    if (advice.kind == Advice::Kind::Take) return nullptr;
    // The advice carries a card value, not a view, so the card is looked up in the hand as it is
    // now; one that has left it gives no target.
    for (const CardEntry& entry : mPlayer->mPlayingCards)
        if (entry.card && rules::ValueOf(*entry.card) == advice.card) return entry.view;
    return nullptr;
}

void HintAdvisor::Show(const Advice& advice) {
    shown_ = advice;
    if (mHintText) {
        const std::string reason =
            advice.kind == Advice::Kind::Take
                ? engine::Tr("take any face-down card: they lie shuffled")
                : engine::Tr(std::string(expert::ToText(advice.reason)));
        mHintText->SetText(std::string(engine::Tr("Hint:")) + " " + reason);
        mHintText->GetElement().SetActive(true);
    }
    engine::Element* target = Target(advice);
    if (mMarker) {
        // Advice without a target, such as taking a face-down card, shows its text but no marker.
        mMarker->SetActive(target != nullptr);
        if (target) {
            mMarker->SetWorldPosition(target->WorldPosition() + kMarkerLift);
        }
    }
}

void HintAdvisor::Clear() {
    shown_ = {};
    // Emptying the key lets the same decision be asked about again. A job still running is not
    // touched here.
    shownKey_.clear();
    if (mHintText) mHintText->GetElement().SetActive(false);
    if (mMarker) mMarker->SetActive(false);
}

}  // namespace game
