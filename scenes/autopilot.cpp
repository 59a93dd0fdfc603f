// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/autopilot.h"

#include <algorithm>
#include <limits>

#include "engine/services/house_ads_sdk.h"
#include "engine/core/hit_test.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/bot_play.h"
#include "gameplay/rules/bot_trump.h"
#include "gameplay/rules/trick_rules.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/card_face_reading.h"
#include "scenes/game_scene_paths.h"

namespace {

// Plays the human seat through the screen: it reads the scene, picks one action and touches the
// matching element. PlayToGameOver alternates Step with an advance of the driver, and Step calls
// Refresh first, then handles whatever panel is on top, or plays a card. Every touch goes through
// Touch, which checks that the target is not covered. Flags kept between steps remember a
// confirmed trump, a running trade and a turn already played, because the screen takes time to
// show the result.
constexpr int kHumanSeat = GameScreen::kHumanSeat;
constexpr float kShownAlpha = 0.99f;

// Fully up: active, opaque and not still sliding in or fading out.
bool Shown(const engine::Element* e) {
    if (!e || !e->ActiveInHierarchy() || e->IsCollapsed()) return false;
    const auto* group = e->GetComponent<engine::FadeGroup>();
    return !group || group->alpha >= kShownAlpha;
}

}  // namespace

Autopilot::Autopilot(engine::HeadlessDriver& driver) : driver_(driver) {}

// Returns whether a game scene is up. While the reader reports the same scene, the memory between
// steps is kept; for a new one the face reader is rebuilt if there is a toolkit, and the flags and
// the trade's starting hand are cleared, so nothing carries over from the previous game.
bool Autopilot::Refresh() {
    const GameScreenReader::Reading reading = screenReader_.Refresh(driver_.GetEngine().SceneRoot());
    if (reading == GameScreenReader::Reading::None || !Screen().IsGameScene()) return false;
    if (reading == GameScreenReader::Reading::Same) return true;
    if (engine::Element* toolkit = Screen().cardToolkit.Get())
        reader_ = CardFaceReader(toolkit->GetComponent<CardBuilder>());
    waitingForTurnEnd_ = false;
    trumpConfirmed_ = false;
    inTrade_ = false;
    tradeStartHand_.clear();
    return true;
}

bool Autopilot::IsGameOver() {
    if (!Refresh()) return false;
    engine::Element* playAgain = Screen().playAgain.Get();
    return playAgain && playAgain->ActiveInHierarchy();
}

bool Autopilot::PlayToGameOver(float timeLimit) {
    // The limit runs on the driver's clock, counted from this call.
    const double end = driver_.Now() + timeLimit;
    while (!IsGameOver()) {
        if (driver_.Now() >= end) return false;
        Step();
        driver_.Advance();
        // A stalled driver ends the loop at once; the last look catches a game over that the final
        // advance brought about.
        if (driver_.Stalled()) return IsGameOver();
    }
    return true;
}

bool Autopilot::CloseFullScreenAd() {
    engine::Element* close =
        driver_.GetEngine().PersistentRoot().Find(engine::HouseAdsSdk::kInterstitialClosePath);
    return Shown(close) && Touch(close);
}

Autopilot::Action Autopilot::Step() {
    if (!Refresh()) return Action::None;
    // What is on top answers first: an advertisement, the back panel, the score card,
    // then the seat's panels.
    if (CloseFullScreenAd()) return Action::ClosedAd;
    // From here on the first panel shown decides the step: if its touch fails, the result is None
    // and the branches below are not tried.
    if (Shown(Screen().backPanel.Get())) return CloseBackPanel();
    if (Shown(Screen().scoreCard.Get())) return AnswerScoreCard();
    engine::Element* trumpPanel = Screen().trumpPanel.Get();
    // The flag falls only when the panel is inactive, not while it is still sliding or fading.
    // Dropping it earlier could answer the same panel twice; keeping it longer would leave the
    // next round's panel unanswered.
    if (trumpConfirmed_ && !(trumpPanel && trumpPanel->ActiveSelf())) trumpConfirmed_ = false;
    if (Shown(trumpPanel) && !trumpConfirmed_) return ChooseTrump();
    if (Shown(Screen().tradingPanel.Get())) return Trade();
    // The trade also lasts until its panel is inactive, so a panel that is briefly less than
    // opaque does not restart the count of taken and given cards.
    if (inTrade_ && !(Screen().tradingPanel && Screen().tradingPanel->ActiveSelf())) {
        inTrade_ = false;
        tradeStartHand_.clear();
    }
    return PlayCard();
}

