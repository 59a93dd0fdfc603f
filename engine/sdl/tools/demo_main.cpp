// SPDX-License-Identifier: GPL-3.0-or-later
// sdl_sandbox: a sample table (or the picture gallery) in a window, for looking at
// the front end by hand. Not the game.
//
//   sdl_sandbox [--gallery] [--software] [--size WxH] [--screenshot FILE]
//
// With --screenshot it draws one frame, writes it and quits. "Play" spins a card,
// the sound button plays the effects, Escape quits.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/tools/sample_scene.h"
#include "engine/sdl/window_app.h"
#include "engine/core/widgets.h"

namespace {

// Reads the options, registers and loads one scene, then either runs it in a window or saves a
// single frame to a file. The scene callback builds the gallery or the sample table and, for the
// table, connects two buttons to a card's rotation and to the audio device. Main owns the log
// sink, engine, audio device and window as locals, so the callback may refer to them while main
// runs. The scene is loaded before the window opens.
class StderrSink : public engine::LogSink {
  public:
    void Write(engine::LogLevel level, std::string_view text) override {
        // The precision is passed along because a string_view need not end in a null byte.
        std::fprintf(stderr, "%s%.*s\n", level == engine::LogLevel::Error ? "error: " : "",
                     int(text.size()), text.data());
    }
};

// Escape leaves the sandbox, as the back key would leave a scene.
class QuitOnBack : public engine::Component {
  public:
    void Awake() override { WantBackKey(); }
    void OnBackKey() override { engine::Engine::Current().Quit(); }
    const char* TypeName() const override { return "QuitOnBack"; }
};

}  // namespace

int main(int argc, char** argv) {
    // Declared before the objects that use it, so it is destroyed after them and can still take
    // their last messages.
    StderrSink sink;
    engine::ScopedLogSink logTo(&sink);
    engine::sdl::WindowOptions options;
    std::string screenshot;
    bool gallery = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value matches only when another argument follows. A trailing
        // --size therefore ends at the usage text with exit code 2.
        if (!std::strcmp(argv[i], "--gallery"))
            gallery = true;
        else if (!std::strcmp(argv[i], "--software"))
            options.renderDriver = "software";
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshot = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--gallery] [--software] [--size WxH] [--screenshot FILE]\n",
                         argv[0]);
            return 2;
        }
    }

    engine::Engine engine;
    engine::sdl::SdlAudioDevice audio;
    audio.Open();
    engine.GetPlatform().audio = &audio;
    engine.RegisterScene("Sandbox", [&](engine::Element& root) {
        root.AddComponent<QuitOnBack>();
        if (gallery) {
            engine::sdl::tools::BuildSpriteGallery(root);
            return;
        }
        engine::sdl::tools::BuildSampleTable(root);
        engine::Element* play = root.Find("PlayButton");
        engine::Element* card = root.Find("Card club 13");
        play->GetComponent<engine::Button>()->AddListener([card] {
            // The target is the present angle plus a full turn, 30 to 390 for instance, so the
            // card comes to rest looking as it did before.
            engine::Tweens().Rotate(*card, card->LocalEuler() + engine::Vec3{0, 0, 360}, 1.2f,
                                    engine::RotateMode::FastBeyond360);
            engine::Engine::Current().GetPlatform().audio->Play(0, "card_play", 1);
        });
        int next = 0;
        engine::Element* sound = engine::FindOrReport(root, "SoundButton");
        if (auto* button = sound ? sound->GetComponent<engine::Button>() : nullptr)
            button->AddListener([next]() mutable {
                const char* clips[] = {"card_play", "player_turn", "trick_win"};
                engine::Engine::Current().GetPlatform().audio->Play(1, clips[next++ % 3], 1);
            });
    });
    engine.LoadSceneNow("Sandbox");

    engine::sdl::WindowApp window(engine);
    // The window stays hidden when only a screenshot is wanted.
    options.hidden = !screenshot.empty();
    if (!window.Open(options)) return 1;
    std::fprintf(stderr, "renderer %s, drawable %dx%d, audio %s\n", window.RendererName().c_str(),
                 window.Viewport().pixelWidth, window.Viewport().pixelHeight,
                 audio.IsSilent() ? "silent" : audio.DriverName().c_str());
    if (!screenshot.empty()) {
        engine.Frame(0);
        // The exit code tells a calling script whether the picture was written.
        return window.SaveScreenshot(screenshot) ? 0 : 1;
    }
    window.Run();
    engine.Shutdown();
    return 0;
}
