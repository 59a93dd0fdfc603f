// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/lobby_panels.h"

#include <string>

#include "common/closes_on_back.h"
#include "common/game_text.h"
#include "common/player_stats_manager.h"
#include "lobby/client_avatar_manager.h"
#include "lobby/player_profile_manager.h"
#include "lobby/rating_manager.h"
#include "lobby/ui_xp_system.h"
#include "scenes/service_layout.h"
#include "engine/core/text_catalog.h"
#include "scenes/lobby_scene_paths.h"

using engine::Color;
using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace lobby_names = lobbyscene::names;

namespace lobby_panels {

namespace {
// Counted from the panel's top right corner to the button's centre. On the 1000 by 760 profile
// panel the centre is at (450, 330), so the 80 wide button ends 10 inside the edges.
constexpr Vec2 kCloseButtonOffset{-50, -50};
constexpr Color kDarkText{0.12f, 0.12f, 0.16f, 1};
// A deep gold: a light one vanishes into the cream panel.
constexpr Color kLevelGold{0.87f, 0.52f, 0.04f, 1};

// Reads the panel's size once, so the size must be set before this call; a later resize would not
// move the button.
void AddCloseButton(Element& panel, std::function<void()> onClick) {
    Vec2 half = panel.Size() * 0.5f;
    layout::AddButton(panel, lobby_names::kCloseButton, "close_button", "", Vec2{half.x, half.y} + kCloseButtonOffset, {80, 80},
                      std::move(onClick));
}

// The back key closes the panel as its close button would.
void CloseOnBack(engine::FadeGroup& fade, std::function<void()> close) {
    engine::FadeGroup* f = &fade;
    // The back key is taken only while the panel is both active and interactable, so a closed
    // panel does not claim it.
    AddClosesOnBack(fade.GetElement(), [f] { return f->GetElement().ActiveSelf() && f->interactable; }, std::move(close));
}

// Two labels with the same text make a shadowed number. The black one is made first and shifted by
// (4, -4), so the gold one lies over it. Both start at "0" and have to be changed together, which
// is why GameText holds the pair.
GameText& AddGameText(Element& parent, const std::string& name, Vec2 position, float fontSize) {
    Element& e = layout::Place(parent, name, position, {220, 140});
    auto& text = e.AddComponent<GameText>();
    text.blackText = &layout::AddLabel(e, lobby_names::kBlack, "0", {4, -4}, {220, 140}, fontSize, Color::Black());
    text.coloredText = &layout::AddLabel(e, lobby_names::kColored, "0", {0, 0}, {220, 140}, fontSize, kLevelGold);
    return text;
}
}  // namespace

// Lays the panel out and hands its parts to the manager as plain pointers, while the handlers keep
// a reference to the manager. Each side must therefore outlive the other's use of it.
Element& BuildProfilePanel(Element& root, PlayerProfileManager& manager) {
    auto& fade = layout::AddPanel(root, lobby_names::kProfilePanel, {0, 0}, {1000, 760}, engine::Tr("PROFILE"));
    Element& panel = fade.GetElement();
    manager.mPanelHolderCg = &fade;

    Element& input = layout::Place(panel, lobby_names::kNameInput, {0, 210}, {560, 80});
    layout::AddImage(input, "panel_dark", Color::White(), true);
    auto& field = input.AddComponent<engine::InputField>();
    field.characterLimit = PlayerProfileManager::kNameCharacterLimit;
    field.textColor = Color::White();
    field.onEndEdit = [&manager] { manager.OnPlayerNameEdit(); };
    manager.playerNameInputField = &field;
    manager.playerNameText = &layout::AddLabel(panel, lobby_names::kName, "", {0, 130}, {560, 60}, 40, kDarkText);
    manager.playerNameText->fitToWidth = true;

    // The array keeps keys, and Tr looks them up in the loop, so each build of the panel uses the
    // language of that moment. There must be kStatisticsCount entries: a shorter list would leave
    // null captions at its end.
    static const char* kCaptions[kStatisticsCount] = {engine::TrKey("Games played"), engine::TrKey("Games won"), engine::TrKey("Win %"), engine::TrKey("Rounds played")};
    for (int i = 0; i < kStatisticsCount; ++i) {
        // Four columns centred on the panel: -330, -110, 110 and 330. The step of 220 leaves 4
        // between captions 216 wide.
        float x = -330.0f + 220.0f * static_cast<float>(i);
        layout::AddLabel(panel, scenepaths::Numbered(lobby_names::kCaption, i), engine::Tr(kCaptions[i]), {x, 20}, {216, 50}, 26, kDarkText);
        // Appended in caption order, so entry i belongs under caption i. Building twice for one
        // manager would add a second set behind the first.
        manager.statICountTexts.push_back(
            &layout::AddLabel(panel, scenepaths::Numbered(lobby_names::kStat, i), "0", {x, -40}, {210, 70}, 44, kDarkText));
    }
    manager.xpLevelCountText = &layout::AddLabel(panel, lobby_names::kLevel, "0", {-300, -170}, {120, 90}, 56, kDarkText);
    manager.xpSlider = &layout::AddSlider(panel, lobby_names::kXpBar, {60, -170}, {520, 40});
    manager.currByTargetXpCountText = &layout::AddLabel(panel, lobby_names::kXpText, "0 / 0", {60, -230}, {520, 50}, 30, kDarkText);
    // The two lines sit at y = -290 and -335. The lower one ends at -355, still inside the panel's
    // lower edge at -380.
    for (int level = 0; level < 2; ++level)
        manager.levelStatTexts.push_back(&layout::AddLabel(panel, scenepaths::Numbered(lobby_names::kLevelStats, level), "",
                                                           {0, -290.0f - 45.0f * static_cast<float>(level)},
                                                           {900, 40}, 26, kDarkText));
    // The button and the back key both close through the manager and do not hide the element
    // themselves, so closing has one path.
    AddCloseButton(panel, [&manager] { manager.TogglePanel(false); });
    CloseOnBack(fade, [&manager] { manager.TogglePanel(false); });
    return panel;
}

Element& BuildAvatarPanel(Element& root, ClientAvatarManager& manager) {
    auto& fade = layout::AddPanel(root, lobby_names::kAvatarPanel, {0, 0}, {1100, 900}, engine::Tr("CHOOSE YOUR AVATAR"));
    Element& panel = fade.GetElement();
    manager.avatarPanelCg = &fade;
    Element& big = layout::Place(panel, lobby_names::kBigAvatar, {0, 250}, {180, 180});
    manager.avatarPanelAvatarImage = &layout::AddImage(big, "avatar_player_0");

    Element& scroll = layout::Place(panel, lobby_names::kScrollView, {0, -140}, {900, 520});
    manager.scrollViewTrans = &scroll;
    Element& content = scroll.CreateChild(lobby_names::kContent);
    // Cells are placed from the content's top-left corner, lines going down.
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    manager.contentTrans = &content;
    // The same element serves as the content to scroll and as the parent for the cells.
    manager.clientAvatarSelectionParent = &content;

    // The cell template; copies are made through its builder so each copy is wired
    // to its own parts.
    auto buildCell = [](Element& parent) -> Element& {
        Element& cell = parent.CreateChild("Cell");
        cell.SetAnchors({0, 1}, {0, 1});
        cell.SetSize({260, 170});
        auto& selection = cell.AddComponent<ClientAvatarSelection>();
        selection.holderTrans = &cell;
        Element& picture = layout::Place(cell, "Picture", {0, 25}, {110, 110});
        selection.avatarImage = &layout::AddImage(picture, "");
        auto& button = layout::AddButton(cell, "Button", "button_blue", engine::Tr("SELECT"), {0, -60}, {220, 48},
                                         [&selection] { selection.OnAvatarClick(); });
        selection.selectionBgImage = button.GetElement().GetComponent<engine::Image>();
        selection.selectionStatusText = layout::CaptionOf(button);
        // A button may have no caption, hence the test. The smaller size suits a button only 48
        // high.
        if (selection.selectionStatusText) selection.selectionStatusText->fontSize = 26;
        return cell;
    };
    // The template is made by the same builder as its copies. It sits in the panel rather than in
    // the content, so it is not among the cells there, and it is inactive so that it never shows.
    Element& tmpl = buildCell(panel);
    tmpl.SetName("CellTemplate");
    tmpl.SetActive(false);
    tmpl.SetPrefab(buildCell);
    manager.clientAvatarSelection = tmpl.GetComponent<ClientAvatarSelection>();
    AddCloseButton(panel, [&manager] { manager.TogglePanel(false); });
    CloseOnBack(fade, [&manager] { manager.TogglePanel(false); });
    return panel;
}

Element& BuildRatingPanel(Element& root, RatingManager& manager) {
    auto& fade = layout::AddPanel(root, lobby_names::kRatingPanel, {0, 0}, {1000, 560}, engine::Tr("ENJOYING QUORVEL?"));
    Element& panel = fade.GetElement();
    manager.mPanelCg = &fade;
    // Darker than the stars themselves, so the lit numbers read on the cream panel.
    manager.mEnabledRatingTextColor = {0.78f, 0.48f, 0.02f, 1};
    // Both colours are set before the loop, because the number labels take the disabled one as
    // they are made.
    manager.mDisabledRatingTextColor = {0.45f, 0.45f, 0.48f, 1};
    for (int i = 0; i < 5; ++i) {
        // Star centres run -320, -160, 0, 160, 320, which leaves 30 between stars 130 wide.
        float x = -320.0f + 160.0f * static_cast<float>(i);
        // Clicks report a zero-based index while the label counts from one: the middle star shows
        // "3" and sends 2. The index is captured by value, as the loop variable is gone by the
        // time of a click.
        auto& star = layout::AddButton(panel, scenepaths::Numbered(lobby_names::kStar, i), "rating_star_off", "", {x, 40}, {130, 130},
                                       [&manager, i] { manager.OnRatingClick(i); });
        // Image and number are appended in the same pass, so one index finds both parts of a star.
        manager.mRatingIStarImages.push_back(star.GetElement().GetComponent<engine::Image>());
        manager.mRatingITexts.push_back(&layout::AddLabel(star.GetElement(), lobby_names::kLabel, std::to_string(i + 1), {0, -95},
                                                          {120, 50}, 32, manager.mDisabledRatingTextColor));
    }
    layout::AddButton(panel, lobby_names::kSubmitButton, "button_green", engine::Tr("SUBMIT"), {0, -180}, {340, 110},
                      [&manager] { manager.OnSubmitClick(); });
    AddCloseButton(panel, [&manager] { manager.HideRatingPanel(); });
    CloseOnBack(fade, [&manager] { manager.HideRatingPanel(); });
    return panel;
}

// The overlay is made before the panel so that it lies beneath it. Both start inactive, and the XP
// system receives the pointers it needs to show them.
void BuildLevelUpPanel(Element& root, UIXpSystem& xp) {
    Element& overlay = layout::Stretch(root, lobby_names::kLevelUpOverlay);
    xp.levelUpBackgroundDarkOverlay = &layout::AddImage(overlay, "", Color{0, 0, 0, 0}, true);
    overlay.SetActive(false);

    Element& panel = layout::Place(root, lobby_names::kLevelUpPanel, {0, 0}, {900, 620});
    layout::AddImage(panel, "panel", Color::White(), true);
    // Made inactive before the opener is attached at the end, so that building the panel is not
    // taken for an opening.
    panel.SetActive(false);
    xp.levelUpHolderGo = &panel;
    layout::AddLabel(panel, lobby_names::kTitle, engine::Tr("LEVEL UP!"), {0, 220}, {700, 90}, 64, kDarkText).bold = true;
    xp.levelUpBeforeLvlCountText = &AddGameText(panel, lobby_names::kBefore, {-200, 40}, 96);
    // The round back arrow at its own shape and colours, mirrored (not turned, so its
    // light still falls from above): it points from the level left to the level reached.
    Element& arrow = layout::Place(panel, lobby_names::kArrow, {0, 40}, {96, 96});
    layout::AddImage(arrow, "back_arrow");
    arrow.SetLocalScale({-1, 1, 1});
    xp.levelUpAfterLvlCountText = &AddGameText(panel, lobby_names::kAfter, {200, 40}, 96);
    xp.levelUpXpSlider = &layout::AddSlider(panel, lobby_names::kXpBar, {0, -130}, {620, 44});
    xp.levelUpXpSliderTrans = &xp.levelUpXpSlider->GetElement();
    xp.levelUpCurrByTargetXpCount = &layout::AddLabel(panel, lobby_names::kXpText, "0 / 0", {0, -195}, {620, 50}, 32, kDarkText);

    // A touch anywhere on the panel closes it early.
    Element& click = layout::Stretch(panel, lobby_names::kClickHandler);
    layout::AddImage(click, "", Color::Clear(), true);
    click.AddComponent<engine::Button>().AddListener([&xp] { xp.HideLevelUpAnimation(); });
    xp.levelUpPanelClickHandlerGo = &click;

    // Opening: the bar comes back to full size (closing shrinks it) and touches are taken.
    auto& animator = panel.AddComponent<engine::Animator>();
    // Copied into a local so that the state's action holds the bar itself and does not read the XP
    // system's field each time it runs.
    engine::Element* bar = xp.levelUpXpSliderTrans;
    animator.AddState("LevelUpStart", [bar, &click] {
        bar->SetLocalScale({1, 1, 1});
        click.SetActive(true);
    });
    // Has no action of its own; it is there so that the animator knows the name.
    animator.AddState("LevelUpEnd", [] {});
    xp.levelUpPanelAnimator = &animator;
    // Ties the opening to activation: whoever activates the panel gets the reset above without
    // playing the state. The name given here must match the one added to the animator.
    auto& opener = panel.AddComponent<layout::PlayStateOnActivate>();
    opener.animator = &animator;
    opener.state = "LevelUpStart";
}

}  // namespace lobby_panels
