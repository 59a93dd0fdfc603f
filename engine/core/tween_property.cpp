// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/tween_property.h"

#include <algorithm>
#include <cmath>

#include "engine/core/element.h"
#include "engine/core/widgets.h"

namespace engine {

namespace {

// Gives value tweens their table of properties, each entry pairing a function that reads the start
// from the target with one that writes the value for a progress. The read has to come before any
// write, because it fills the TweenValue that the write interpolates: `from` for plain values, a
// table of samples and running lengths for a path. End values are put in by the maker, though
// rotation adjusts its own at the start. Path segments are cubic curves that pass through both of
// their end points, with the neighbouring points shaping the bend.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto f = [&](float a, float b, float c, float d) {
        return 0.5f * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

// Each entry knows its target's type (the maker took exactly that type), so it casts to it.
template <typename T>
T& As(Object& o) { return static_cast<T&>(o); }

// Equal-length samples of the Catmull-Rom curve from the current position through the points.
void SamplePath(Vec3 start, TweenValue& v) {
    std::vector<Vec3> pts{start};
    pts.insert(pts.end(), v.pathPoints.begin(), v.pathPoints.end());
    // Both tables are reset, so a second read does not append to an old path. They stay parallel:
    // cumLen[k] is the distance along the samples from the start to samples[k].
    v.samples.assign(1, pts[0]);
    v.cumLen.assign(1, 0.f);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The ends of the path have no outer neighbour, so the end point itself is doubled: the
        // first segment uses p0 = p1 and the last p3 = p2.
        Vec3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        Vec3 p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        // Samples are even in the curve's parameter, not in distance; cumLen is what lets
        // PathPoint even out the speed. k starts at 1 because the previous segment already stored
        // this one's first point.
        for (int k = 1; k <= v.resolution; ++k) {
            // The segment's last sample is its end point exactly, not the curve's rounding of it.
            Vec3 q = k == v.resolution ? p2 : CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / v.resolution);
            float len = std::sqrt(SqrDistance(q, v.samples.back()));
            v.samples.push_back(q);
            v.cumLen.push_back(v.cumLen.back() + len);
        }
    }
}

// The point a share p of the way along the sampled path.
Vec3 PathPoint(const TweenValue& v, float p) {
    float total = v.cumLen.back();
    if (p >= 1 || total <= 0) return v.samples.back();
    float want = total * p;
    // Finds the first sample beyond the wanted distance. With cumLen {0, 3, 10} and p = 0.5, want
    // is 5, k is 2 and f is (5 - 3) / 7, so the point lies 2/7 of the way from sample 1 to sample
    // 2.
    auto it = std::upper_bound(v.cumLen.begin(), v.cumLen.end(), want);
    size_t k = static_cast<size_t>(it - v.cumLen.begin());
    // A negative p gives k = 0, which has no sample before it; using the first piece instead
    // extends it backwards past the start.
    if (k == 0) k = 1;
    // Rounding can bring want up to the total even with p below 1, and then the search ends past
    // the last sample.
    if (k >= v.samples.size()) k = v.samples.size() - 1;
    float seg = v.cumLen[k] - v.cumLen[k - 1];
    // Points that coincide make a piece of length zero, which must not be divided by.
    float f = seg > 0 ? (want - v.cumLen[k - 1]) / seg : 1;
    return v.samples[k - 1] + (v.samples[k] - v.samples[k - 1]) * f;
}

}  // namespace

// As() casts without checking, so this is where a mismatch between an entry and its target can be
// noticed. Any object passes for TargetType::Object, whose entry never touches the target.
bool IsTargetType(TargetType type, Object& o) {
    switch (type) {
        case TargetType::Element: return dynamic_cast<Element*>(&o) != nullptr;
        case TargetType::Image: return dynamic_cast<Image*>(&o) != nullptr;
        case TargetType::FadeGroup: return dynamic_cast<FadeGroup*>(&o) != nullptr;
        case TargetType::Object: return true;
    }
    return false;
}

