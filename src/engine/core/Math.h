/*
 * Gives the float vector, colour and rectangle types, with angle, clamp and blend helpers that
 * work on them. Arithmetic goes component by component and returns results unclamped and
 * unchecked: dividing by zero gives infinity or NaN, and equality compares the floats exactly.
 * Nothing here keeps state.
 */
#pragma once
#include <cmath>
#include <cstdint>

// Plain value types shared by every engine module. Angles are in degrees, as the game states them.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vec2 can be passed where a Vec3 is wanted; z becomes 0, so a trip through XY()
  // and back loses the old z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Linear colour, each channel 0..1 (a = opacity).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Divides by 255 and applies no curve: 51 gives 0.2.
  static constexpr Color RGB8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Opacity is subtracted too: White() - Black() is {1, 1, 1, 0}, fully transparent.
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so two rectangles sharing an edge both contain a point on it;
  // a negative w or h contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
};

namespace math {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.f;
inline constexpr float RAD2DEG = 180.f / PI;
// t is not clamped: Lerp(10.f, 20.f, 1.5f) gives 25.
template <class T> constexpr T Lerp(T a, T b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// Turns from +x towards +y: {1, 0} by 90 degrees gives about {0, 1}, with a small rounding error
// in x.
inline Vec2 Rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * DEG2RAD), s = std::sin(degrees * DEG2RAD);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace math
