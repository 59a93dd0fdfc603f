// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a desktop scene adds to the prescribed one: "How to play", the settings, their
// buttons on the back panel ("BackPanel/Panel/HowToPlayButton", ".../SettingsButton")
// and the desktop keys. Call it after the back panel and the other panels are built.
#include "engine/core/element.h"

class DesktopKeys;
class HowToPlayPanel;
class PanelAnimations;
class SettingsPanel;

struct DesktopExtras {
    HowToPlayPanel* howToPlay = nullptr;
    SettingsPanel* settings = nullptr;
    DesktopKeys* keys = nullptr;
};

DesktopExtras AddDesktopExtras(engine::Element& root, PanelAnimations& panels);
// The game scene's: the stored game speed and trick stay take effect, a change in the
// settings at once; Ctrl+N and Ctrl+Q ask first until the score card shows the game's
// end, and so does closing the window when the game could not be continued later.
void AddGameDesktopExtras(engine::Element& root, PanelAnimations& panels);
