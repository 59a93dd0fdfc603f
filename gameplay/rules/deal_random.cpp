// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/deal_random.h"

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

// The first draw from seed x equals Mix(x), as both do the same steps.
DealRandom::result_type DealRandom::operator()() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Mixing after each part keeps the parts from cancelling out: with a plain xor, deal 5 round 1 and
// deal 4 round 0 would both give 4.
DealRandom DealGenerator(std::uint64_t dealNumber, int round, int step) {
    return DealRandom(Mix(Mix(Mix(dealNumber) ^ static_cast<std::uint64_t>(round)) ^
                          static_cast<std::uint64_t>(step)));
}

}  // namespace rules
