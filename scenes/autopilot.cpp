#include "scenes/autopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/ui/hit_test.h"
#include "engine/ui/widgets.h"
#include "gameplay/bot_play.h"
#include "gameplay/bot_trump.h"
#include "playing_card_sdk/card_builder.h"

namespace {

constexpr int kSeatCount = 3;
constexpr int kHumanSeat = 0;
constexpr float kShownAlpha = 0.99f;
constexpr float kScaleEpsilon = 1e-3f;

// Fully up: active, opaque and not still sliding in or fading out.
bool Shown(const engine::Element* e) {
    if (!e || !e->ActiveInHierarchy() || e->IsCollapsed()) return false;
    const auto* group = e->GetComponent<engine::FadeGroup>();
    return !group || group->alpha >= kShownAlpha;
}

bool NearZero(float v) { return std::fabs(v) <= kScaleEpsilon; }
bool NearOne(float v) { return std::fabs(v - 1) <= kScaleEpsilon; }

int ValueFromLabel(const std::string& text, CardType suit) {
    if (text == "A") return 14;
    if (text == "K") return 13;
    if (text == "Q") return 12;
    if (text == "J") return 11;
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return -1;
    const int shown = std::stoi(text);
    // The two sevens of the deck outrank everything: hearts 16, spades 15.
    if (shown == 7) return suit == CardType::Heart ? 16 : 15;
    return shown;
}

int SuitBySprite(const std::vector<engine::SpriteAsset>& symbols, const engine::SpriteAsset& sprite) {
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (!sprite.IsEmpty() && symbols[i] == sprite) return static_cast<int>(i);
    return -1;
}

}  // namespace

Autopilot::Autopilot(engine::HeadlessDriver& driver) : driver_(driver) {}

bool Autopilot::Refresh() {
    if (screen_.managers) return true;
    engine::Element& root = driver_.GetEngine().SceneRoot();
    engine::Element* managers = root.Find("Managers");
    if (!managers) return false;
    Screen s;
    s.managers = managers;
    auto find = [&root](const char* path) { return engine::Ref<engine::Element>(root.Find(path)); };
    s.backPanel = find("BackPanel/Panel");
    s.stayButton = find("BackPanel/Panel/StayButton");
    s.scoreCard = find("ScoreCard");
    s.nextRound = find("ScoreCard/NextRoundButton");
    s.continueButton = find("ScoreCard/ContinueButton");
    s.playAgain = find("ScoreCard/PlayAgainButton");
    s.trumpPanel = find("TrumpPanel");
    s.confirm = find("TrumpPanel/ConfirmButton");
    for (int suit = 0; suit < 4; ++suit) {
        const std::string button = "TrumpPanel/Suit" + std::to_string(suit);
        s.suitButtons.push_back(find(button.c_str()));
        s.ticks.push_back(find((button + "/Tick").c_str()));
    }
    s.tradingPanel = find("TradingPanel");
    s.humanLayer = find("HumanHand");
    s.humanHand = find("HumanHand/Hand");
    s.turn = find("Seat0/Turn");
    s.trump = find("Trump");
    s.trumpIcon = find("Trump/Icon");
    s.trickArea = find("TrickArea");
    if (engine::Element* toolkit = root.Find("CardToolkit")) s.cardBuilder = toolkit->GetComponent<CardBuilder>();
    screen_ = std::move(s);
    waitingForTurnEnd_ = false;
    trumpConfirmed_ = false;
    inTrade_ = false;
    tradeStartHand_.clear();
    return true;
}

bool Autopilot::IsGameOver() {
    if (!Refresh()) return false;
    engine::Element* playAgain = screen_.playAgain.Get();
    return playAgain && playAgain->ActiveInHierarchy();
}

bool Autopilot::PlayToGameOver(float timeLimit) {
    const double end = driver_.Now() + timeLimit;
    while (!IsGameOver()) {
        if (driver_.Now() >= end) return false;
        Step();
        driver_.Advance();
    }
    return true;
}

