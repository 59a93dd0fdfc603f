// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/settings_panel.h"

#include <iterator>
#include <string>

#include "common/audio_button_manager.h"
#include "common/closes_on_back.h"
#include "common/game_settings.h"
#include "common/opponent_level.h"
#include "common/panel_animations.h"
#include "common/player_stats_manager.h"
#include "common/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "scenes/service_layout.h"
#include "engine/core/text_catalog.h"
#include "scenes/scene_services_paths.h"

using engine::Color;
using engine::Element;
using engine::Vec2;
namespace layout = services_layout;
namespace settings = game_settings;

namespace shared_names = sceneservices::names;

namespace {

// Shows stored preferences as a column of buttons and changes them in place. The store is the
// single source: a row's handler steps the stored value (the sound row may leave that to the
// scene) and calls Refresh, which reads everything again and rewrites the captions, so the panel
// holds no copy that could drift. Opening and closing go through PanelAnimations, and the
// statistics reset takes a second, confirming press. BuildSettingsPanel must set panel and panels,
// as Open and Close do nothing without them.
constexpr Vec2 kPanelSize{1100, 1060};
constexpr Color kDarkText{0.12f, 0.12f, 0.16f, 1};
constexpr float kRowGap = 100;
constexpr float kRowHeight = 92;
// Seven rows run from 350 down to -250 in steps of 100, and the reset button follows at -350.
constexpr float kFirstRowY = 350;

// The languages offered, by their own names; "" is the system's choice.
struct Language {
    const char* code;
    const char* name;
};
// Entry 0 must stay the system's choice, because LanguageIndex falls back to it for an unknown
// code.
constexpr Language kLanguages[] = {{"", engine::TrKey("SYSTEM")}, {"en", "ENGLISH"}, {"de", "DEUTSCH"}, {"fr", "FRANÇAIS"}};

int LanguageIndex(const std::string& code) {
    for (size_t i = 0; i < std::size(kLanguages); ++i)
        if (code == kLanguages[i].code) return static_cast<int>(i);
    return 0;
}

const char* OnOff(bool on) { return on ? engine::Tr("ON") : engine::Tr("OFF"); }

// The row's value label; null (reported) when the button has no caption.
engine::TextLabel* AddRow(Element& panel, const std::string& name, const std::string& caption, float y,
                          std::function<void()> onClick) {
    // Around the row's centre the caption spans -470 to 50 and the button 130 to 470, so they stay
    // 80 apart within the row's width of 960.
    Element& row = layout::Place(panel, name, {0, y}, {960, kRowGap});
    auto& text = layout::AddLabel(row, "Caption", caption, {-210, 0}, {520, kRowHeight}, 34, kDarkText);
    text.align = engine::TextAlign::Left;
    // The "-" only has to be non-empty, so that AddButton creates the label; Refresh replaces it
    // when the panel opens.
    auto& button = layout::AddButton(row, shared_names::kButton, "button_blue", "-", {300, 0}, {340, kRowHeight}, std::move(onClick));
    return layout::CaptionOf(button);
}

}  // namespace

void SettingsPanel::Awake() { instance = this; }

bool SettingsPanel::IsOpen() const { return PanelAnimations::Shows(panel); }

void SettingsPanel::Open() {
    if (!panel || !panels || IsOpen()) return;
    // Values may have changed elsewhere since the last opening, so the captions are read anew
    // before the panel shows.
    Refresh();
    // A confirmation left open at the last close must not greet the player again.
    CancelReset();
    panels->OpenOnTop(*panel);
}

void SettingsPanel::Close() {
    if (panel && panels) panels->CloseOnTop(*panel);
}

