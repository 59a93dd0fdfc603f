// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HintAdvisor: the "Hint" of the human seat. Pressed while the seat has a decision to
// make (trump, a card to give back in a trade, a card to play), it asks the expert
// player for the human's choice from the human's own view of the round record and
// marks it: the marker lies over the advised card or suit and the hint label gives the
// expert's short reason. The expert runs on a worker thread (expert_job.h: a trump or
// trade decision samples for longer than a frame lasts); its answer is shown only
// while the same decision is still open, and the mark goes when the decision is made. The H key asks
// as the button does.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/expert_advice.h"
#include "gameplay/expert_job.h"
#include "gameplay/rules/seat_view.h"

namespace game {

class Player;

class HintAdvisor : public engine::Component {
  public:
    Player* mPlayer = nullptr;
    engine::TextLabel* mHintText = nullptr;
    // Laid over the advised card or suit button; inactive while there is no hint.
    engine::Element* mMarker = nullptr;
    // Shown only while the human has a card to play (the panels carry their own).
    engine::Element* mTableButton = nullptr;
    // Headless runs answer at once, on the main thread.
    bool mSynchronous = false;

    struct Advice {
        enum class Kind { None, Trump, Take, Give, Card } kind = Kind::None;
        rules::CardValue card;
        CardType suit = CardType::None;
        expert::HintReason reason = expert::HintReason::BestOnAverage;
    };

    void Awake() override;
    // H: the same as the Hint button, while a decision is open.
    bool OnKey(const engine::KeyEvent& key) override;
    void OnHintClick();
    void Update() override;
    // The advice on screen (kind None when there is none).
    const Advice& Shown() const { return shown_; }

    const char* TypeName() const override { return "HintAdvisor"; }

  private:
    Advice::Kind OpenDecision() const;
    // Identifies the open decision, so an answer that comes late is not shown for the next.
    std::string DecisionKey() const;
    void Show(const Advice& advice);
    void Clear();
    engine::Element* Target(const Advice& advice) const;

    ExpertJob<Advice> pending_;
    std::string pendingKey_;
    // Asked for another decision while an answer was still being worked out.
    bool _askWhenIn = false;
    std::string shownKey_;
    Advice shown_;
};

}  // namespace game
