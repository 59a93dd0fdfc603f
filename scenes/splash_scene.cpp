// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/splash_scene.h"

#include "lobby/splash_manager.h"
#include "scenes/service_layout.h"

namespace layout = services_layout;

// Stretches the background over the root, starts the logo at alpha 0 and 0.9 of its size so that
// it is unseen at first, and hands it to a SplashManager on an element of its own.
void BuildSplashScene(engine::Element& root) {
    layout::AddImage(layout::Stretch(root, "Background"), "panel_dark");
    engine::Element& logo = layout::Place(root, "Logo", {0, 40}, {720, 360});
    layout::AddImage(logo, "logo").preserveAspect = true;
    logo.AddComponent<engine::FadeGroup>().SetAlpha(0);
    logo.SetLocalScale({0.9f, 0.9f, 1});
    root.CreateChild("Splash").AddComponent<SplashManager>().mLogo = &logo;
}

void RegisterSplashScene(engine::Engine& engine) { engine.RegisterScene(kSplashSceneName, BuildSplashScene); }
