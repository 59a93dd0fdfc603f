// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/how_to_play_panel.h"

#include <string>
#include <vector>

#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "gameplay/rules/round_rotation.h"
#include "common/closes_on_back.h"
#include "scenes/mini_card.h"
#include "scenes/service_layout.h"
#include "engine/core/text_catalog.h"
#include "scenes/scene_services_paths.h"

using engine::Color;
using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace shared_names = sceneservices::names;

namespace {

// Builds the help panel from labels, card pictures and badges at fixed places, and runs its
// opening and closing. BuildHowToPlayPanel makes the panel, has four section functions fill its
// two columns, then creates the component and gives it the panel and the PanelAnimations. F1, the
// two buttons and the back handler all end in that component's Open or Close, which leave the work
// to PanelAnimations. Whether the panel is open is asked there as well, so no flag here can fall
// out of step.
constexpr Vec2 kPanelSize{1840, 1040};
constexpr Color kHeadingColor{0.55f, 0.12f, 0.08f, 1};
constexpr Color kBodyColor{0.12f, 0.12f, 0.16f, 1};
constexpr float kColumnWidth = 860;
// Column centres, measured from the panel's middle. With a width of 860 the left column covers
// -880 to -20 and the right one 20 to 880, inside the panel's half width of 920.
constexpr float kLeftColumn = -450;
constexpr float kRightColumn = 450;

void Heading(Element& panel, const std::string& name, const std::string& text, Vec2 at) {
    auto& label = layout::AddLabel(panel, name, text, at, {kColumnWidth, 44}, 34, kHeadingColor);
    label.bold = true;
    label.align = engine::TextAlign::Left;
}

void Body(Element& panel, const std::string& name, const std::string& text, Vec2 at, float height, float width = kColumnWidth) {
    auto& label = layout::AddLabel(panel, name, text, at, {width, height}, 25, kBodyColor);
    label.align = engine::TextAlign::Left;
}

void CardsSection(Element& panel) {
    Heading(panel, "CardsHeading", engine::Tr("The 30 cards"), {kLeftColumn, 400});
    // Low to high, one per suit so all four show.
    const std::vector<MiniCardFace> order = {{0, 8}, {1, 9}, {2, 10}, {3, 11}, {0, 12}, {1, 13}, {2, 14}};
    // Seven cards, 84 apart, have their centres from x -820 to -316. The text beside them is 230
    // wide around -135, so it begins at -250 and ends at the column's edge, -20.
    for (size_t i = 0; i < order.size(); ++i)
        AddMiniCard(panel, "Order" + std::to_string(i), order[i], {kLeftColumn - 370 + 84.0f * float(i), 300});
    Body(panel, "OrderText", engine::Tr("8 up to ace in every suit, low to high."), {kLeftColumn + 315, 300}, 120, 230);
    AddMiniCard(panel, "HighSeven0", {kHighSevenFirst, 7}, {kLeftColumn - 360, 160}, true);
    AddMiniCard(panel, "HighSeven1", {kHighSevenSecond, 7}, {kLeftColumn - 272, 160}, true);
    Body(panel, "SevensText",
         engine::Tr("Plus two sevens that beat everything: the 7 of hearts is the highest card, then the 7 of spades. "
         "After them a trump beats any other suit, and otherwise the highest card of the suit led wins."),
         {kLeftColumn + 100, 160}, 130, 660);
}

void RoundSection(Element& panel) {
    Heading(panel, "RoundHeading", engine::Tr("A round: targets and trump"), {kLeftColumn, 40});
    // The badges take their numbers from the rules' table, but the sentence beside them spells out
    // 5, 3 and 2. A change to the table needs a change to that text and its translations.
    for (int i = 0; i < rules::kSeatCount; ++i) {
        const std::string target = std::to_string(rules::kTargetTrickCounts[static_cast<std::size_t>(i)]);
        // Named after the number and not the seat index, so the names are distinct only while the
        // targets differ.
        Element& badge = layout::Place(panel, "Target" + target, {kLeftColumn - 370 + 90.0f * float(i), -60}, {84, 84});
        layout::AddImage(badge, "star");
        layout::AddLabel(badge, "Label", target, {0, -4}, {84, 84}, 34, Color::Black()).bold = true;
    }
    Body(panel, "TargetsText",
         engine::Tr("Three seats, ten tricks. The seat after the dealer must take 5 tricks, the next seat 3, the dealer 2. "
         "The dealer moves on every round, so the targets go round the table."),
         {kLeftColumn + 150, -60}, 150, 540);
    // The first five cards, fanned.
    Element& firstFive = layout::Place(panel, "FirstFive", {kLeftColumn - 290, -205}, {240, kMiniCardSize.y});
    // Offsets of -80, -40, 0, 40 and 80 keep the five backs centred on their holder.
    for (int i = 0; i < 5; ++i) AddMiniCardBack(firstFive, "Card" + std::to_string(i), {-80 + 40.0f * float(i), 0});
    Body(panel, "TrumpText",
         engine::Tr("The seat that must take 5 sees its first five cards and chooses the trump suit; then the rest is dealt, "
         "ten cards each."),
         {kLeftColumn + 140, -205}, 120, 560);
    Heading(panel, "TradeHeading", engine::Tr("Trading, from round 2"), {kLeftColumn, -300});
    Body(panel, "TradeText",
         engine::Tr("A seat that took more tricks than its target takes cards from each seat that fell short: as many as that "
         "seat fell short by. It gives back the same number of its own, so every hand keeps ten."),
         {kLeftColumn, -390}, 130);
}

void PlaySection(Element& panel) {
    Heading(panel, "PlayHeading", engine::Tr("Playing a trick"), {kRightColumn, 400});
    AddMiniCard(panel, "Led", {2, 9}, {kRightColumn - 360, 290});
    Body(panel, "PlayText",
         engine::Tr("Follow the suit led if you can. With none of it you must play a trump if you have one. "
         "Otherwise play any card. Whoever takes the trick leads the next one."),
         {kRightColumn + 60, 290}, 150, 720);
    Heading(panel, "WinHeading", engine::Tr("Winning the game"), {kRightColumn, 160});
    // The number of rounds here, and the XP amounts below, are written into the text; nothing in
    // this function follows a change of the rules.
    Body(panel, "WinText",
         engine::Tr("A game is six rounds and every trick you take is a point. After the sixth round the highest total wins; "
         "when you share the top score it is a draw. Games won count in your statistics."),
         {kRightColumn, 70}, 130);
    Body(panel, "XpText",
         engine::Tr("XP: a win brings 4, a draw 3, a loss 1. XP fills the bar in the lobby and raises your level."),
         {kRightColumn, -30}, 70);
}

void KeysSection(Element& panel) {
    Heading(panel, "KeysHeading", engine::Tr("Keys"), {kRightColumn, -110});
    // The lines for H and L are looked up apart from the main block and joined after translation,
    // so each of the three strings is a catalogue key of its own.
    Body(panel, "KeysText",
         std::string(engine::Tr("Left / Right, Tab: move between cards and buttons\n"
         "Enter, Space: play or press      1 to 9, 0: that card of your row\n"
         "Esc: close a panel, or leave      F1: this screen      F11: full screen\n"
         "M: sound on or off      Ctrl+N: new game      Ctrl+Q: quit")) +
             "\n" + engine::Tr("H: a hint for your decision") + "      " + engine::Tr("L, held: the last trick"),
         {kRightColumn, -240}, 200);
}

}  // namespace