namespace tween_property {

const TweenProperty kAnchorPos{
    TargetType::Element,
    [](Object& o, TweenValue& v) {
        Vec2 p = As<Element>(o).AnchoredPosition();
        v.from[0] = p.x;
        v.from[1] = p.y;
    },
    [](Object& o, const TweenValue& v, float p) { As<Element>(o).SetAnchoredPosition(v.At2(p)); }};
const TweenProperty kWorldPos{
    TargetType::Element, [](Object& o, TweenValue& v) { v.SetFrom(As<Element>(o).WorldPosition()); },
    [](Object& o, const TweenValue& v, float p) { As<Element>(o).SetWorldPosition(v.At3(p)); }};
const TweenProperty kLocalPos{
    TargetType::Element, [](Object& o, TweenValue& v) { v.SetFrom(As<Element>(o).LocalPosition()); },
    [](Object& o, const TweenValue& v, float p) { As<Element>(o).SetLocalPosition(v.At3(p)); }};
// In Fast mode the read rewrites `to` relative to the start: going from 350 to 10, the difference
// of -340 wraps to 20 and `to` becomes 370. The angles therefore move the short way, and the value
// written at the end may be a full turn away from the number asked for.
const TweenProperty kEuler{
    TargetType::Element,
    [](Object& o, TweenValue& v) {
        v.SetFrom(As<Element>(o).LocalEuler());
        if (v.rotMode == RotateMode::Fast)
            for (int i = 0; i < 3; ++i) v.to[i] = v.from[i] + WrapDegrees(v.to[i] - v.from[i]);
    },
    [](Object& o, const TweenValue& v, float p) { As<Element>(o).SetLocalEuler(v.At3(p)); }};
const TweenProperty kScale{
    TargetType::Element, [](Object& o, TweenValue& v) { v.SetFrom(As<Element>(o).LocalScale()); },
    [](Object& o, const TweenValue& v, float p) { As<Element>(o).SetLocalScale(v.At3(p)); }};
const TweenProperty kScaleX{
    TargetType::Element, [](Object& o, TweenValue& v) { v.from[0] = As<Element>(o).LocalScale().x; },
    [](Object& o, const TweenValue& v, float p) {
        auto& e = As<Element>(o);
        // The scale is read again on each write, so changes made to y and z while the tween runs
        // are kept.
        Vec3 s = e.LocalScale();
        e.SetLocalScale({v.At(0, p), s.y, s.z});
    }};
const TweenProperty kColor{
    TargetType::Image,
    [](Object& o, TweenValue& v) {
        const engine::Color& c = As<Image>(o).color;
        v.from[0] = c.r;
        v.from[1] = c.g;
        v.from[2] = c.b;
        v.from[3] = c.a;
    },
    [](Object& o, const TweenValue& v, float p) {
        // All four channels are replaced, alpha included, so with an alpha tween on the same image
        // the later write decides the alpha.
        As<Image>(o).color = {v.At(0, p), v.At(1, p), v.At(2, p), v.At(3, p)};
    }};
const TweenProperty kImageAlpha{
    TargetType::Image, [](Object& o, TweenValue& v) { v.from[0] = As<Image>(o).color.a; },
    [](Object& o, const TweenValue& v, float p) { As<Image>(o).color.a = v.At(0, p); }};
const TweenProperty kFade{
    TargetType::FadeGroup, [](Object& o, TweenValue& v) { v.from[0] = As<FadeGroup>(o).alpha; },
    [](Object& o, const TweenValue& v, float p) { As<FadeGroup>(o).alpha = v.At(0, p); }};
// The link only keeps the tween alive; getter and setter do the work.
const TweenProperty kFloat{
    TargetType::Object, [](Object&, TweenValue& v) { v.from[0] = v.getter ? v.getter() : 0.f; },
    [](Object&, const TweenValue& v, float p) {
        if (v.setter) v.setter(v.At(0, p));
    }};
const TweenProperty kPath{
    TargetType::Element, [](Object& o, TweenValue& v) { SamplePath(As<Element>(o).LocalPosition(), v); },
    [](Object& o, const TweenValue& v, float p) {
        // Without samples, that is before the first read, there is no point to write and the
        // position is left alone.
        if (!v.samples.empty()) As<Element>(o).SetLocalPosition(PathPoint(v, p));
    }};

}  // namespace tween_property

}  // namespace engine
