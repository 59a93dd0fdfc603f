/*
 * Seeds a random generator from the deal number, round and step alone, so the same three numbers
 * repeat the same draw.
 */
#include "gameplay/deal_random.h"

namespace rules {

namespace {
// SplitMix64's finaliser: neighbouring inputs give unrelated outputs.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

std::mt19937 DealGenerator(std::uint64_t dealNumber, int round, int step) {
    // Mixing after each input makes its place count; a plain XOR would seed round 1, step 2 like
    // round 2, step 1.
    const std::uint64_t s = Mix(Mix(Mix(dealNumber) ^ static_cast<std::uint64_t>(round)) ^
                                static_cast<std::uint64_t>(step));
    std::seed_seq seq{static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(s >> 32)};
    return std::mt19937(seq);
}

}  // namespace rules
