// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/random.h"

namespace engine {

namespace {
std::optional<uint64_t> g_seed;
uint64_t g_counter = 0;

uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

std::mt19937 RandomFactory::MakeGenerator() {
    if (g_seed) {
        // The counter goes up before use, so successive generators mix in 1, 2, 3 and so on and
        // get different seeds. Unsigned arithmetic simply wraps around.
        uint64_t s = SplitMix(*g_seed + 0x632be59bd9b4e019ULL * ++g_counter);
        // seed_seq keeps only 32 bits of each value, so the 64-bit seed goes in as two halves.
        std::seed_seq seq{static_cast<uint32_t>(s), static_cast<uint32_t>(s >> 32)};
        return std::mt19937(seq);
    }
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    return std::mt19937(seq);
}

void RandomFactory::SetReproducibleSeed(uint64_t seed) {
    g_seed = seed;
    // Starting the count again makes the same seed repeat the whole series of generators.
    // Generators already made keep their state.
    g_counter = 0;
}

void RandomFactory::ClearReproducibleSeed() { g_seed.reset(); }

std::optional<uint64_t> RandomFactory::ReproducibleSeed() { return g_seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    // The distribution needs its lower bound to be no higher than its upper one. Range(3, 3)
    // returns 3 without drawing, so the generator does not move on.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    if (a == b) return a;
    // Closed interval: draw in [0, 1] with both ends reachable.
    double u = static_cast<double>(gen_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(a + (b - a) * u);
}

}  // namespace engine
