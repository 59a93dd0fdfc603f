// SPDX-License-Identifier: GPL-3.0-or-later
// sdl_idle_scene: the sample table in a window, left alone. The start-up and
// idle-CPU measurements (scripts/measure_frontend.sh) run against it.
//
//   sdl_idle_scene [--software]
//
// Prints "first-frame <CLOCK_REALTIME ns>" on stdout once the first frame is
// presented; ends on window close or SIGTERM.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/sdl/tools/sample_scene.h"
#include "engine/sdl/window_app.h"

int main(int argc, char** argv) {
    engine::sdl::WindowOptions options;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--software")) options.renderDriver = "software";
    engine::Engine engine;
    engine.RegisterScene("Idle",
                         [](engine::Element& root) { engine::sdl::tools::BuildSampleTable(root); });
    engine.LoadSceneNow("Idle");
    engine::sdl::WindowApp window(engine);
    window.onFirstPresent = [] {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::printf("first-frame %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        std::fflush(stdout);
    };
    if (!window.Open(options)) return 1;
    window.Run();
    engine.Shutdown();
    return 0;
}
