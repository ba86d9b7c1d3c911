#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Small value types shared by the whole engine. World and UI units are floats; z is depth.

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle given by its lower-left corner and size (y grows upwards, as in
// the UI layout of the game's scenes).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

// A 2D affine transform with a separate depth, enough for the game's flat scenes: the world
// drawing uses depth only for perspective, never for rotation out of the screen plane.
struct Affine2 {
  // Maps (x, y) to (a*x + b*y + tx, c*x + d*y + ty).
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float tz = 0;

  static Affine2 Compose(Vec3 translation, float rotationDegrees, Vec3 scale) {
    float rad = rotationDegrees * 3.14159265358979f / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2 m;
    m.a = cs * scale.x;
    m.b = -sn * scale.y;
    m.c = sn * scale.x;
    m.d = cs * scale.y;
    m.tx = translation.x;
    m.ty = translation.y;
    m.tz = translation.z;
    return m;
  }
  Affine2 operator*(const Affine2& o) const {
    Affine2 m;
    m.a = a * o.a + b * o.c;
    m.b = a * o.b + b * o.d;
    m.c = c * o.a + d * o.c;
    m.d = c * o.b + d * o.d;
    m.tx = a * o.tx + b * o.ty + tx;
    m.ty = c * o.tx + d * o.ty + ty;
    m.tz = tz + o.tz;
    return m;
  }
  Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z + tz}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    Affine2 m;
    if (det == 0) return m;
    float inv = 1.f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    m.tx = -(m.a * tx + m.b * ty);
    m.ty = -(m.c * tx + m.d * ty);
    m.tz = -tz;
    return m;
  }
  float RotationDegrees() const { return std::atan2(c, a) * 180.f / 3.14159265358979f; }
  Vec3 Scale() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d), 1}; }
};

inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
inline Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace engine
