// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/hand_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Checks the pure geometry of a hand: the linear map, the curved fan and the flat row. Fan
// positions are expected in the holder's own frame, so zRot shifts the card angles but leaves the
// points alone. For three cards or more the first card lies at x = R cos d - R, y = -R sin d, and
// the last one mirrors it across the x axis. The expected numbers follow from R and d, which
// depend on the hand size and the options.
constexpr float kTwoDecimals = 0.006f;

// The arguments are the value, the input range and the output range. The output may fall as the
// input rises (105 down to 75), and 3 in 2..4 lies half way, giving 15 in 10..20.
TEST(ReEvaluateMap, LinearMap) {
    EXPECT_FLOAT_EQ(rules::ReEvaluateMap(0, 0, 1, 105, 75), 105);
    EXPECT_FLOAT_EQ(rules::ReEvaluateMap(1, 0, 1, 105, 75), 75);
    EXPECT_FLOAT_EQ(rules::ReEvaluateMap(0.5f, 0, 1, 10, -10), 0);
    EXPECT_FLOAT_EQ(rules::ReEvaluateMap(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(rules::ReEvaluateMap(3, 2, 4, 10, 20), 15);
}

TEST(GetFanLayout, FirstCardOfEveryHandSizeWithDefaults) {
    struct Case {
        int n;
        float x, y, offset;
    };
    const Case cases[] = {
        {3, -5.11f, -38.82f, -15},   {4, -6.55f, -43.86f, -17},    {5, -7.43f, -60.48f, -14},
        {6, -2.74f, -52.26f, -6},    {7, -4.87f, -69.59f, -8},     {8, -7.60f, -86.82f, -10},
        {9, -10.93f, -103.96f, -12}, {10, -14.85f, -120.96f, -14},
    };
    rules::FanLayoutOptions options;
    options.zRot = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const auto fan = rules::GetFanLayout(c.n, options);
        ASSERT_EQ(fan.size(), static_cast<std::size_t>(c.n));
        // Three cards have d = 15 degrees and R = 150: 150 * cos 15 - 150 = -5.11 and -150 * sin
        // 15 = -38.82. The table is rounded to two decimals, up to 0.005 off, so the tolerance
        // sits just above that.
        EXPECT_NEAR(fan.front().position.x, c.x, kTwoDecimals);
        EXPECT_NEAR(fan.front().position.y, c.y, kTwoDecimals);
        EXPECT_NEAR(fan.front().zRotation - 30, c.offset, 1e-4);
        // The last card mirrors the first.
        EXPECT_NEAR(fan.back().position.x, c.x, kTwoDecimals);
        EXPECT_NEAR(fan.back().position.y, -c.y, kTwoDecimals);
        EXPECT_NEAR(fan.back().zRotation - 30, -c.offset, 1e-4);
        // Rising along the holder's y axis, evenly tilted.
        for (std::size_t i = 1; i < fan.size(); ++i)
            EXPECT_GT(fan[i].position.y, fan[i - 1].position.y);
        // An odd hand has a card exactly at the top of the arc, at the origin with no tilt of its
        // own; an even hand has none.
        if (c.n % 2 == 1) {
            const auto& middle = fan[fan.size() / 2];
            EXPECT_NEAR(middle.position.x, 0, 1e-3);
            EXPECT_NEAR(middle.position.y, 0, 1e-3);
            EXPECT_NEAR(middle.zRotation, 30, 1e-4);
        }
    }
}

TEST(GetFanLayout, OneAndTwoCards) {
    rules::FanLayoutOptions seat1;
    seat1.zRot = 90;
    const auto one = rules::GetFanLayout(1, seat1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].position, (rules::Point2{0, 0}));
    EXPECT_FLOAT_EQ(one[0].zRotation, 90);

    // Two cards do not follow the arc: both keep x = 0 and tilt 10 degrees either side of zRot, 80
    // and 100 here. Their distance depends on the seat: 10 from the centre here, 50 for player
    // index 0.
    const auto two = rules::GetFanLayout(2, seat1);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].position, (rules::Point2{0, -10}));
    EXPECT_EQ(two[1].position, (rules::Point2{0, 10}));
    EXPECT_FLOAT_EQ(two[0].zRotation, 80);
    EXPECT_FLOAT_EQ(two[1].zRotation, 100);

    rules::FanLayoutOptions seat0 = seat1;
    seat0.playerIndex = 0;
    const auto wide = rules::GetFanLayout(2, seat0);
    EXPECT_EQ(wide[0].position, (rules::Point2{0, -50}));
    EXPECT_EQ(wide[1].position, (rules::Point2{0, 50}));

    EXPECT_TRUE(rules::GetFanLayout(0).empty());
}

TEST(GetFanLayout, SceneValuesScaleTheArc) {
    // Radius follows the spacing; six cards or more follow multiplier and angle offset.
    rules::FanLayoutOptions wide;
    // Doubling the spacing from 50 doubles R from 150 to 300 and keeps the 15 degree tilt, so both
    // coordinates double.
    wide.cardXSpacing = 100;
    const auto three = rules::GetFanLayout(3, wide);
    EXPECT_NEAR(three.front().position.x, -10.22f, 0.01f);
    EXPECT_NEAR(three.front().position.y, -77.65f, 0.01f);

    rules::FanLayoutOptions custom;
    custom.curveRadiusMultiplier = 20;
    custom.curveAngleOffset = 12;
    const auto six = rules::GetFanLayout(6, custom);  // R = 1000, d = 8
    const double d = 8 * std::numbers::pi / 180;
    EXPECT_NEAR(six.front().position.x, 1000 * std::cos(d) - 1000, 0.01);
    EXPECT_NEAR(six.front().position.y, -1000 * std::sin(d), 0.01);
    EXPECT_NEAR(six.front().zRotation, -8, 1e-4);
}

// Card k lies at (k - (n - 1) / 2) * spacing, so ten cards at 50 start at -4.5 * 50 = -225 and
// nine at -4 * 50 = -200. The third argument is passed through as y for every card.
TEST(GetCardPositions, CentredRow) {
    const auto ten = rules::GetCardPositions(10, 50, -320);
    ASSERT_EQ(ten.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_FLOAT_EQ(ten[static_cast<std::size_t>(k)].x,
                        -225.0f + 50.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(ten[static_cast<std::size_t>(k)].y, -320);
    }
    const auto nine = rules::GetCardPositions(9, 50, -320);
    ASSERT_EQ(nine.size(), 9u);
    for (int k = 0; k < 9; ++k)
        EXPECT_FLOAT_EQ(nine[static_cast<std::size_t>(k)].x,
                        -200.0f + 50.0f * static_cast<float>(k));

    const auto two = rules::GetCardPositions(2, 60, 0);
    EXPECT_FLOAT_EQ(two[0].x, -30);
    EXPECT_FLOAT_EQ(two[1].x, 30);
    EXPECT_FLOAT_EQ(rules::GetCardPositions(1, 50, 7)[0].x, 0);
    EXPECT_TRUE(rules::GetCardPositions(0, 50, 0).empty());
}

}  // namespace
