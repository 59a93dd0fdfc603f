// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/trading_panel.h"

#include "engine/core/log.h"
#include "scenes/game_scene_widgets.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"

namespace gamescene {

namespace {

// Between the trump indicator above (it stays in view: the trade is where it matters)
// and the human's row below.
constexpr engine::Vec2 kPanelPosition{0, 55};
constexpr engine::Vec2 kPanelSize{1640, 540};
constexpr engine::Vec2 kSlotSize{140, 200};
constexpr float kSlotScale = 0.8f;
constexpr float kSlotGap = 128;
constexpr float kSlotsCentreX = 90;
// Where the other seat's profile shows, inside the panel.
constexpr engine::Vec2 kOtherProfileAt{-672, 10};
const engine::Color kTextColor{0.1f, 0.1f, 0.12f, 1};

}  // namespace

TradingPanelParts BuildTradingPanel(engine::Element& root, engine::Vec2 seatProfileOffset) {
    TradingPanelParts parts;
    engine::Element& panel = AddElement(root, names::kTradingPanel, kPanelPosition, kPanelSize);
    parts.panel = &panel.AddComponent<engine::FadeGroup>();
    parts.panel->alpha = 0;
    AddImage(panel, "Background", "panel", {0, 0}, kPanelSize, true);
    parts.label = &AddLabel(panel, names::kLabel, engine::TrCount("Trade %d Card", "Trade %d Cards", 0), {0, 205}, {900, 70}, 52, kTextColor);
    parts.label->bold = true;
    AddLabel(panel, names::kTradingHint, engine::Tr("Take a card, then give one of yours back"), {kSlotsCentreX, -195},
             {1100, 50}, 32, kTextColor);

    engine::Element& slots =
        AddElement(panel, "Slots", {kSlotsCentreX, 0}, {kSlotGap * kTradingSlotCount, 220});
    for (int k = 0; k < kTradingSlotCount; ++k) {
        const float x = (static_cast<float>(k) - (kTradingSlotCount - 1) / 2.0f) * kSlotGap;
        engine::Image& frame = AddImage(slots, engine::Log::Join("Slot", k), "", {x, 0}, kSlotSize);
        frame.color = {0, 0, 0, 0.12f};
        frame.GetElement().SetLocalScale({kSlotScale, kSlotScale, 1});
        parts.slots.push_back(&frame.GetElement());
    }

    // A dark plate under the other seat's avatar, name, score and its caption, so the light
    // labels read.
    AddImage(panel, names::kProfilePlate, "panel_dark", kOtherProfileAt + engine::Vec2{0, -50},
             {256, 340});
    parts.otherSeatPlace =
        &AddElement(panel, "OtherSeatPlace", kOtherProfileAt - seatProfileOffset, {10, 10});
    panel.SetActive(false);

    // A bare element: it only keeps a place in the tree, and neither draws nor takes touches.
    parts.dummy = &AddElement(root, names::kOtherPlayerDummy, {0, 0}, {10, 10});
    return parts;
}

}  // namespace gamescene
