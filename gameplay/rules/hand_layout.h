// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the cards of a hand lie inside their hand holder: the computer seat's curved
// fan and the human seat's straight row. Positions are anchored positions in UI
// units; rotations are z Euler angles in degrees.
#include <vector>

namespace rules {

struct Point2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Point2&, const Point2&) = default;
};

struct CardPlacement {
    Point2 position;
    float zRotation = 0;  // Euler z in degrees (the rotation is (0, 0, zRotation))
};

// The linear map of value from [from1, to1] onto [from2, to2].
float ReEvaluateMap(float value, float from1, float to1, float from2, float to2);

struct FanLayoutOptions {
    int playerIndex = 1;               // seat 0 spreads two cards wider
    float zRot = 0;                    // mZRot: base z rotation of the hand's cards
    float cardXSpacing = 50;           // mCardXSpacing
    float curveRadiusMultiplier = 10;  // mCurveRadiusMultiplier, for six cards or more
    float curveAngleOffset = 10;       // mCurveAngleOffset, for six cards or more
};

// The computer seat's fan, one placement per card in list order (empty for none).
// One card lies at the centre; two lie at y -10 and 10 (-50 and 50 on seat 0) tilted
// by -10 and +10; three or more follow an arc of radius R with half-angle d, the
// first card lowest, the middle at (0, 0) and the ends bent towards negative x.
std::vector<CardPlacement> GetFanLayout(int cardCount, const FanLayoutOptions& options = {});

// The human seat's row: card k at ((k - (cardCount - 1) / 2) * spacing, y), centred
// on x = 0.
std::vector<Point2> GetCardPositions(int cardCount, float spacing, float y);

}  // namespace rules
