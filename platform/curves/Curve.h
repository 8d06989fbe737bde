#pragma once
// An easing curve as an editor would author it: keyframes (time, value,
// in-tangent, out-tangent) joined by cubic Hermite segments. Before the first key the
// curve holds the first value, after the last key the last value. The game
// evaluates its curves on 0..1.

#include <vector>

namespace platform {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class Curve {
 public:
  Curve() = default;
  // Keys are sorted by time; of keys at the same time the last given wins.
  explicit Curve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  // Flat tangents at both ends: slow start, slow end (smoothstep on 0..1).
  static Curve easeInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

  // An empty curve is 0 everywhere. An infinite tangent makes the segment a
  // step that holds the left key's value (an authored jump).
  float evaluate(float time) const;

  void addKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keyframes; }

 private:
  std::vector<Keyframe> keyframes;
};

}  // namespace platform
