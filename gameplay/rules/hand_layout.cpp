// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/hand_layout.h"

#include <cmath>
#include <numbers>

namespace rules {

namespace {

// Computes where the cards of a hand lie, either as a curved fan or as a straight row.
// GetFanLayout handles one and two cards directly; for more it picks an arc by hand size and uses
// ReEvaluateMap to spread position and tilt evenly from the first card to the last.
// GetCardPositions needs only the spacing.
float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

struct Arc {
    float radius;
    float baseAngle;
};

// Small hands use a tight arc so their few cards still fan out visibly.
Arc ArcFor(int cardCount, const FanLayoutOptions& o) {
    if (cardCount <= 4) return {3 * o.cardXSpacing, 25};
    if (cardCount == 5) return {5 * o.cardXSpacing, 20};
    return {o.curveRadiusMultiplier * o.cardXSpacing, o.curveAngleOffset};
}

}  // namespace

// from1 and to1 must differ, as their difference is the divisor. Values outside the source range
// are extended, not clamped.
float ReEvaluateMap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::vector<CardPlacement> GetFanLayout(int cardCount, const FanLayoutOptions& o) {
    std::vector<CardPlacement> placements;
    if (cardCount <= 0) return placements;
    placements.reserve(static_cast<std::size_t>(cardCount));

    if (cardCount == 1) {
        placements.push_back({{0, 0}, o.zRot});
        return placements;
    }
    if (cardCount == 2) {
        const float y = o.playerIndex == 0 ? 50.0f : 10.0f;
        placements.push_back({{0, -y}, o.zRot - 10});
        placements.push_back({{0, y}, o.zRot + 10});
        return placements;
    }

    const Arc arc = ArcFor(cardCount, o);
    const float r = arc.radius;
    // The half-angle grows by two degrees per card within an arc: with the default options, six
    // cards give 10 - 4 = 6 and ten give 10 + 4 = 14.
    const float d = arc.baseAngle - static_cast<float>(16 - 2 * cardCount);
    for (int i = 0; i < cardCount; ++i) {
        // At least three cards reach this point, so the divisor is never zero.
        const float e = static_cast<float>(i) / static_cast<float>(cardCount - 1);
        const float theta = Radians(ReEvaluateMap(e, 0, 1, 90 + d, 90 - d));
        // Subtracting r moves the top of the arc to the origin: at 90 degrees the sine is 1, which
        // gives (0, 0).
        const Point2 position{r * std::sin(theta) - r, r * std::cos(theta)};
        placements.push_back({position, o.zRot - ReEvaluateMap(e, 0, 1, d, -d)});
    }
    return placements;
}

std::vector<Point2> GetCardPositions(int cardCount, float spacing, float y) {
    std::vector<Point2> positions;
    if (cardCount <= 0) return positions;
    positions.reserve(static_cast<std::size_t>(cardCount));
    // Four cards have their middle at 1.5, so a spacing of 50 puts them at -75, -25, 25 and 75.
    const float middle = static_cast<float>(cardCount - 1) / 2.0f;
    for (int k = 0; k < cardCount; ++k)
        positions.push_back({(static_cast<float>(k) - middle) * spacing, y});
    return positions;
}

}  // namespace rules
