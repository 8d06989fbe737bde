#pragma once
// Small value types shared by the scene, camera, physics and UI: 2D and 3D vectors and a ray.

namespace platform {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

// An axis-aligned rectangle, origin at its bottom-left corner, y up (screen pixels, canvas units or
// world units, as the producer says).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

// A half-line: origin plus a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction{0.0f, 0.0f, 1.0f};

  Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
