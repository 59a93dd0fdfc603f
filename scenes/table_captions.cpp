// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/table_captions.h"

#include <string>

#include "engine/core/engine.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/player.h"
#include "scenes/game_scene_paths.h"
#include "scenes/scene_services_paths.h"
#include "scenes/service_layout.h"

using engine::Element;
using game::CardTradingManager;
using game::Player;
using game::TouchAnswer;
using engine::TextLabel;
namespace layout = services_layout;
namespace names = gamescene::names;
namespace paths = gamescene::paths;

namespace {

constexpr engine::Color kCaptionColor{1, 0.86f, 0.3f, 1};
constexpr engine::Color kPanelTextColor{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kPlateColor{0, 0, 0, 0.72f};
// Above the trick, where the felt is bare while cards change hands.
constexpr engine::Vec2 kTradeCaptionAt{0, 190};
// Over the panels' top edge, between the buttons at the top left and the trump
// indicator, so it reads over a panel too; a long reason wraps onto a second line.
constexpr engine::Vec2 kRefusalAt{50, 385};
constexpr engine::Vec2 kRefusalSize{780, 72};
constexpr engine::Vec2 kCaptionSize{1000, 52};

// Sets the text only when it changed, so a still table is not drawn again.
void SetIfChanged(TextLabel& label, std::string text) {
    if (label.Text() != text) label.SetText(std::move(text));
}

// A caption on a dark plate, hidden until there is something to say.
TextLabel& AddCaption(Element& root, const std::string& name, engine::Vec2 at, engine::Vec2 size, float fontSize,
                      bool oneLine) {
    Element& plate = layout::Place(root, name, at, size);
    layout::AddImage(plate, "", kPlateColor);
    TextLabel& text = layout::AddLabel(plate, names::kText, "", {0, 0}, size - engine::Vec2{30, 6}, fontSize,
                                       kCaptionColor);
    text.bold = true;
    text.fitToWidth = oneLine;
    plate.SetActive(false);
    return text;
}

}  // namespace

SeatNames TableCaptions::Names() const {
    SeatNames names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (seatNames[i]) names[i] = seatNames[i]->Text();
    return names;
}

void TableCaptions::ShowRefusal(const TouchAnswer& answer) {
    if (!refusalCaption) return;
    std::string text = RefusalText(answer, Names());
    if (text.empty()) return;
    Element& plate = *refusalCaption->GetElement().Parent();
    SetIfChanged(*refusalCaption, std::move(text));
    plate.SetActive(true);
    // A second refusal keeps the caption up for the full time again.
    hideRefusal_.Kill();
    const float scale = GetEngine().TimeScale();
    hideRefusal_ = GetEngine().Tweens().Delay(*this, kRefusalShownFor * scale, [&plate] { plate.SetActive(false); });
}

void TableCaptions::ShowTradeCaption() {
    if (!tradeCaption) return;
    const auto& trade = trading ? trading->CurrentTrade() : std::nullopt;
    // The person's own trade speaks on its panel.
    const bool shown = trade && !(player && trade->takingSeat == 0);
    Element& plate = *tradeCaption->GetElement().Parent();
    if (!shown) {
        if (plate.ActiveSelf()) plate.SetActive(false);
        return;
    }
    SetIfChanged(*tradeCaption, TradeCaptionText(trade->takingSeat, trade->givingSeat, trade->cardCount, Names()));
    if (!plate.ActiveSelf()) plate.SetActive(true);
}

void TableCaptions::ShowTradingPanelTexts() {
    if (!player) return;
    if (tradeStep && player->_isTradingCards)
        SetIfChanged(*tradeStep, TradeStepText(player->_isTakingTradingCard, player->_takingCardsFromPlayerIndex, Names()));
    const auto& trade = trading ? trading->CurrentTrade() : std::nullopt;
    if (tradeReason && trade && trade->takingSeat == 0 && player->mRound) {
        const rules::RoundState& round = *player->mRound;
        const int above = round.lastRoundWon[0] - round.lastRoundTargets[0];
        SetIfChanged(*tradeReason, TradeReasonText(above, trade->cardCount, trade->givingSeat, Names()));
    }
    if (trumpReason && player->mSetTrumpCallback && player->mRound)
        SetIfChanged(*trumpReason, TrumpReasonText(player->mRound->targets[0]));
}

void TableCaptions::Update() {
    ShowTradeCaption();
    ShowTradingPanelTexts();
}

TableCaptions& AddTableCaptions(Element& root) {
    auto& captions = root.CreateChild(names::kTableCaptions).AddComponent<TableCaptions>();
    if (Element* managers = engine::FindOrReport(root, paths::kManagers)) captions.trading = managers->GetComponent<CardTradingManager>();
    Player* player = nullptr;
    if (Element* seat = engine::FindOrReport(root, paths::SeatPath(0))) player = seat->GetComponent<Player>();
    captions.player = player;
    for (int i = 0; i < rules::kSeatCount; ++i)
        if (Element* name = engine::FindOrReport(root, paths::SeatNamePath(i)))
            captions.seatNames[static_cast<std::size_t>(i)] = name->GetComponent<TextLabel>();
    captions.tradeCaption = &AddCaption(root, names::kTradeCaption, kTradeCaptionAt, kCaptionSize, 32, true);
    captions.refusalCaption = &AddCaption(root, names::kRefusalCaption, kRefusalAt, kRefusalSize, 28, false);
    // The trade caption lies on the table, under the shared overlay; a refusal reads over
    // the panels too, and only the score card (which leaves nothing to touch) covers it.
    if (Element* overlay = engine::FindOrReport(root, sceneservices::paths::kDarkOverlay))
        captions.tradeCaption->GetElement().Parent()->SetSiblingIndex(overlay->SiblingIndex());
    if (Element* scoreCard = engine::FindOrReport(root, paths::kScoreCardBackdrop))
        captions.refusalCaption->GetElement().Parent()->SetSiblingIndex(scoreCard->SiblingIndex());
    // The person's panels exist only where a person sits in seat 0.
    if (!player) return captions;
    if (Element* hint = engine::FindOrReport(root, paths::kTradingHint)) captions.tradeStep = hint->GetComponent<TextLabel>();
    if (Element* panel = engine::FindOrReport(root, paths::kTradingPanel)) {
        captions.tradeReason = &layout::AddLabel(*panel, names::kReason, "", {90, 140}, {1300, 44}, 28, kPanelTextColor);
        captions.tradeReason->fitToWidth = true;
    }
    if (Element* panel = engine::FindOrReport(root, paths::kTrumpPanel)) {
        captions.trumpReason = &layout::AddLabel(*panel, names::kReason, "", {0, 133}, {940, 36}, 26, kPanelTextColor);
        captions.trumpReason->fitToWidth = true;
    }
    engine::Ref<TableCaptions> ref(&captions);
    player->mOnTouchRefused = [ref](const TouchAnswer& answer) {
        if (TableCaptions* c = ref.Get()) c->ShowRefusal(answer);
    };
    return captions;
}