Autopilot::Action Autopilot::Step() {
    if (!Refresh()) return Action::None;
    // What is on top answers first: the back panel, the score card, then the seat's panels.
    if (Shown(screen_.backPanel.Get())) return CloseBackPanel();
    if (Shown(screen_.scoreCard.Get())) return AnswerScoreCard();
    engine::Element* trumpPanel = screen_.trumpPanel.Get();
    if (trumpConfirmed_ && !(trumpPanel && trumpPanel->ActiveSelf())) trumpConfirmed_ = false;
    if (Shown(trumpPanel) && !trumpConfirmed_) return ChooseTrump();
    if (Shown(screen_.tradingPanel.Get())) return Trade();
    if (inTrade_ && !(screen_.tradingPanel && screen_.tradingPanel->ActiveSelf())) {
        inTrade_ = false;
        tradeStartHand_.clear();
    }
    return PlayCard();
}

bool Autopilot::Touch(engine::Element* element) {
    // Looks before touching: where something else lies on top (a panel sliding up over
    // the row), the touch would press that instead, so a person waits.
    bool reached = false;
    if (element && element->ActiveInHierarchy()) {
        engine::Element& canvas = *driver_.GetEngine().SceneRoot().Parent();
        engine::Element* onTop = engine::TouchReceiver(engine::HitTest(canvas, element->WorldCenter()));
        reached = onTop && onTop == engine::TouchReceiver(element) && driver_.TouchElement(*element);
    }
    if (!reached) ++counters_.missedTouches;
    return reached;
}

// --- Panels ----------------------------------------------------------------------------

Autopilot::Action Autopilot::CloseBackPanel() {
    return Touch(screen_.stayButton.Get()) ? Action::ClosedBackPanel : Action::None;
}

Autopilot::Action Autopilot::AnswerScoreCard() {
    engine::Element* next = screen_.nextRound.Get();
    if (next && next->ActiveInHierarchy()) {
        if (!Touch(next)) return Action::None;
        ++counters_.nextRounds;
        return Action::NextRound;
    }
    engine::Element* cont = screen_.continueButton.Get();
    if (cont && cont->ActiveInHierarchy()) return Touch(cont) ? Action::ClosedScoreCard : Action::None;
    return Action::None;  // the game-over form: nothing more to do here
}

Autopilot::Action Autopilot::ChooseTrump() {
    const std::vector<CardRef> hand = ReadCards(CardViews(screen_.humanHand.Get()));
    if (hand.empty()) return Action::None;
    const CardType suit = rules::GetBotTrumpChoice(hand, kHumanSeat).suit;
    if (suit == CardType::None) return Action::None;
    const auto k = static_cast<std::size_t>(suit);
    engine::Element* tick = k < screen_.ticks.size() ? screen_.ticks[k].Get() : nullptr;
    if (tick && tick->ActiveSelf()) {
        if (!Touch(screen_.confirm.Get())) return Action::None;
        // The panel slides away now; one press is the answer.
        trumpConfirmed_ = true;
        ++counters_.trumpChoices;
        return Action::ConfirmedTrump;
    }
    return Touch(k < screen_.suitButtons.size() ? screen_.suitButtons[k].Get() : nullptr) ? Action::ChoseSuit
                                                                                           : Action::None;
}

engine::Element* Autopilot::TradingPartnerHand() const {
    engine::Element* layer = screen_.humanLayer.Get();
    if (!layer) return nullptr;
    for (int i = 0; i < layer->ChildCount(); ++i) {
        engine::Element* child = layer->GetChild(i);
        if (child == screen_.humanHand.Get()) continue;
        if (engine::Element* hand = child->Find("Hand")) return hand;
    }
    return nullptr;
}

