/*
 * Evaluates curves built from keyframes and compares them with values worked out by hand. Between
 * two keys the curve is a cubic Hermite segment shaped by the tangents on either side; outside the
 * keys it is constant.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/curves/Curve.h"

namespace platform {
namespace {

TEST(CurveTest, EveryKeyframeValueIsHit) {
  // A key is time, value, in-tangent, out-tangent. The value 1.2 shows that a curve may rise above
  // its end value.
  const Curve curve(
      {{0.0f, 0.0f, 0, 3}, {0.3f, 1.2f, -1, 2}, {0.7f, 0.9f, 0, 0}, {1.0f, 1.0f, 1, 1}});
  for (const Keyframe& key : curve.keys()) {
    EXPECT_FLOAT_EQ(curve.evaluate(key.time), key.value) << "at " << key.time;
  }
}

TEST(CurveTest, LinearCurveIsAStraightLine) {
  const Curve curve = Curve::linear();
  for (const float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    EXPECT_NEAR(curve.evaluate(t), t, 1e-6f);
  }
  const Curve scaled = Curve::linear(0, 10, 2, 20);
  // The line runs from 10 at time 0 to 20 at time 2, so time 1 gives 15.
  EXPECT_NEAR(scaled.evaluate(1), 15, 1e-5f);
}

TEST(CurveTest, TangentsShapeTheSegmentAsHermiteDoes) {
  // s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
  const Curve steepStart({{0, 0, 0, 2}, {1, 1, 0, 0}});
  EXPECT_NEAR(steepStart.evaluate(0.5f), 0.5f + 0.125f * 2, 1e-6f);
  const Curve steepEnd({{0, 0, 0, 0}, {1, 1, 2, 0}});
  EXPECT_NEAR(steepEnd.evaluate(0.5f), 0.5f - 0.125f * 2, 1e-6f);

  // The slope leaving a key is its out-tangent, the slope arriving its in-tangent.
  const float h = 1e-3f;
  EXPECT_NEAR(steepStart.evaluate(h) / h, 2.0f, 0.01f);
  EXPECT_NEAR((steepEnd.evaluate(1) - steepEnd.evaluate(1 - h)) / h, 2.0f, 0.01f);

  // Tangents are slopes per unit of time: over a 2 s segment slope 1 stays a line.
  const Curve wide({{0, 0, 1, 1}, {2, 2, 1, 1}});
  // Here s = 0.25, and the tangents must be multiplied by the 2 s length: 0.3125 + 0.1875 = 0.5.
  // Without that the result would be about 0.406.
  EXPECT_NEAR(wide.evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(wide.evaluate(1.5f), 1.5f, 1e-6f);
}

TEST(CurveTest, EaseInOutRisesMonotonicallyAndStartsAndEndsSlowly) {
  const Curve curve = Curve::easeInOut();
  float previous = curve.evaluate(0);
  for (int i = 1; i <= 100; ++i) {
    const float value = curve.evaluate(i / 100.0f);
    EXPECT_GE(value, previous) << "at " << i / 100.0f;
    previous = value;
  }
  EXPECT_NEAR(curve.evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(curve.evaluate(0.25f), 1.0f - curve.evaluate(0.75f), 1e-6f);
  EXPECT_LT(curve.evaluate(0.05f), 0.05f / 4);      // flat start
  EXPECT_GT(curve.evaluate(0.95f), 1 - 0.05f / 4);  // flat end
}

TEST(CurveTest, OutsideTheKeysTheCurveHoldsItsEndValues) {
  // The steep end slopes would show at once if the curve were extended past its keys.
  const Curve curve({{0.2f, 3, 5, 5}, {0.8f, 7, 5, 5}});
  EXPECT_FLOAT_EQ(curve.evaluate(0), 3);
  EXPECT_FLOAT_EQ(curve.evaluate(-10), 3);
  EXPECT_FLOAT_EQ(curve.evaluate(1), 7);
  EXPECT_FLOAT_EQ(curve.evaluate(10), 7);
  // NaN is neither before nor after a key; it reads as the first key's value.
  EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 3);
}

TEST(CurveTest, KeysAreSortedAndAKeyAtAnExistingTimeReplacesIt) {
  Curve curve({{1, 1, 0, 0}, {0, 0, 0, 0}});
  curve.addKey({0.5f, 0.9f, 0, 0});
  curve.addKey({0.5f, 0.2f, 0, 0});
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 0.2f);
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.2f);
  EXPECT_FLOAT_EQ(curve.keys()[2].time, 1);
}

TEST(CurveTest, InfiniteTangentMakesAStepAndDegenerateCurvesAreConstant) {
  const float inf = std::numeric_limits<float>::infinity();
  const Curve step({{0, 0, 0, inf}, {1, 1, 0, 0}});
  // An infinite out-tangent holds the key's value right up to the next key.
  EXPECT_FLOAT_EQ(step.evaluate(0.99f), 0);
  EXPECT_FLOAT_EQ(step.evaluate(1), 1);

  // No keys give 0, and a single key gives its value at other times too.
  EXPECT_FLOAT_EQ(Curve().evaluate(0.5f), 0);
  EXPECT_FLOAT_EQ(Curve({{0.3f, 4, 1, 1}}).evaluate(0.9f), 4);
}

}  // namespace
}  // namespace platform
