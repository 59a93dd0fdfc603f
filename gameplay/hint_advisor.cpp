// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/hint_advisor.h"

#include <algorithm>

#include "engine/core/element.h"
#include "engine/core/key_event.h"
#include "engine/core/log.h"
#include "engine/core/text_catalog.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/player.h"
#include "gameplay/rules/round_state.h"

namespace game {

namespace {

// Above the card or suit button it marks.
constexpr engine::Vec3 kMarkerLift{0, 120, 0};

std::vector<rules::CardValue> Missing(const std::vector<rules::CardValue>& from,
                                      const std::vector<rules::CardValue>& in) {
    std::vector<rules::CardValue> missing;
    for (const rules::CardValue& c : from)
        if (std::find(in.begin(), in.end(), c) == in.end()) missing.push_back(c);
    return missing;
}

std::vector<rules::CardValue> HandValues(const PlayerAndAI& seat) {
    std::vector<rules::CardValue> values;
    for (const CardEntry& entry : seat.mPlayingCards)
        if (entry.card) values.push_back(rules::ValueOf(*entry.card));
    return values;
}

}  // namespace

void HintAdvisor::Awake() {
    WantUpdates();
    WantKeys();
}

bool HintAdvisor::OnKey(const engine::KeyEvent& key) {
    if (key.key != engine::Key::H || key.ctrl || key.repeat) return false;
    if (OpenDecision() == Advice::Kind::None) return false;
    OnHintClick();
    return true;
}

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
    return engine::Log::Join(static_cast<int>(kind), ' ', r.round, ' ', r.tricks.size(), ' ',
                             r.currentTrick.cards.size(), ' ', r.trades.size(), ' ',
                             mPlayer->_tradeCountLeft, ' ', mPlayer->mPlayingCards.size());
}

void HintAdvisor::OnHintClick() {
    using Kind = Advice::Kind;
    const Kind kind = OpenDecision();
    if (kind == Kind::None) return;
    const std::string key = DecisionKey();
    if (key == shownKey_ || (pending_.valid() && key == pendingKey_)) return;  // asked already
    if (kind == Kind::Take) {
        // The face-down cards lie in shuffled slots: no slot says more than another.
        Advice take;
        take.kind = Kind::Take;
        Show(take);
        shownKey_ = key;
        return;
    }

    // The human's view only; a trade in progress is not in the record yet.
    rules::SeatView view = rules::MakeSeatView(*mPlayer->mRound, mPlayer->mPlayerIndex);
    int giver = -1;
    int left = 0;
    if (kind == Kind::Give) {
        giver = mPlayer->_takingCardsFromPlayerIndex;
        left = mPlayer->_tradeCountLeft;
        const std::vector<rules::CardValue> now = HandValues(*mPlayer);
        const std::vector<rules::CardValue> given = Missing(view.hand, now);
        rules::AddTradeInProgress(view, giver, left + static_cast<int>(given.size()),
                                  Missing(now, view.hand), given);
        view.hand = now;
    }
    auto decide = [kind, view = std::move(view), giver, left]() {
        Advice a;
        a.kind = kind;
        expert::ExpertOptions options;
        // The computer seat the human gives to sorts the card into its hand.
        options.givenCardsAppended = false;
        if (kind == Kind::Trump) {
            a.suit = expert::DecideTrump(view, options).suit;
            a.reason = expert::TrumpReason(view, a.suit);
        } else if (kind == Kind::Give) {
            a.card = expert::DecideGive(view, giver, left, options).card;
            a.reason = expert::GiveReason(view, a.card);
        } else {
            a.card = expert::ChooseCard(view, options);
            a.reason = expert::CardReason(view, a.card);
        }
        return a;
    };
    pendingKey_ = key;
    if (mSynchronous) {
        std::promise<Advice> done;
        done.set_value(decide());
        pending_ = done.get_future();
        Update();
    } else {
        pending_ = std::async(std::launch::async, std::move(decide));
    }
}

void HintAdvisor::Update() {
    if (mTableButton) {
        const bool playing = OpenDecision() == Advice::Kind::Card;
        if (mTableButton->ActiveSelf() != playing) mTableButton->SetActive(playing);
    }
    const std::string key = DecisionKey();
    if (pending_.valid() &&
        pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const Advice advice = pending_.get();
        if (pendingKey_ == key) {
            Show(advice);
            shownKey_ = key;
        }
    }
    if (shown_.kind != Advice::Kind::None && shownKey_ != key) Clear();
    if (shown_.kind != Advice::Kind::None && mMarker)
        if (engine::Element* target = Target(shown_))
            mMarker->SetWorldPosition(target->WorldPosition() + kMarkerLift);
}

engine::Element* HintAdvisor::Target(const Advice& advice) const {
    if (!mPlayer) return nullptr;
    if (advice.kind == Advice::Kind::Trump) {
        const auto suit = static_cast<std::size_t>(advice.suit);
        return suit < mPlayer->mTrumpPanelTickGo.size() && mPlayer->mTrumpPanelTickGo[suit]
                   ? mPlayer->mTrumpPanelTickGo[suit]->Parent()
                   : nullptr;
    }
    if (advice.kind == Advice::Kind::Take) return nullptr;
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
        mMarker->SetActive(target != nullptr);
        if (target) {
            mMarker->SetWorldPosition(target->WorldPosition() + kMarkerLift);
        }
    }
}

void HintAdvisor::Clear() {
    shown_ = {};
    shownKey_.clear();
    if (mHintText) mHintText->GetElement().SetActive(false);
    if (mMarker) mMarker->SetActive(false);
}

}  // namespace game
