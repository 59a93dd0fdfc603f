// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/opponents_toggle.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/text_catalog.h"
#include "engine/store/prefs_store.h"

// Switches the opponents' level between Normal and Expert and shows it as a caption. The stored
// setting is the source of truth, and _shown only remembers what the caption was last set for.
void OpponentsToggle::Start() { ShowLevel(Level()); }

void OpponentsToggle::Update() {
    // Compares on each update, so a change made to the setting elsewhere also reaches the caption.
    if (const OpponentLevel level = Level(); level != _shown) ShowLevel(level);
}

OpponentLevel OpponentsToggle::Level() const {
    return OpponentLevelFromSetting(GetEngine().Prefs().GetString(kOpponentsSettingKey));
}

void OpponentsToggle::OnClick() {
    const OpponentLevel next =
        Level() == OpponentLevel::Expert ? OpponentLevel::Normal : OpponentLevel::Expert;
    GetEngine().Prefs().SetString(kOpponentsSettingKey, std::string(ToSettingText(next)));
    ShowLevel(next);
}

void OpponentsToggle::ShowLevel(OpponentLevel level) {
    // Recorded even without a caption; otherwise Update would see a difference on each call.
    _shown = level;
    if (!mCaption) return;
    mCaption->SetText(level == OpponentLevel::Expert ? engine::Tr("Opponents: Expert")
                                                       : engine::Tr("Opponents: Normal"));
}