// The static reference points to whichever component awoke last, so a newly built scene's panel
// takes over from an earlier one.
void HowToPlayPanel::Awake() {
    instance = this;
    WantKeys();
}

bool HowToPlayPanel::OnKey(const engine::KeyEvent& key) {
    // Key repeats are turned away, or holding F1 would flip the panel open and shut.
    if (key.key != engine::Key::F1 || key.repeat) return false;
    IsOpen() ? Close() : Open();
    return true;
}

bool HowToPlayPanel::IsOpen() const { return PanelAnimations::Shows(panel); }

void HowToPlayPanel::Open() {
    // Without both pointers this quietly does nothing; the builder sets them only after the
    // component has been added.
    if (panel && panels) panels->OpenOnTop(*panel);
}

void HowToPlayPanel::Close() {
    if (panel && panels) panels->CloseOnTop(*panel);
}

void HowToPlayPanel::OfferOnFirstStart() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    if (prefs.HasKey(kOfferedKey)) return;
    // Written before Open, so the offer counts as made even if there is no panel to open. Only the
    // key's presence is tested above, not its value.
    prefs.SetInt(kOfferedKey, 1);
    Open();
}

// The button and back handlers capture the component by reference, and the component keeps a plain
// pointer to `panels`, so both must live as long as the panel can be used.
HowToPlayPanel& BuildHowToPlayPanel(Element& root, PanelAnimations& panels) {
    auto& fade = layout::AddPanel(root, shared_names::kHowToPlayPanel, {0, 0}, kPanelSize, engine::Tr("HOW TO PLAY"));
    Element& panel = fade.GetElement();
    CardsSection(panel);
    RoundSection(panel);
    PlaySection(panel);
    KeysSection(panel);
    // The key listener sits beside the panel: a closed panel is inactive and hears nothing.
    auto& screen = root.CreateChild("HowToPlay").AddComponent<HowToPlayPanel>();
    screen.panel = &fade;
    screen.panels = &panels;
    // For a panel of 1840 by 1040 the centre lies at 870, 470, which leaves the 80 wide button 10
    // units from the top and right edges.
    layout::AddButton(panel, shared_names::kCloseButton, "close_button", "", {kPanelSize.x / 2 - 50, kPanelSize.y / 2 - 50}, {80, 80},
                      [&screen] { screen.Close(); });
    auto& ok = layout::AddButton(panel, shared_names::kOkButton, "button_green", engine::Tr("GOT IT"), {kRightColumn, -430},
                                 {300, 100}, [&screen] { screen.Close(); });
    // The caption is translated, so its length is not known here; fitting it keeps a long one
    // within the button.
    if (engine::TextLabel* caption = layout::CaptionOf(ok)) caption->fitToWidth = true;
    AddClosesOnBack(panel, [&screen] { return screen.IsOpen(); }, [&screen] { screen.Close(); });
    panels.RegisterPanel(panel);
    return screen;
}
