// SPDX-License-Identifier: GPL-3.0-or-later
// The expert player's strength on duplicate deals: every deal number is played by
// each table below, so the tables differ only in their players; seat 0's wins are
// also paired deal by deal with the all-normal table's. Games run in parallel
// (one thread per game; each expert decision runs on one thread).
//
//   expert_strength [--games N] [--samples S] [--trade-samples S] [--threads T] [--first D]
//                   [--blind-takes 1]
//                   [--table K]   (only the all-normal table and table K, 1..3)
//
// With --blind-takes 1 an expert takes its face-down cards at random, as a person
// facing shuffled slots must.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "gameplay/rules/game_simulator.h"

namespace {

using sim::SeatKind;

struct Table {
    const char* name;
    std::array<SeatKind, 3> seats;
};

struct Tally {
    std::array<int, 3> soleWins{};
    std::array<int, 3> sharedTops{};
    std::array<long, 3> tricks{};
};

int Arg(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = Arg(argc, argv, "--games", 2000);
    const int samples = Arg(argc, argv, "--samples", 64);
    const int tradeSamples = Arg(argc, argv, "--trade-samples", 256);
    const int first = Arg(argc, argv, "--first", 1);
    const bool blindTakes = Arg(argc, argv, "--blind-takes", 0) != 0;
    const int only = Arg(argc, argv, "--table", 0);
    const int threads = Arg(argc, argv, "--threads",
                            static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    const std::vector<Table> tables{
        {"normal, normal, normal", {SeatKind::Normal, SeatKind::Normal, SeatKind::Normal}},
        {"expert, normal, normal", {SeatKind::Expert, SeatKind::Normal, SeatKind::Normal}},
        {"normal, expert, expert", {SeatKind::Normal, SeatKind::Expert, SeatKind::Expert}},
        {"expert, expert, expert", {SeatKind::Expert, SeatKind::Expert, SeatKind::Expert}},
    };
    std::printf(
        "%d games per table on deals %d..%d, %d sampled deals per card decision, %d per "
        "trump or trade decision, %d threads%s\n",
        games, first, first + games - 1, samples, tradeSamples, threads,
        blindTakes ? ", blind face-down takes" : "");
    std::vector<bool> baselineWins;  // seat 0's sole wins at the all-normal table
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const Table& table = tables[k];
        if (only > 0 && k > 0 && static_cast<int>(k) != only) continue;
        std::vector<sim::GameRecord> results(static_cast<std::size_t>(games));
        std::atomic<int> next{0};
        auto worker = [&] {
            for (int g = next++; g < games; g = next++) {
                sim::GameSetup setup;
                setup.seats = table.seats;
                setup.dealNumber = static_cast<std::uint64_t>(first + g);
                setup.expert.samples = samples;
                setup.expert.tradeAndTrumpSamples = tradeSamples;
                setup.expert.threads = 1;
                setup.blindTakes = blindTakes;
                sim::SeededDeals deals(setup.dealNumber);
                results[static_cast<std::size_t>(g)] = sim::PlayGame(setup, deals);
            }
        };
        std::vector<std::jthread> pool;
        for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
        pool.clear();

        Tally tally;
        for (const sim::GameRecord& r : results)
            for (int s = 0; s < 3; ++s) {
                const auto i = static_cast<std::size_t>(s);
                if (r.SoleWinner(s))
                    ++tally.soleWins[i];
                else if (r.totals[i] == *std::max_element(r.totals.begin(), r.totals.end()))
                    ++tally.sharedTops[i];
                tally.tricks[i] += r.totals[i];
            }
        std::printf("\n%s\n", table.name);
        // Seat 0 against the same seat at the all-normal table on the same deals.
        std::vector<bool> wins;
        for (const sim::GameRecord& r : results) wins.push_back(r.SoleWinner(0));
        if (baselineWins.empty()) {
            baselineWins = wins;
        } else {
            double sum = 0;
            double squares = 0;
            for (std::size_t g = 0; g < wins.size(); ++g) {
                const double d =
                    static_cast<double>(wins[g]) - static_cast<double>(baselineWins[g]);
                sum += d;
                squares += d * d;
            }
            const double mean = sum / games;
            const double sd = std::sqrt(std::max(0.0, squares / games - mean * mean));
            std::printf(
                "  seat 0 paired with the all-normal table: %+.1f points of wins (+-%.1f)\n",
                100 * mean, 100 * 1.96 * sd / std::sqrt(static_cast<double>(games)));
        }
        for (int s = 0; s < 3; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const double p = static_cast<double>(tally.soleWins[i]) / games;
            const double half = 1.96 * std::sqrt(p * (1 - p) / games);
            std::printf(
                "  seat %d: wins %5.1f%% (+-%.1f), shares the top %4.1f%%, %.2f tricks a game\n", s,
                100 * p, 100 * half, 100.0 * tally.sharedTops[i] / games,
                static_cast<double>(tally.tricks[i]) / games);
        }
    }
    return 0;
}
