// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The properties a value tween can move, as a table: for each, the type of object
// its target is, how its start value is read when the tween starts, and how the
// value at a point of its progress is written. TweenManager keeps one pointer to
// an entry per tween and knows nothing of what the entries touch.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {

// What a value tween moves between: its start (read when it starts), its end, and
// what some properties need besides.
struct TweenValue {
    float from[4]{}, to[4]{};
    int comps = 0;
    RotateMode rotMode = RotateMode::Fast;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::vector<Vec3> pathPoints, samples;
    std::vector<float> cumLen;
    int resolution = 10;

    // Component i at progress p; the end exactly once finished.
    float At(int i, float p) const { return p >= 1 ? to[i] : from[i] + (to[i] - from[i]) * p; }
    Vec2 At2(float p) const { return {At(0, p), At(1, p)}; }
    Vec3 At3(float p) const { return {At(0, p), At(1, p), At(2, p)}; }
    void SetFrom(Vec3 v) {
        from[0] = v.x;
        from[1] = v.y;
        from[2] = v.z;
    }
};

// What kind of object a property's target is; its maker takes exactly that type.
enum class TargetType { Element, Image, FadeGroup, Object };

struct TweenProperty {
    TargetType target;
    void (*read)(Object& target, TweenValue& v);
    void (*write)(Object& target, const TweenValue& v, float progress);
};

// The object really is of the type the property was made for (a debug check).
bool IsTargetType(TargetType type, Object& o);

// The table. Rotation honours the value's RotateMode; Float leaves the work to the
// value's getter and setter (the target only keeps the tween alive); Path moves the
// local position along a curve through the value's points.
namespace tween_property {
extern const TweenProperty kAnchorPos, kWorldPos, kLocalPos, kEuler, kScale, kScaleX, kColor,
    kImageAlpha, kFade, kFloat, kPath;
}  // namespace tween_property

}  // namespace engine
