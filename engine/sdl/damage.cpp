// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/damage.h"

#include <algorithm>
#include <utility>

namespace engine::sdl {

namespace {

// Indices (into `seq`) of a longest strictly increasing subsequence.
std::vector<size_t> LongestIncreasing(const std::vector<size_t>& seq) {
    std::vector<size_t> tails;  // tails[k]: index in seq ending the best run of length k+1
    std::vector<size_t> before(seq.size(), SIZE_MAX);
    for (size_t i = 0; i < seq.size(); ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                   [&](size_t t, size_t v) { return seq[t] < v; });
        if (it != tails.begin()) before[i] = *(it - 1);
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<size_t> run;
    for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i])
        run.push_back(i);
    std::reverse(run.begin(), run.end());
    return run;
}

constexpr size_t kMaxJoined = 256;
// Past this share of the area changed, one pass over everything is cheaper than many pieces.
constexpr long long kWholeShareTenths = 7;

}  // namespace

std::vector<PixelRect> FindDamage(const std::vector<DrawItem>& shown,
                                  const std::vector<DrawItem>& next, std::vector<int>* shownOf) {
    std::vector<PixelRect> damage;
    auto add = [&](const PixelRect& r) {
        if (!r.Empty()) damage.push_back(r);
    };
    // Each quad of the next listing takes the earliest unmatched equal one shown. The
    // shown quads sorted by (hash, index) rather than a map of lists: a frame of a few
    // hundred quads then costs a few allocations, not two per quad.
    std::vector<std::pair<uint64_t, size_t>> byHash(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) byHash[i] = {shown[i].PaintHash(), i};
    std::sort(byHash.begin(), byHash.end());
    std::vector<bool> matchedShown(shown.size(), false);
    std::vector<size_t> nextIndex, shownIndex;  // the matched pairs, in next's order
    for (size_t i = 0; i < next.size(); ++i) {
        const uint64_t hash = next[i].PaintHash();
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair{hash, size_t(0)});
        bool found = false;
        for (; it != byHash.end() && it->first == hash; ++it) {
            const size_t s = it->second;
            if (matchedShown[s] || !next[i].SamePaint(shown[s])) continue;
            matchedShown[s] = true;
            nextIndex.push_back(i);
            shownIndex.push_back(s);
            found = true;
            break;
        }
        if (!found) add(next[i].bounds);
    }
    for (size_t s = 0; s < shown.size(); ++s)
        if (!matchedShown[s]) add(shown[s].bounds);
    // Common quads whose order changed.
    std::vector<size_t> keep = LongestIncreasing(shownIndex);
    std::vector<bool> inOrder(shownIndex.size(), false);
    for (size_t k : keep) inOrder[k] = true;
    for (size_t k = 0; k < shownIndex.size(); ++k)
        if (!inOrder[k]) add(next[nextIndex[k]].bounds);
    if (shownOf) {
        shownOf->assign(next.size(), -1);
        for (size_t k = 0; k < shownIndex.size(); ++k)
            if (inOrder[k]) (*shownOf)[nextIndex[k]] = int(shownIndex[k]);
    }
    return damage;
}

void MergeDamage(std::vector<PixelRect>& rects, size_t maxRects, long long joinSlack) {
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const PixelRect& r) { return r.Empty(); }),
                rects.end());
    // So many that joining them pairwise would cost more than drawing their box.
    if (rects.size() > kMaxJoined) {
        PixelRect all;
        for (const PixelRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
        return;
    }
    auto join = [&](size_t i, size_t j) {
        rects[i] = Union(rects[i], rects[j]);
        rects.erase(rects.begin() + std::ptrdiff_t(j));
    };
    // Overlapping or nearly touching rectangles first, until none are left.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects.size() && !again; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long waste =
                    Union(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (Overlaps(rects[i], rects[j]) || waste <= joinSlack) {
                    join(i, j);
                    again = true;
                    break;
                }
            }
    }
    maxRects = std::max<size_t>(maxRects, 1);
    while (rects.size() > maxRects) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long waste =
                    Union(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        join(bi, bj);
        // A joint box may now overlap a third one.
        for (bool again = true; again;) {
            again = false;
            for (size_t j = 0; j < rects.size(); ++j)
                if (j != bi && Overlaps(rects[bi], rects[j])) {
                    join(std::min(bi, j), std::max(bi, j));
                    bi = std::min(bi, j);
                    again = true;
                    break;
                }
        }
    }
}

FrameDamage PlanDamage(const std::vector<DrawItem>& shown, const std::vector<DrawItem>& next,
                       const PixelRect& area, size_t maxRegions, bool wholeAsked,
                       bool changesOnly) {
    FrameDamage d;
    if (wholeAsked) {
        // Matched all the same: a quad drawn again as it was has still not changed.
        FindDamage(shown, next, &d.shownOf);
        d.whole = true;
    } else {
        d.regions = FindDamage(shown, next, &d.shownOf);
        MergeDamage(d.regions, maxRegions);
        long long changed = 0;
        for (const PixelRect& r : d.regions) changed += r.Area();
        d.whole = !d.regions.empty() &&
                  (!changesOnly || changed * 10 > area.Area() * kWholeShareTenths);
    }
    if (d.whole) d.regions.assign(1, area);
    return d;
}

}  // namespace engine::sdl
