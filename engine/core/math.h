// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small value types of the element tree: vectors, colours and the 2D affine
// transform that places an element in the canvas.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // z defaults to 0, and because the constructor is not explicit, a Vec2 can be passed wherever
    // a Vec3 is expected; xy() drops z again.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

// Left squared so that a range check needs no root: compare it with the radius squared. From (0,
// 0) to (3, 4) it gives 25, which is inside a radius of 6 because 25 < 36.
inline float SqrDistance(Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
inline float SqrDistance(Vec3 a, Vec3 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Column-major 2x3 affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    // The defaults are the identity, so a fresh transform leaves points where they are.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Compose(Vec2 translation, float degrees, Vec2 scale) {
        float s = std::sin(degrees * kDegToRad), co = std::cos(degrees * kDegToRad);
        if (degrees == 0) { s = 0; co = 1; }
        return Compose(translation, s, co, scale);
    }
    static Affine2 Compose(Vec2 translation, float sinZ, float cosZ, Vec2 scale) {
        // Scale acts first, then rotation, then translation. With sin 1, cos 0 and scale (2, 3)
        // the columns are (0, 2) and (-3, 0), so the point (1, 0) goes to (0, 2) plus the
        // translation.
        return {cosZ * scale.x, sinZ * scale.x, -sinZ * scale.y, cosZ * scale.y, translation.x, translation.y};
    }
    // The right-hand transform acts first: (p * o).Apply(v) is p.Apply(o.Apply(v)) up to rounding,
    // so an outer transform stands on the left and the order matters.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
    // Check Invertible() first: the division by the determinant has no guard of its own, and a
    // scale of 0 on either axis makes it 0.
    Affine2 Inverse() const {
        float det = Determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone in the inverted linear part's own space, hence the negated product
        // rather than plain -tx, -ty.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Rotation (degrees) and scale of the linear part, assuming no shear.
    float RotationDegrees() const { return std::atan2(b, a) * kRadToDeg; }
    Vec2 Scale() const {
        float sx = std::sqrt(a * a + b * b);
        // The determinant's sign goes into y, so a mirrored transform keeps its flip: a = 1, d =
        // -1 gives (1, -1). A mirror in x reads as 180 degrees with scale (1, -1), which is the
        // same transform. With no x scale to divide by, y is the plain length of the second
        // column.
        float sy = sx > 0 ? Determinant() / sx : std::sqrt(c * c + d * d);
        return {sx, sy};
    }
};

// Wraps an angle to (-180, 180].
inline float WrapDegrees(float deg) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, and -180 becomes 180 because the lower end is excluded.
    float r = std::fmod(deg, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return r;
}

}  // namespace engine