bool Autopilot::Touch(engine::Element* element) {
    if (!element || !element->ActiveInHierarchy() || element->IsCollapsed()) return false;
    // Look before touching: something may lie over the target (a panel sliding away),
    // and a touch there would go to that instead.
    engine::Element& root = driver_.GetEngine().SceneRoot();
    engine::Element& canvas = root.Parent() ? *root.Parent() : root;
    // Receivers are compared rather than the elements themselves, so a hit on a different element
    // with the same receiver still counts as the target.
    if (engine::TouchReceiver(engine::HitTest(canvas, element->WorldCenter())) !=
        engine::TouchReceiver(element)) {
        ++counters_.coveredTargets;
        return false;
    }
    const bool reached = driver_.TouchElement(*element);
    // Counted apart from coveredTargets: here the touch was made but did not reach the element,
    // while a covered target is never touched.
    if (!reached) ++counters_.missedTouches;
    return reached;
}

// --- Panels ----------------------------------------------------------------------------

Autopilot::Action Autopilot::CloseBackPanel() {
    return Touch(Screen().stayButton.Get()) ? Action::ClosedBackPanel : Action::None;
}

Autopilot::Action Autopilot::AnswerScoreCard() {
    engine::Element* next = Screen().nextRound.Get();
    // The next-round button is tried first, so it wins if both buttons are active.
    if (next && next->ActiveInHierarchy()) {
        if (!Touch(next)) return Action::None;
        ++counters_.nextRounds;
        return Action::NextRound;
    }
    engine::Element* cont = Screen().continueButton.Get();
    if (cont && cont->ActiveInHierarchy())
        return Touch(cont) ? Action::ClosedScoreCard : Action::None;
    return Action::None;  // the game-over form: nothing more to do here
}

Autopilot::Action Autopilot::ChooseTrump() {
    const std::vector<CardRef> hand = reader_.ReadCards(reader_.CardViews(Screen().humanHand.Get()));
    if (hand.empty()) return Action::None;
    // The rule only advises: the seat's own lines are the human seat's, never a
    // computer seat's.
    const CardType suit = rules::GetBotTrumpChoice(hand, kHumanSeat, rules::RuleLog::Silent).suit;
    if (suit == CardType::None) return Action::None;
    const int k = static_cast<int>(suit);
    // The answer takes two steps: one touches the suit's button, and a later one finds that suit's
    // tick active and presses confirm. A tick on a different suit does not count, so the advised
    // suit is chosen first.
    engine::Element* tick = Screen().Tick(k);
    if (tick && tick->ActiveSelf()) {
        if (!Touch(Screen().confirm.Get())) return Action::None;
        // The panel slides away now; one press is the answer.
        trumpConfirmed_ = true;
        ++counters_.trumpChoices;
        return Action::ConfirmedTrump;
    }
    return Touch(Screen().SuitButton(k)) ? Action::ChoseSuit : Action::None;
}

// Returns the first hand found under the human layer's other children, or null if there is none.
engine::Element* Autopilot::TradingPartnerHand() const {
    engine::Element* layer = Screen().humanLayer.Get();
    if (!layer) return nullptr;
    for (int i = 0; i < layer->ChildCount(); ++i) {
        engine::Element* child = layer->GetChild(i);
        if (child == Screen().humanHand.Get()) continue;
        if (engine::Element* hand = child->Find(gamescene::names::kHand)) return hand;
    }
    return nullptr;
}

Autopilot::Action Autopilot::Trade() {
    engine::Element* holder = Screen().humanHand.Get();
    engine::Element* partner = TradingPartnerHand();
    if (!holder || !partner) return Action::None;
    const std::vector<engine::Element*> mine = reader_.CardViews(holder);
    // A person waits for the cards to settle before the next touch.
    if (std::any_of(mine.begin(), mine.end(),
                    [this](const engine::Element* v) { return reader_.IsTurning(*v); }))
        return Action::None;

    // The starting hand is recorded once, before the first take, because both counts below are
    // measured against it.
    if (!inTrade_) {
        inTrade_ = true;
        ++counters_.tradesSeen;
        tradeStartHand_.clear();
        lastGiven_.Reset();
        for (engine::Element* v : mine)
            if (reader_.IsFaceUp(*v)) tradeStartHand_.emplace_back(v);
    }
    // Cards that came from the other seat, and own cards that went to it.
    const auto isStartCard = [this](const engine::Element* v) {
        return std::any_of(tradeStartHand_.begin(), tradeStartHand_.end(),
                           [v](const engine::Ref<engine::Element>& r) { return r.Get() == v; });
    };
    const auto taken = std::count_if(mine.begin(), mine.end(),
                                     [&](const engine::Element* v) { return !isStartCard(v); });
    const auto given =
        std::count_if(tradeStartHand_.begin(), tradeStartHand_.end(), [&](const auto& r) {
            const engine::Element* v = r.Get();
            // The card just given may not have started to turn yet.
            return v && (!reader_.IsFaceUp(*v) || r == lastGiven_);
        });

    // Takes and gives alternate. At 0 taken and 0 given it takes; at 1 and 0 it gives; at 1 and 1
    // it takes again.
    if (taken <= given) {
        // Taking: the leftmost card still lying in the other seat's slots.
        std::vector<engine::Element*> theirs = reader_.CardViews(partner);
        if (theirs.empty()) return Action::None;
        engine::Element* pick = *std::min_element(
            theirs.begin(), theirs.end(),
            [](auto* a, auto* b) { return a->WorldPosition().x < b->WorldPosition().x; });
        // A card still under the partner's hand after the touch was not taken, so the take is not
        // counted.
        if (!Touch(pick) || pick->Parent() == partner) return Action::None;
        ++counters_.takes;
        return Action::TookCard;
    }

    // Giving: the lowest card it held when the trade began, non-trumps first.
    const CardType trump = reader_.ReadTrump(Screen().trump.Get(), Screen().trumpIcon.Get());
    engine::Element* pick = nullptr;
    // Pairs compare the trump flag first and false sorts before true, so a plain ace {false, 14}
    // is given before a trump eight {true, 8}. The starting pair loses to any real card.
    std::pair<bool, int> best{true, std::numeric_limits<int>::max()};
    for (const auto& ref : tradeStartHand_) {
        engine::Element* v = ref.Get();
        // Skips cards that have left the row or been turned face down, so a card already given is
        // not picked again.
        if (!v || v->Parent() != holder || !reader_.IsFaceUp(*v)) continue;
        const CardRef card = reader_.ReadCard(*v);
        if (!card) continue;
        const std::pair<bool, int> key{card->GetCardType() == trump, card->GetValue()};
        if (key < best) {
            best = key;
            pick = v;
        }
    }
    if (!pick || !Touch(pick)) return Action::None;
    // From now on this card counts as given even while it is face up. Without that, the next step
    // could still see 1 taken and 0 given and give a second card.
    lastGiven_ = pick;
    ++counters_.gives;
    return Action::GaveCard;
}

