// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "SettingsPanel": the player's settings (game_settings.h), each row a caption and a
// button that shows the value and steps it on. Opened from the lobby and from the back
// panel in a game; every change is stored at once.
//
// Rows: SpeedRow, TrickStayRow, SoundRow, FourColourRow, AutoPlayRow, LanguageRow, OpponentsRow (each with Caption and Button,
// whose "Label" shows the value), ResetButton, then the confirmation ResetConfirm
// (Question, YesButton, NoButton) shown only after ResetButton.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/widgets.h"

class PanelAnimations;

class SettingsPanel : public engine::Component {
  public:
    static inline engine::Ref<SettingsPanel> instance;

    engine::FadeGroup* panel = nullptr;
    PanelAnimations* panels = nullptr;
    // In a game the speed takes effect at once; in the lobby with the next game.
    bool appliesSpeedNow = false;
    // Runs after the trick stay changed (a game takes it from the next trick on).
    std::function<void()> onTrickStayChanged;
    // Flips the sound switch where the scene shows one; empty: the stored switch only.
    std::function<void()> toggleSound;

    engine::TextLabel* speedValue = nullptr;
    engine::TextLabel* trickStayValue = nullptr;
    engine::TextLabel* soundValue = nullptr;
    engine::TextLabel* fourColourValue = nullptr;
    engine::TextLabel* autoPlayValue = nullptr;
    engine::TextLabel* languageValue = nullptr;
    engine::TextLabel* opponentsValue = nullptr;
    engine::Element* resetConfirm = nullptr;

    void Awake() override;
    void Open();
    void Close();
    bool IsOpen() const;

    void StepSpeed();
    // 0.4 s (the game's own pause), 1, 2, 3 s, and round again.
    void StepTrickStay();
    void ToggleSound();
    void ToggleFlag(const char* key);
    // The stored language, read at the next start: the system's, English, German, French.
    void StepLanguage();
    // Normal or expert computer seats, from the next game on.
    void ToggleOpponents();
    void AskReset();
    // Games, wins and rounds back to 0 (the percentage follows); XP and level stay.
    void ConfirmReset();
    void CancelReset();
    // The value captions from the store.
    void Refresh();

    const char* TypeName() const override { return "SettingsPanel"; }
};

SettingsPanel& BuildSettingsPanel(engine::Element& root, PanelAnimations& panels);
