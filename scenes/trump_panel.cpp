// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/trump_panel.h"

#include <array>

#include "common/game_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "playing_card_sdk/default_card_sprites.h"
#include "gameplay/player.h"
#include "scenes/game_scene_widgets.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"

using game::Player;

namespace gamescene {

namespace {

// Lays out the panel on which the human seat picks trump, and passes its touches on to the player.
// A row of suit buttons is built first, then the confirm button; a suit touch reports the suit's
// index, and the confirm touch goes to a separate handler. Nothing here shows a choice: the ticks
// start inactive and the covers transparent, and pointers to them go back to the caller in
// TrumpPanelParts.
constexpr engine::Vec2 kPanelPosition{0, 110};
constexpr engine::Vec2 kPanelSize{1000, 500};
constexpr engine::Vec2 kSuitButtonSize{180, 200};
constexpr float kSuitButtonY = 10;
constexpr float kSuitButtonGap = 220;
const engine::Color kTextColor{0.1f, 0.1f, 0.12f, 1};

// One suit button; its tick and cover lie over it and let its touches through.
engine::Element& BuildSuitButton(engine::Element& panel, int suit, Player& player,
                                 TrumpPanelParts& parts) {
    // Centres the row on the panel: suits 0 to 3 give x = -330, -110, 110 and 330. With buttons
    // 180 wide, neighbours are 40 apart and the outermost edges reach 420 of the panel's half
    // width of 500.
    const float x = (static_cast<float>(suit) - 1.5f) * kSuitButtonGap;
    engine::Element& button = AddImage(panel, scenepaths::Numbered(names::kSuit, suit), "card_front",
                                       {x, kSuitButtonY}, kSuitButtonSize, true)
                                  .GetElement();
    // The suit is captured by value because the parameter is gone once the button is built. The
    // player is captured by reference, so it has to outlive the button.
    button.AddComponent<engine::Button>().AddListener(
        [&player, suit] { player.OnTrumpCardClick(suit); });
    // Read while building, so the icon's sprite follows the setting as it stood then.
    const bool fourColour =
        game_settings::ReadFlag(engine::Engine::Current().Prefs(), game_settings::kFourColourKey);
    AddImage(button, names::kIcon, BigSuitSprite(suit, fourColour), {0, 0}, {110, 110});

    engine::Element& cover = AddElement(button, names::kCover, {0, 0}, kSuitButtonSize);
    cover.AddComponent<engine::Image>(engine::SpriteAsset{}, engine::Color(0, 0, 0, 1))
        .raycastTarget = false;
    engine::FadeGroup& coverGroup = cover.AddComponent<engine::FadeGroup>();
    coverGroup.alpha = 0;
    parts.covers.push_back(&coverGroup);

    engine::Element& tick = AddImage(button, names::kTick, "tick", {62, 72}, {64, 64}).GetElement();
    tick.SetActive(false);
    parts.ticks.push_back(&tick);
    return button;
}

}  // namespace

TrumpPanelParts BuildTrumpPanel(engine::Element& root, Player& player) {
    TrumpPanelParts parts;
    engine::Element& panel = AddElement(root, names::kTrumpPanel, kPanelPosition, kPanelSize);
    parts.panel = &panel.AddComponent<engine::FadeGroup>();
    parts.panel->alpha = 0;
    // The background takes touches, so a touch beside a button does not reach the table.
    AddImage(panel, "Background", "panel", {0, 0}, kPanelSize, true);
    AddLabel(panel, names::kTitle, engine::Tr("Choose Trump"), {0, 190}, {800, 70}, 52, kTextColor).bold = true;
    // The ascending order matters: the tick and cover lists grow by one per call, which makes a
    // suit's index its place in both.
    for (int suit = 0; suit < 4; ++suit) BuildSuitButton(panel, suit, player, parts);
    AddButton(panel, names::kConfirmButton, "button_green", engine::Tr("Confirm"), {0, -175}, {300, 90})
        .AddListener([&player] { player.OnTrumpCardReadyClick(); });
    panel.SetActive(false);
    return parts;
}

}  // namespace gamescene
