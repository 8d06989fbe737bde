/*
 * Keeps keyframes sorted by time, one per time, and evaluates the segment around a given time. The
 * constructor and both factories go through addKey(), and evaluate() relies on the order kept
 * there for its binary search and its division by the segment's duration.
 */
#include "platform/curves/Curve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {

Curve::Curve(std::vector<Keyframe> keys) {
  for (const Keyframe& key : keys) {
    addKey(key);
  }
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  // Equal times give slope 0 instead of a division by zero; the second key then replaces the
  // first, which leaves v1 everywhere.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void Curve::addKey(Keyframe key) {
  const auto later =
      std::upper_bound(keyframes.begin(), keyframes.end(), key.time,
                       [](float time, const Keyframe& other) { return time < other.time; });
  // `later` is the first key after the new time, so a key at the same time can only sit just
  // before it.
  if (later != keyframes.begin() && std::prev(later)->time == key.time) {
    *std::prev(later) = key;
  } else {
    keyframes.insert(later, key);
  }
}

float Curve::evaluate(float time) const {
  if (keyframes.empty()) {
    return 0.0f;
  }
  // NaN fails both end comparisons and the search would then return end(), which is dereferenced
  // below.
  if (std::isnan(time) || time <= keyframes.front().time) {
    return keyframes.front().value;
  }
  if (time >= keyframes.back().time) {
    return keyframes.back().value;
  }
  const auto right = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                      [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *std::prev(right);
  const Keyframe& b = *right;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
    return a.value;
  }

  // Cubic Hermite on s in [0, 1]; tangents are slopes per unit of time, so
  // they are scaled by the segment's duration.
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // easeInOut() at 0.25: s2 = 0.0625, s3 = 0.015625, h01 = 0.15625, and with flat tangents the
  // result is 0.15625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