Autopilot::Action Autopilot::Trade() {
    engine::Element* holder = screen_.humanHand.Get();
    engine::Element* partner = TradingPartnerHand();
    if (!holder || !partner) return Action::None;
    const std::vector<engine::Element*> mine = CardViews(holder);
    // A person waits for the cards to settle before the next touch.
    if (std::any_of(mine.begin(), mine.end(), [this](const engine::Element* v) { return IsTurning(*v); }))
        return Action::None;

    if (!inTrade_) {
        inTrade_ = true;
        ++counters_.tradesSeen;
        tradeStartHand_.clear();
        lastGiven_.Reset();
        for (engine::Element* v : mine)
            if (IsFaceUp(*v)) tradeStartHand_.emplace_back(v);
    }
    // Cards that came from the other seat, and own cards that went to it.
    const auto isStartCard = [this](const engine::Element* v) {
        return std::any_of(tradeStartHand_.begin(), tradeStartHand_.end(),
                           [v](const engine::Ref<engine::Element>& r) { return r.Get() == v; });
    };
    const auto taken = std::count_if(mine.begin(), mine.end(), [&](const engine::Element* v) { return !isStartCard(v); });
    const auto given = std::count_if(tradeStartHand_.begin(), tradeStartHand_.end(), [&](const auto& r) {
        const engine::Element* v = r.Get();
        // The card just given may not have started to turn yet.
        return v && (!IsFaceUp(*v) || r == lastGiven_);
    });

    if (taken <= given) {
        // Taking: the leftmost card still lying in the other seat's slots.
        std::vector<engine::Element*> theirs = CardViews(partner);
        if (theirs.empty()) return Action::None;
        engine::Element* pick = *std::min_element(theirs.begin(), theirs.end(), [](auto* a, auto* b) {
            return a->WorldPosition().x < b->WorldPosition().x;
        });
        if (!Touch(pick) || pick->Parent() == partner) return Action::None;
        ++counters_.takes;
        return Action::TookCard;
    }

    // Giving: the lowest card it held when the trade began, non-trumps first.
    const CardType trump = ReadTrump();
    engine::Element* pick = nullptr;
    std::pair<bool, int> best{true, std::numeric_limits<int>::max()};
    for (const auto& ref : tradeStartHand_) {
        engine::Element* v = ref.Get();
        if (!v || v->Parent() != holder || !IsFaceUp(*v)) continue;
        const CardRef card = ReadCard(*v);
        if (!card) continue;
        const std::pair<bool, int> key{card->GetCardType() == trump, card->GetValue()};
        if (key < best) {
            best = key;
            pick = v;
        }
    }
    if (!pick || !Touch(pick)) return Action::None;
    lastGiven_ = pick;
    ++counters_.gives;
    return Action::GaveCard;
}

// --- Card play ---------------------------------------------------------------------------

bool Autopilot::IsMyTurn() const {
    const engine::Element* turn = screen_.turn.Get();
    if (!turn || !turn->ActiveInHierarchy()) return false;
    const auto* group = turn->GetComponent<engine::FadeGroup>();
    return (!group || group->alpha >= kShownAlpha) && turn->LocalScale().x >= kShownAlpha;
}