// Each label is checked first, so a panel with some rows left out still refreshes the others.
void SettingsPanel::Refresh() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    if (speedValue) speedValue->SetText(engine::Tr(settings::SpeedCaption(settings::ReadSpeed(prefs))));
    if (trickStayValue) trickStayValue->SetText(engine::Tr(settings::TrickStayCaption(settings::ReadTrickStay(prefs))));
    // With nothing stored the sound counts as on; ToggleSound uses the same default, so the first
    // press turns it off.
    if (soundValue) soundValue->SetText(OnOff(prefs.GetInt(AudioButtonManager::IsAudioOnPlayerPref, 1) == 1));
    if (fourColourValue) fourColourValue->SetText(OnOff(settings::ReadFlag(prefs, settings::kFourColourKey)));
    if (autoPlayValue) autoPlayValue->SetText(OnOff(settings::ReadFlag(prefs, settings::kAutoPlayKey)));
    if (languageValue)
        languageValue->SetText(engine::Tr(kLanguages[LanguageIndex(prefs.GetString(kLanguageSettingKey, ""))].name));
    if (opponentsValue)
        opponentsValue->SetText(OpponentLevelFromSetting(prefs.GetString(kOpponentsSettingKey)) == OpponentLevel::Expert
                                    ? engine::Tr("EXPERT")
                                    : engine::Tr("NORMAL"));
}

void SettingsPanel::StepSpeed() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    const auto next = static_cast<settings::Speed>((static_cast<int32_t>(settings::ReadSpeed(prefs)) + 1) %
                                                   settings::kSpeedCount);
    settings::WriteSpeed(prefs, next);
    if (appliesSpeedNow) GetEngine().SetTimeScale(settings::TimeScaleOf(next));
    Refresh();
}

void SettingsPanel::StepTrickStay() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    settings::WriteTrickStay(prefs, (settings::ReadTrickStay(prefs) + 1) % settings::kTrickStayCount);
    // Called after the write, so the callback can read the new value from the store.
    if (onTrickStayChanged) onTrickStayChanged();
    Refresh();
}

void SettingsPanel::ToggleSound() {
    // The scene's own switch replaces the write below; doing both could flip the setting twice.
    // The caption still comes from the store, so it changes only if toggleSound updates that.
    if (toggleSound) {
        toggleSound();
    } else {
        engine::PrefsStore& prefs = GetEngine().Prefs();
        const bool on = prefs.GetInt(AudioButtonManager::IsAudioOnPlayerPref, 1) == 1;
        prefs.SetInt(AudioButtonManager::IsAudioOnPlayerPref, on ? 0 : 1);
    }
    Refresh();
}

void SettingsPanel::ToggleFlag(const char* key) {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    settings::WriteFlag(prefs, key, !settings::ReadFlag(prefs, key));
    Refresh();
}

void SettingsPanel::StepLanguage() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    // From "fr" at index 3 the step is (3 + 1) % 4 = 0, the system's choice; an unknown code
    // counts as 0 and steps to "en".
    const int next = (LanguageIndex(prefs.GetString(kLanguageSettingKey, "")) + 1) % static_cast<int>(std::size(kLanguages));
    prefs.SetString(kLanguageSettingKey, kLanguages[next].code);
    Refresh();
}

void SettingsPanel::ToggleOpponents() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    // Any stored text not read as Expert counts as normal here, so the press then stores Expert.
    const bool expert = OpponentLevelFromSetting(prefs.GetString(kOpponentsSettingKey)) == OpponentLevel::Expert;
    prefs.SetString(kOpponentsSettingKey, std::string(ToSettingText(expert ? OpponentLevel::Normal : OpponentLevel::Expert)));
    Refresh();
}

void SettingsPanel::AskReset() {
    if (resetConfirm) resetConfirm->SetActive(true);
}

void SettingsPanel::CancelReset() {
    if (resetConfirm) resetConfirm->SetActive(false);
}

void SettingsPanel::ConfirmReset() {
    // Without a statistics manager the reset is only logged as an error, and the confirmation
    // closes all the same.
    PlayerStatsManager* stats = PlayerStatsManager::instance.Get();
    if (!stats) {
        engine::Log::Error("SettingsPanel: no statistics store to reset");
    } else {
        for (Statistics s : {Statistics::GAME_COMPLETE, Statistics::GAME_WIN, Statistics::ROUND_COMPLETE})
            stats->SetStatistic(s, 0);
    }
    CancelReset();
}

