// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/splash_manager.h"

#include "engine/core/engine.h"
#include "engine/core/widgets.h"

void SplashManager::Start() {
    GetEngine().GetPlatform().targetFrameRate = kTargetFrameRate;
    ShowLogo();
}

void SplashManager::ShowLogo() {
    engine::Ref<SplashManager> self(this);
    engine::Tweens().Delay(*this, 0.15f, [self] {
        SplashManager* splash = self.Get();
        if (!splash) return;
        if (engine::Element* logo = splash->mLogo) {
            if (auto* fade = logo->GetComponent<engine::FadeGroup>()) engine::Tweens().Fade(*fade, 1, 0.35f);
            engine::Tweens().Scale(*logo, engine::Vec3{1.25f, 1.25f, 1.35f}, 0.45f);
        }
        // Counted from the start of the fade.
        engine::Tweens().Delay(*splash, 1.0f, [self] {
            if (SplashManager* s = self.Get()) s->GetEngine().LoadScene("LobbyScene");
        });
    });
}
