// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Caches gone over between two iterations, untimed: as the window's pixels, the pictures
// and the X server's copy go over them between two frames of a game. A warm loop drawing
// the same pixels again hides what a frame's first reads cost.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class ColdCaches {
  public:
    // Off: Flush does nothing (the warm variant of the same benchmark).
    explicit ColdCaches(bool on) : other_(on ? kWords : 0) {}
    void Flush(benchmark::State& state) {
        if (other_.empty()) return;
        state.PauseTiming();
        for (uint64_t& word : other_) word += 1;
        benchmark::ClobberMemory();
        state.ResumeTiming();
    }

  private:
    static constexpr size_t kWords = size_t(64) << 17;  // 64 MB: past the last level too
    std::vector<uint64_t> other_;
};