SettingsPanel& BuildSettingsPanel(Element& root, PanelAnimations& panels) {
    auto& fade = layout::AddPanel(root, shared_names::kSettingsPanel, {0, 0}, kPanelSize, engine::Tr("SETTINGS"));
    Element& panel = fade.GetElement();
    auto& s = panel.AddComponent<SettingsPanel>();
    s.panel = &fade;
    s.panels = &panels;
    float y = kFirstRowY;
    // The handlers capture s by reference, which holds because s is a component of the panel that
    // contains the buttons.
    s.speedValue = AddRow(panel, shared_names::kSpeedRow, engine::Tr("Game speed"), y, [&s] { s.StepSpeed(); });
    // y -= kRowGap hands over the already lowered y, so this row lies at 250 and the order of
    // these calls is the order on screen.
    s.trickStayValue = AddRow(panel, shared_names::kTrickStayRow, engine::Tr("A finished trick stays"), y -= kRowGap,
                              [&s] { s.StepTrickStay(); });
    s.soundValue = AddRow(panel, shared_names::kSoundRow, engine::Tr("Sound"), y -= kRowGap, [&s] { s.ToggleSound(); });
    s.fourColourValue = AddRow(panel, shared_names::kFourColourRow, engine::Tr("Four-colour deck"), y -= kRowGap,
                                [&s] { s.ToggleFlag(settings::kFourColourKey); });
    s.autoPlayValue = AddRow(panel, shared_names::kAutoPlayRow, engine::Tr("Play a lone legal card by itself"), y -= kRowGap,
                              [&s] { s.ToggleFlag(settings::kAutoPlayKey); });
    s.languageValue = AddRow(panel, shared_names::kLanguageRow, engine::Tr("Language (from the next start)"), y -= kRowGap,
                              [&s] { s.StepLanguage(); });
    s.opponentsValue = AddRow(panel, shared_names::kOpponentsRow, engine::Tr("Opponents (from the next game)"), y -= kRowGap,
                               [&s] { s.ToggleOpponents(); });
    // Lands at -350 and spans -304 to -396, inside the confirmation's -300 to -500 (centre y - 50,
    // height 200).
    layout::AddButton(panel, shared_names::kResetButton, "button_red", engine::Tr("RESET STATISTICS"), {0, y -= kRowGap},
                      {560, kRowHeight}, [&s] { s.AskReset(); });

    // The confirmation covers the reset button's row and the space below it.
    Element& confirm = layout::Place(panel, shared_names::kResetConfirm, {0, y - 50}, {1000, 200});
    // Opaque: the reset button under it must not show through.
    layout::AddImage(confirm, "", Color{0.16f, 0.17f, 0.21f, 1}, true);
    layout::AddLabel(confirm, "Question", engine::Tr("Games, wins and rounds go back to 0. XP and level stay."), {0, 50},
                     {940, 80}, 30, Color::White());
    layout::AddButton(confirm, shared_names::kYesButton, "button_red", engine::Tr("RESET"), {-170, -45}, {300, 100}, [&s] { s.ConfirmReset(); });
    layout::AddButton(confirm, shared_names::kNoButton, "button_green", engine::Tr("KEEP"), {170, -45}, {300, 100}, [&s] { s.CancelReset(); });
    confirm.SetActive(false);
    s.resetConfirm = &confirm;

    // The empty caption leaves only the sprite. The centre is (500, 480), so the 80-unit button
    // ends 10 short of the panel's top and right edges.
    layout::AddButton(panel, shared_names::kCloseButton, "close_button", "", {kPanelSize.x / 2 - 50, kPanelSize.y / 2 - 50},
                      {80, 80}, [&s] { s.Close(); });
    // The open state is passed as a function, so it is read when called and not fixed at build
    // time.
    AddClosesOnBack(panel, [&s] { return s.IsOpen(); }, [&s] { s.Close(); });
    panels.RegisterPanel(panel);
    return s;
}
