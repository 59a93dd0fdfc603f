// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random numbers. Every generator comes from RandomFactory, seeded from the
// system's entropy, unless a test or the command line asked for a reproducible
// run with SetReproducibleSeed: then each new generator gets the next seed of a
// sequence derived from that seed, so the same calls in the same order give the
// same numbers.
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

class RandomFactory {
public:
    static std::mt19937 MakeGenerator();
    static void SetReproducibleSeed(uint64_t seed);
    static void ClearReproducibleSeed();
    static std::optional<uint64_t> ReproducibleSeed();
};

// The engine's shared random source.
class Random {
public:
    Random() : gen_(RandomFactory::MakeGenerator()) {}
    explicit Random(std::mt19937 gen) : gen_(gen) {}
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [a, b] inclusive; either order.
    float Range(float a, float b);
    std::mt19937& Generator() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace engine
