#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

using namespace engine;

namespace {

// What each curve promises, as key values and shapes rather than a second copy of its formula:
// where it is halfway through, whether it only ever rises, and whether it leaves [0, 1] on the way.
struct Curve {
  Ease ease;
  double midpoint;  // value at t = 0.5
  bool monotonic;   // never falls as t grows
  bool overshoots;  // goes below 0 or above 1 somewhere inside
};

const Curve kCurves[] = {
    {Ease::Linear, 0.5, true, false},
    {Ease::InSine, 0.2928932, true, false},       {Ease::OutSine, 0.7071068, true, false},
    {Ease::InOutSine, 0.5, true, false},          {Ease::InQuad, 0.25, true, false},
    {Ease::OutQuad, 0.75, true, false},           {Ease::InOutQuad, 0.5, true, false},
    {Ease::InCubic, 0.125, true, false},          {Ease::OutCubic, 0.875, true, false},
    {Ease::InOutCubic, 0.5, true, false},         {Ease::InQuart, 0.0625, true, false},
    {Ease::OutQuart, 0.9375, true, false},        {Ease::InOutQuart, 0.5, true, false},
    {Ease::InQuint, 0.03125, true, false},        {Ease::OutQuint, 0.96875, true, false},
    {Ease::InOutQuint, 0.5, true, false},         {Ease::InExpo, 0.03125, true, false},
    {Ease::OutExpo, 0.96875, true, false},        {Ease::InOutExpo, 0.5, true, false},
    {Ease::InCirc, 0.1339746, true, false},       {Ease::OutCirc, 0.8660254, true, false},
    {Ease::InOutCirc, 0.5, true, false},          {Ease::InBack, -0.0876975, false, true},
    {Ease::OutBack, 1.0876975, false, true},      {Ease::InOutBack, 0.5, false, true},
    {Ease::InBounce, 0.234375, false, false},     {Ease::OutBounce, 0.765625, false, false},
    {Ease::InOutBounce, 0.5, false, false},       {Ease::Flash, 0.5, true, false},  // one flash: linear
    {Ease::InFlash, 0.25, true, false},           {Ease::OutFlash, 0.75, true, false},
    {Ease::InOutFlash, 0.5, true, false},
};

double At(Ease e, double t) { return EvaluateEase(e, static_cast<float>(t)); }

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_NEAR(At(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(At(c.ease, 1), 1, 1e-6);
    EXPECT_NEAR(At(c.ease, 0.5), c.midpoint, 2e-5);
  }
}

TEST(EaseTest, EveryCurveRisesOrOvershootsAsItsFamilyDoes) {
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(EaseName(c.ease));
    bool falls = false;
    double lo = 0, hi = 1, prev = At(c.ease, 0);
    for (int i = 1; i <= 1000; ++i) {
      const double v = At(c.ease, i / 1000.0);
      falls |= v < prev - 1e-6;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      prev = v;
    }
    EXPECT_EQ(!falls, c.monotonic);
    EXPECT_EQ(lo < -1e-4 || hi > 1 + 1e-4, c.overshoots) << "range " << lo << " .. " << hi;
  }
}

// Out is In played backwards, and InOut is point-symmetric about its middle, for every family
// (Elastic's In and Out ring at different phases; its test is below).
TEST(EaseTest, OutMirrorsInAndInOutIsSymmetric) {
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}, {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(EaseName(f[0]));
    for (double t : {0.1, 0.25, 0.4, 0.7, 0.9}) {
      EXPECT_NEAR(At(f[1], t), 1 - At(f[0], 1 - t), 2e-5) << t;
      EXPECT_NEAR(At(f[2], t) + At(f[2], 1 - t), 1, 2e-5) << t;
    }
  }
}

TEST(EaseTest, ElasticRingsAroundItsEndAndKeepsItsEnds) {
  for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(At(e, 0), 0, 1e-6);
    EXPECT_NEAR(At(e, 1), 1, 1e-6);
  }
  // With unit amplitude: a ring of 1/64 at the middle (below the start for In, above the end for Out).
  EXPECT_NEAR(EvaluateEase(Ease::InElastic, 0.5f, 1.0f), -0.015625, 1e-5);
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 1.0f), 1.015625, 1e-5);
  EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, 0.5f, 1.0f), 0.5, 1e-5);
  for (float t : {0.1f, 0.3f, 0.45f})
    EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, t, 1.0f) + EvaluateEase(Ease::InOutElastic, 1 - t, 1.0f), 1, 1e-4) << t;
  // Out overshoots the end and rings back below it before settling.
  int peak = 1;
  for (int i = 1; i < 1000; ++i)
    if (At(Ease::OutElastic, i / 1000.0) > At(Ease::OutElastic, peak / 1000.0)) peak = i;
  double lo = 2;
  for (int i = peak; i < 1000; ++i) lo = std::min(lo, At(Ease::OutElastic, i / 1000.0));
  EXPECT_GT(At(Ease::OutElastic, peak / 1000.0), 1.0);
  EXPECT_LT(lo, 1.0);
}

TEST(EaseTest, FlashWithSeveralFlashesAlternatesDirection) {
  // Four flashes: up, down, up, down; an even count ends where it started.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.25f, 4.0f), 1.0f, 1e-5);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.375f, 4.0f), 0.5f, 1e-5);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 4.0f), 0.0f, 1e-5);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, 4.0f), 0.0f, 1e-5);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, 3.0f), 1.0f, 1e-5);
  // A positive period fades later flashes.
  EXPECT_LT(EvaluateEase(Ease::Flash, 0.74f, 4.0f, 1.0f), EvaluateEase(Ease::Flash, 0.74f, 4.0f, 0.0f));
}

TEST(EaseTest, UnsetMeansOutQuadAndNamesRoundTrip) {
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, 0.5f), 0.75f);
  EXPECT_EQ(ParseEase("InOutFlash"), Ease::InOutFlash);
  EXPECT_EQ(ParseEase("nonsense"), Ease::Unset);
  EXPECT_STREQ(EaseName(Ease::OutBounce), "OutBounce");
}

TEST(EaseCurveTest, HermiteCurvePassesThroughKeysAndClampsOutside) {
  EaseCurve linear = EaseCurve::Linear();
  EXPECT_NEAR(linear.Evaluate(0.3f), 0.3f, 1e-6);
  EaseCurve hump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 1.0f);
  EXPECT_NEAR(hump.Evaluate(0.25f), 0.5f, 1e-6);  // flat tangents: smoothstep halfway
  EXPECT_FLOAT_EQ(hump.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(hump.Evaluate(2.0f), 0.0f);
}

}  // namespace
