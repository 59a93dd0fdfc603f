// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/last_trick_view.h"

#include <algorithm>

#include "common/closes_on_back.h"
#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/hand_manager.h"
#include "scenes/mini_card.h"
#include "scenes/service_layout.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;
namespace game_names = gamescene::names;

using game::HandManager;

using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace {

constexpr engine::Color kDarkText{0.12f, 0.12f, 0.16f, 1};

// The seven of hearts and of spades carry the deck's values 16 and 15.
int FaceValue(int value) { return value >= 15 ? 7 : value; }

}  // namespace

void LastTrickView::Awake() {
    WantUpdates();
    WantKeys();
}

void LastTrickView::Update() {
    if (!hand) return;
    // A trick was judged: the trick manager keeps its cards in play order, and the
    // order of seats stays until the next trick starts.
    if (hand->_trickCompleteCount == seenCount_) return;
    seenCount_ = hand->_trickCompleteCount;
    if (hand->mPrevTrickCards.size() != last_.size() || hand->_trickPlayerSequence.size() != last_.size()) return;
    for (size_t i = 0; i < last_.size(); ++i) {
        const CardRef& card = hand->mPrevTrickCards[i];
        last_[i] = {hand->_trickPlayerSequence[i], card->GetCardType(), card->GetValue()};
    }
    hasTrick_ = true;
    if (IsOpen()) Fill();
}

bool LastTrickView::OnKey(const engine::KeyEvent& key) {
    if (key.key != engine::Key::L || key.ctrl || key.repeat) return false;
    Toggle();
    return true;
}

bool LastTrickView::IsOpen() const { return PanelAnimations::Shows(panel); }

void LastTrickView::Toggle() {
    if (!panel || !panels) return;
    if (IsOpen()) {
        panels->TogglePanel(*panel, false, false);
        return;
    }
    Fill();
    panel->GetElement().SetAsLastSibling();
    panels->TogglePanel(*panel, true, false);
}

void LastTrickView::Fill() {
    Element& p = panel->GetElement();
    if (Element* empty = p.Find(game_names::kEmpty)) empty->SetActive(!hasTrick_);
    for (int i = 0; i < rules::kSeatCount; ++i) {
        Element* slot = p.Find(scenepaths::Numbered(game_names::kSlot, i));
        if (!slot) continue;
        slot->SetActive(hasTrick_);
        if (!hasTrick_) continue;
        const Play& play = last_[static_cast<size_t>(i)];
        for (int c = slot->ChildCount() - 1; c >= 0; --c)
            if (slot->GetChild(c)->Name() == "Card") GetEngine().Destroy(*slot->GetChild(c));
        Element& card = AddMiniCard(*slot, "Card", {static_cast<int>(play.suit), FaceValue(play.value)}, {0, 20},
                                    play.value >= 15);
        card.SetLocalScale({1.4f, 1.4f, 1});
        const engine::TextLabel* name = play.seat >= 0 ? seatNames[static_cast<size_t>(play.seat)] : nullptr;
        Element* whoElement = engine::FindOrReport(*slot, game_names::kWho);
        if (auto* who = whoElement ? whoElement->GetComponent<engine::TextLabel>() : nullptr)
            who->SetText(name ? name->Text() : "?");
    }
}

LastTrickView& AddLastTrickView(Element& root, PanelAnimations& panels) {
    auto& view = root.CreateChild(game_names::kLastTrick).AddComponent<LastTrickView>();
    if (Element* managers = root.Find(game_paths::kManagers)) view.hand = managers->GetComponent<HandManager>();
    for (int i = 0; i < rules::kSeatCount; ++i) {
        Element* name = root.Find(game_paths::SeatNamePath(i));
        view.seatNames[static_cast<size_t>(i)] = name ? name->GetComponent<engine::TextLabel>() : nullptr;
    }
    auto& fade = layout::AddPanel(root, game_names::kLastTrickPanel, {0, 60}, {760, 460}, engine::Tr("LAST TRICK"));
    Element& panel = fade.GetElement();
    for (int i = 0; i < rules::kSeatCount; ++i) {
        Element& slot = layout::Place(panel, scenepaths::Numbered(game_names::kSlot, i), {-230.0f + 230.0f * float(i), -20}, {200, 300});
        layout::AddLabel(slot, game_names::kWho, "", {0, -120}, {200, 44}, 30, kDarkText);
    }
    layout::AddLabel(panel, game_names::kEmpty, engine::Tr("No trick has been played yet."), {0, -20}, {640, 60}, 32, kDarkText);
    layout::AddButton(panel, game_names::kCloseButton, "close_button", "", {330, 180}, {80, 80}, [&view] { view.Toggle(); });
    view.panel = &fade;
    view.panels = &panels;
    AddClosesOnBack(panel, [&view] { return view.IsOpen(); }, [&view] { view.Toggle(); });
    panels.RegisterPanel(panel);
    // Beside the score card's button.
    auto& button = layout::AddButton(root, game_names::kLastTrickButton, "button_blue", engine::Tr("Last trick"), {-480, 405}, {260, 70},
                                     [&view] { view.Toggle(); });
    if (engine::TextLabel* caption = layout::CaptionOf(button)) caption->fontSize = 30;
    return view;
}
