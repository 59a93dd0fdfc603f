// SPDX-License-Identifier: GPL-3.0-or-later
// How long a frame of the game scene waits while three expert computer seats decide:
// whole games on 1/60 s frames, each frame's engine work timed on the main thread,
// with the expert on a worker (the window's way) and on the main thread (headless
// runs). While a seat is still deciding, the loop sleeps a little between frames, as
// the window does between its frames, so the worker gets its time. Reported per
// game: the longest frame, the longest of the frames around a pending decision, the
// scene's first frame (it builds the deck), the
// 99.9th percentile, the frames over 4 ms and the decisions (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "gameplay/ai.h"
#include "scenes/game_scene.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

using game::AI;

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameBudgetMs = 4.0;

struct FrameFigures {
    std::vector<double> frameMs;
    // Frames that end with a decision pending, or follow one (on the main thread a trade
    // is asked for and answered within one frame and is not among them).
    double worstDecidingMs = 0;
    double firstFrameMs = 0;     // the scene's start: the deck and the seats are built
    int decisions = 0;
};

FrameFigures PlayOneGame(std::uint64_t seed, bool onWorker) {
    engine::RandomFactory::SetReproducibleSeed(seed);
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    engine::Engine engine;
    engine::HeadlessDriver driver(engine, engine::HeadlessDriver::Mode::FixedStep, kFrame);
    GameSceneOptions options{true};
    options.seatZeroLevel = OpponentLevel::Expert;
    options.opponents = OpponentLevel::Expert;
    options.expertOnWorker = onWorker;
    RegisterGameScene(engine, options);
    engine.LoadSceneNow(kGameSceneName);
    engine::Element& root = engine.SceneRoot();
    std::vector<AI*> seats;
    for (int s = 0; s < 3; ++s) {
        engine::Element* seat = engine::FindOrReport(root, game_paths::SeatPath(s));
        seats.push_back(seat ? seat->GetComponent<AI>() : nullptr);
    }
    engine::Element* nextRound = engine::FindOrReport(root, game_paths::kNextRoundButton);
    engine::Element* playAgain = engine::FindOrReport(root, game_paths::kPlayAgainButton);

    FrameFigures figures;
    // A scene without them has been reported; it has no frames to measure.
    if (!nextRound || !playAgain || std::find(seats.begin(), seats.end(), nullptr) != seats.end()) {
        engine::RandomFactory::ClearReproducibleSeed();
        return figures;
    }
    bool wasDeciding = false;
    while (!playAgain->ActiveInHierarchy() && driver.Now() < 1000) {
        if (nextRound->ActiveInHierarchy()) driver.TouchElement(*nextRound);
        const auto start = std::chrono::steady_clock::now();
        driver.Advance();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (figures.frameMs.empty()) figures.firstFrameMs = ms;
        figures.frameMs.push_back(ms);
        const bool deciding = std::any_of(seats.begin(), seats.end(), [](AI* ai) { return ai->Deciding(); });
        if (deciding || wasDeciding) figures.worstDecidingMs = std::max(figures.worstDecidingMs, ms);
        if (deciding && !wasDeciding) ++figures.decisions;
        wasDeciding = deciding;
        if (deciding) std::this_thread::sleep_for(std::chrono::microseconds(500));
        sink.Clear();
    }
    engine::RandomFactory::ClearReproducibleSeed();
    return figures;
}

void BM_FramesWhileExpertSeatsDecide(benchmark::State& state) {
    const bool onWorker = state.range(0) != 0;
    std::uint64_t seed = 1;
    double worst = 0, p999 = 0, worstDeciding = 0, firstFrame = 0;
    long over = 0, frames = 0, decisions = 0;
    for (auto _ : state) {
        FrameFigures f = PlayOneGame(seed++, onWorker);
        std::sort(f.frameMs.begin(), f.frameMs.end());
        worst = std::max(worst, f.frameMs.back());
        worstDeciding = std::max(worstDeciding, f.worstDecidingMs);
        firstFrame = std::max(firstFrame, f.firstFrameMs);
        p999 = std::max(p999, f.frameMs[f.frameMs.size() * 999 / 1000]);
        over += std::count_if(f.frameMs.begin(), f.frameMs.end(), [](double ms) { return ms > kFrameBudgetMs; });
        frames += static_cast<long>(f.frameMs.size());
        decisions += f.decisions;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_deciding_frame_ms"] = worstDeciding;
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["p99.9_frame_ms"] = p999;
    state.counters["frames_over_4ms"] = static_cast<double>(over);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["decisions"] = static_cast<double>(decisions);
}
BENCHMARK(BM_FramesWhileExpertSeatsDecide)
    ->ArgName("on_worker")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
