// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash: asks for 300 frames per second, fades and grows the logo, then opens
// "LobbyScene" about 1.15 s after the start.
#include "engine/core/component.h"
#include "engine/core/element.h"

class SplashManager : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 300;

    engine::Element* mLogo = nullptr;  // has a FadeGroup of its own

    void Start() override;

    const char* TypeName() const override { return "SplashManager"; }

private:
    void ShowLogo();
};