Autopilot::Action Autopilot::PlayCard() {
    if (waitingForTurnEnd_) {
        const engine::Element* turn = screen_.turn.Get();
        const auto* group = turn ? turn->GetComponent<engine::FadeGroup>() : nullptr;
        if (turn && turn->ActiveSelf() && group && group->alpha >= 0.5f) return Action::None;
        waitingForTurnEnd_ = false;
    }
    if (!IsMyTurn()) return Action::None;

    engine::Element* holder = screen_.humanHand.Get();
    const std::vector<engine::Element*> views = CardViews(holder);
    const std::vector<CardRef> hand = ReadCards(views);
    if (hand.empty() || hand.size() != views.size()) return Action::None;

    std::vector<CardRef> trick;
    for (engine::Element* v : CardViews(screen_.trickArea.Get()))
        if (!v->IsCollapsed())
            if (CardRef card = ReadCard(*v)) trick.push_back(card);

    const auto choice = rules::GetPlayingCards(hand, trick, ReadTrump(), kSeatCount, kHumanSeat, "Player",
                                               rules::PlayedValuesBySuit{});
    if (!choice) return Action::None;
    engine::Element* pick = views[static_cast<std::size_t>(choice->handIndex)];
    if (IsDarkened(*pick)) {
        ++counters_.ruleDisagreements;
        auto legal = std::find_if(views.begin(), views.end(), [this](const engine::Element* v) { return !IsDarkened(*v); });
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

// --- Reading the screen -------------------------------------------------------------------

std::vector<engine::Element*> Autopilot::CardViews(engine::Element* holder) const {
    std::vector<engine::Element*> views;
    if (!holder) return views;
    const int front = screen_.cardBuilder ? screen_.cardBuilder->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex;
    for (int i = 0; i < holder->ChildCount(); ++i) {
        engine::Element* child = holder->GetChild(i);
        if (child->ActiveSelf() && child->GetComponent<engine::Button>() && child->GetChild(front))
            views.push_back(child);
    }
    return views;
}

std::vector<CardRef> Autopilot::ReadCards(const std::vector<engine::Element*>& views) const {
    std::vector<CardRef> cards;
    for (const engine::Element* v : views)
        if (CardRef card = ReadCard(*v)) cards.push_back(card);
    return cards;
}

CardRef Autopilot::ReadCard(const engine::Element& view) const {
    const CardBuilder* builder = screen_.cardBuilder.Get();
    if (!builder) return nullptr;
    const engine::Element* front = view.GetChild(builder->cardFrontIndex);
    const engine::Element* valueElement = front ? front->GetChild(builder->pointsOrTypeIndex) : nullptr;
    const engine::Element* suitElement = front ? front->GetChild(builder->cardTypeSmIndex) : nullptr;
    const auto* label = valueElement ? valueElement->GetComponent<engine::TextLabel>() : nullptr;
    const auto* suitImage = suitElement ? suitElement->GetComponent<engine::Image>() : nullptr;
    if (!label || !suitImage) return nullptr;
    const int suit = SuitBySprite(builder->smallCardSymbols, suitImage->sprite);
    if (suit < 0) return nullptr;
    const CardType type = static_cast<CardType>(suit);
    const int value = ValueFromLabel(label->text, type);
    return value < 0 ? nullptr : MakeCard(type, value);
}

CardType Autopilot::ReadTrump() const {
    const engine::Element* trump = screen_.trump.Get();
    const engine::Element* icon = screen_.trumpIcon.Get();
    const CardBuilder* builder = screen_.cardBuilder.Get();
    if (!trump || !trump->ActiveInHierarchy() || !icon || !builder) return CardType::None;
    const auto* image = icon->GetComponent<engine::Image>();
    const int suit = image ? SuitBySprite(builder->bigCardSymbols, image->sprite) : -1;
    return suit < 0 ? CardType::None : static_cast<CardType>(suit);
}

bool Autopilot::IsFaceUp(const engine::Element& view) const {
    const CardBuilder* builder = screen_.cardBuilder.Get();
    const engine::Element* front = view.GetChild(builder ? builder->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex);
    const engine::Element* back = view.GetChild(builder ? builder->cardBackIndex : CardBuilder::kDefaultCardBackIndex);
    return front && back && NearOne(front->LocalScale().x) && NearZero(back->LocalScale().x);
}

bool Autopilot::IsTurning(const engine::Element& view) const {
    const CardBuilder* builder = screen_.cardBuilder.Get();
    const engine::Element* front = view.GetChild(builder ? builder->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex);
    const engine::Element* back = view.GetChild(builder ? builder->cardBackIndex : CardBuilder::kDefaultCardBackIndex);
    if (!front || !back) return false;
    const float f = front->LocalScale().x, b = back->LocalScale().x;
    return !((NearOne(f) && NearZero(b)) || (NearZero(f) && NearOne(b)));
}

bool Autopilot::IsDarkened(const engine::Element& view) const {
    const CardBuilder* builder = screen_.cardBuilder.Get();
    const engine::Element* overlay =
        view.GetChild(builder ? builder->darkOverlayIndex : CardBuilder::kDefaultDarkOverlayIndex);
    return overlay && overlay->ActiveSelf();
}