// --- Card play ---------------------------------------------------------------------------

bool Autopilot::IsMyTurn() const {
    const engine::Element* turn = Screen().turn.Get();
    if (!turn || !turn->ActiveInHierarchy()) return false;
    const auto* group = turn->GetComponent<engine::FadeGroup>();
    // Both opacity and horizontal scale must reach 0.99, so a turn mark still growing or fading is
    // not taken for a turn.
    return (!group || group->alpha >= kShownAlpha) && turn->LocalScale().x >= kShownAlpha;
}

Autopilot::Action Autopilot::PlayCard() {
    if (waitingForTurnEnd_) {
        const engine::Element* turn = Screen().turn.Get();
        const auto* group = turn ? turn->GetComponent<engine::FadeGroup>() : nullptr;
        // After a play, nothing is done until the turn mark is inactive or below half opacity,
        // which keeps one turn from being played twice. At 0.7 it still waits; at 0.4 the wait
        // ends, but IsMyTurn refuses until the mark is fully up again. A mark without a FadeGroup
        // ends the wait at once.
        if (turn && turn->ActiveSelf() && group && group->alpha >= 0.5f) return Action::None;
        waitingForTurnEnd_ = false;
    }
    if (!IsMyTurn()) return Action::None;

    engine::Element* holder = Screen().humanHand.Get();
    const std::vector<engine::Element*> views = reader_.CardViews(holder);
    const std::vector<CardRef> hand = reader_.ReadCards(views);
    // The rule answers with an index into hand, which is then used on views. If a card could not
    // be read the lists would no longer line up, so the step waits.
    if (hand.empty() || hand.size() != views.size()) return Action::None;

    std::vector<CardRef> trick;
    for (engine::Element* v : reader_.CardViews(Screen().trickArea.Get()))
        if (!v->IsCollapsed())
            if (CardRef card = reader_.ReadCard(*v)) trick.push_back(card);

    // The played-values argument is a fresh default object, so nothing remembered from earlier
    // tricks reaches the rule.
    const auto choice = rules::GetPlayingCards(
        hand, trick, reader_.ReadTrump(Screen().trump.Get(), Screen().trumpIcon.Get()), rules::kSeatCount,
        kHumanSeat, "Player", rules::PlayedValuesBySuit{}, rules::RuleLog::Silent);
    if (!choice) return Action::None;
    engine::Element* pick = views[static_cast<std::size_t>(choice->handIndex)];
    // The screen has the last word: if the rule's card is darkened, the disagreement is counted
    // and the first card that is not darkened is played instead.
    if (reader_.IsDarkened(*pick)) {
        ++counters_.ruleDisagreements;
        auto legal = std::find_if(views.begin(), views.end(), [this](const engine::Element* v) {
            return !reader_.IsDarkened(*v);
        });
        if (legal == views.end()) return Action::None;
        pick = *legal;
    }
    if (!Touch(pick)) return Action::None;
    // The card leaves the row for the table at once when the seat takes it.
    if (pick->Parent() == holder) return Action::None;
    ++counters_.plays;
    waitingForTurnEnd_ = true;
    return Action::PlayedCard;
}
