// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games on the virtual clock: the human seat played by the autopilot through
// touches, against the same game with a computer seat at seat 0; and the headless
// runner's hundred seeded games, without a log and with the log going to a file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/app_log.h"
#include "app/headless_games.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/random.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

// One game per iteration, each a fresh load of the scene in the same engine.
void BM_AutopilotGame(benchmark::State& state) {
    engine::RandomFactory::SetReproducibleSeed(1);
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterGameScene(engine);
    int64_t frames = 0;
    for (auto _ : state) {
        engine.LoadSceneNow(kGameSceneName);
        Autopilot pilot(driver);
        const uint64_t before = engine.GetTime().frameCount;
        if (!pilot.PlayToGameOver()) state.SkipWithError("a game did not finish");
        frames += static_cast<int64_t>(engine.GetTime().frameCount - before);
    }
    state.counters["frames_per_game"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    engine::RandomFactory::ClearReproducibleSeed();
}
BENCHMARK(BM_AutopilotGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same table with a computer seat at seat 0: what the game itself costs.
void BM_ComputerOnlyGame(benchmark::State& state) {
    engine::RandomFactory::SetReproducibleSeed(1);
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterGameScene(engine, GameSceneOptions{true});
    int64_t frames = 0;
    for (auto _ : state) {
        engine.LoadSceneNow(kGameSceneName);
        const uint64_t before = engine.GetTime().frameCount;
        engine::Element& root = engine.SceneRoot();
        auto offered = [&](std::string_view path) {
            engine::Element* e = root.Find(path);
            return e && e->ActiveInHierarchy();
        };
        while (!offered(game_paths::kPlayAgainButton)) {
            if (offered(game_paths::kNextRoundButton)) driver.Touch(game_paths::kNextRoundButton);
            driver.Advance();
        }
        frames += static_cast<int64_t>(engine.GetTime().frameCount - before);
    }
    state.counters["frames_per_game"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    engine::RandomFactory::ClearReproducibleSeed();
}
BENCHMARK(BM_ComputerOnlyGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// quorvel --headless --games 100 --seed 1, without the process around it.
void BM_RunHeadlessHundredGames(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        if (app::RunHeadlessGames(100, 1, out, "") != 0)
            state.SkipWithError("a game did not finish");
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_RunHeadlessHundredGames)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3);

// The same hundred games with the diagnostic log going to a file, opened as the
// program opens it for --headless: what the log costs.
void BM_RunHeadlessHundredGamesLoggedToFile(benchmark::State& state) {
    char pattern[] = "/tmp/quorvel-bench-log-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string dir = pattern;
    setenv("XDG_STATE_HOME", dir.c_str(), 1);
    app::Options options;
    options.mode = app::RunMode::Headless;
    options.seed = 1;
    int64_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir + "/quorvel");
        std::ostringstream out;
        {
            const std::unique_ptr<engine::FileLogSink> log = app::OpenAppLog(options);
            engine::ScopedLogSink scoped(log.get());
            if (app::RunHeadlessGames(100, 1, out, "") != 0) state.SkipWithError("a game did not finish");
        }
        for (const auto& f : std::filesystem::directory_iterator(dir + "/quorvel"))
            bytes += static_cast<int64_t>(f.file_size());
    }
    state.counters["log_file_bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    unsetenv("XDG_STATE_HOME");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunHeadlessHundredGamesLoggedToFile)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3);

}  // namespace
