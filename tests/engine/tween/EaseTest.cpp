#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

using namespace engine;

namespace {

constexpr double kPi = std::numbers::pi;

// Closed forms, written independently of the implementation.
double BounceOut(double x) {
  const double n1 = 7.5625, d1 = 2.75;
  if (x < 1 / d1) return n1 * x * x;
  if (x < 2 / d1) { x -= 1.5 / d1; return n1 * x * x + 0.75; }
  if (x < 2.5 / d1) { x -= 2.25 / d1; return n1 * x * x + 0.9375; }
  x -= 2.625 / d1;
  return n1 * x * x + 0.984375;
}

struct Case {
  Ease ease;
  std::function<double(double)> f;
};

const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

const Case kCases[] = {
    {Ease::Linear, [](double x) { return x; }},
    {Ease::InSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {Ease::OutSine, [](double x) { return std::sin(x * kPi / 2); }},
    {Ease::InOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {Ease::InQuad, [](double x) { return x * x; }},
    {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {Ease::InCubic, [](double x) { return x * x * x; }},
    {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
    {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
    {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo,
     [](double x) {
       if (x == 0 || x == 1) return x;
       return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::OutCirc, [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
    {Ease::InOutCirc,
     [](double x) {
       return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {Ease::OutBack, [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {Ease::InOutBack,
     [](double x) {
       return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                      : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InBounce, [](double x) { return 1 - BounceOut(1 - x); }},
    {Ease::OutBounce, [](double x) { return BounceOut(x); }},
    {Ease::InOutBounce,
     [](double x) { return x < 0.5 ? (1 - BounceOut(1 - 2 * x)) / 2 : (1 + BounceOut(2 * x - 1)) / 2; }},
    // With the default parameters one flash is played: the Flash family reduces to Quad.
    {Ease::Flash, [](double x) { return x; }},
    {Ease::InFlash, [](double x) { return x * x; }},
    {Ease::OutFlash, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutFlash, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
};

TEST(EaseTest, EveryFamilyMatchesItsClosedForm) {
  for (const Case& c : kCases) {
    for (double t : {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0}) {
      EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(t)), c.f(t), 2e-5)
          << EaseName(c.ease) << " at " << t;
    }
  }
}

TEST(EaseTest, ElasticWithUnitAmplitudeMatchesTheClosedForm) {
  auto in = [](double x) { return x == 0 ? 0 : x == 1 ? 1 : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); };
  auto out = [](double x) { return x == 0 ? 0 : x == 1 ? 1 : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; };
  auto inOut = [](double x) {
    if (x == 0 || x == 1) return x;
    return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                   : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
  };
  for (double t : {0.0, 0.2, 0.35, 0.5, 0.65, 0.8, 1.0}) {
    float ft = static_cast<float>(t);
    EXPECT_NEAR(EvaluateEase(Ease::InElastic, ft, 1.0f), in(t), 1e-4) << t;
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, ft, 1.0f), out(t), 1e-4) << t;
    EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, ft, 1.0f), inOut(t), 1e-4) << t;
  }
  // The default amplitude overshoots further but still starts and ends in place.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 1.0f), 1.0f);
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
