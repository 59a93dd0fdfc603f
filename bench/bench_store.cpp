// SPDX-License-Identifier: GPL-3.0-or-later
// PrefsStore costs on a real file under /tmp: the frame loop commits every frame,
// so a frame's writes plus their commit must stay well inside a frame's budget.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/prefs_store.h"

namespace {

class BenchDir {
public:
    BenchDir() {
        char pattern[] = "/tmp/quorvel-bench-store-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "/tmp/quorvel-bench-store";
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

std::vector<std::string> Keys(int count, const char* prefix) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// 100 writes in one frame, then the frame's commit. range(0) is how many distinct
// keys they go to (100: every write a new row; 4: a few counters rewritten).
void BM_FrameOf100WritesAndCommit(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::OpenPrefsStore(dir.Path());
    const auto keys = Keys(static_cast<int>(state.range(0)), "stat key ");
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 100; ++i) {
            const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
            if (i % 5 == 4)
                store->SetString(key, "name of frame " + std::to_string(frame));
            else
                store->SetInt(key, frame + i);
        }
        if (!store->Commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FrameOf100WritesAndCommit)->Arg(100)->Arg(4)->Unit(benchmark::kMicrosecond);

// A frame that wrote nothing: the commit the loop makes every frame anyway.
void BM_CommitWithNothingPending(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::OpenPrefsStore(dir.Path());
    store->SetInt("k", 1);
    store->Commit();
    for (auto _ : state) benchmark::DoNotOptimize(store->Commit());
}
BENCHMARK(BM_CommitWithNothingPending);

// Reads among 1000 stored keys, after a reopen so they come from the loaded cache.
void BM_Read(benchmark::State& state) {
    BenchDir dir;
    const auto intKeys = Keys(500, "int ");
    const auto textKeys = Keys(500, "text ");
    {
        auto store = engine::OpenPrefsStore(dir.Path());
        for (size_t i = 0; i < intKeys.size(); ++i) {
            store->SetInt(intKeys[i], static_cast<int32_t>(i));
            store->SetString(textKeys[i], "You " + std::to_string(i));
        }
    }
    auto store = engine::OpenPrefsStore(dir.Path());
    const bool texts = state.range(0) == 1;
    size_t i = 0;
    for (auto _ : state) {
        if (texts)
            benchmark::DoNotOptimize(store->GetString(textKeys[i], "You"));
        else
            benchmark::DoNotOptimize(store->GetInt(intKeys[i], 0));
        i = (i + 1) % intKeys.size();
    }
    state.SetLabel(texts ? "text" : "int");
}
BENCHMARK(BM_Read)->Arg(0)->Arg(1);

// Opening a store of 1000 values: check, set up, load everything.
void BM_Open(benchmark::State& state) {
    BenchDir dir;
    {
        auto store = engine::OpenPrefsStore(dir.Path());
        for (const auto& key : Keys(1000, "key ")) store->SetString(key, "some value");
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::OpenPrefsStore(dir.Path()));
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace
