/*
 * Turns a progress t, normally 0 to 1, into an eased value, and converts eases to and from their
 * names. EvaluateEase computes the simple curves in its switch and passes the elastic, bounce and
 * flash families to helpers. The overshoot and period arguments change meaning by family:
 * overshoot is the strength of the back curves, the amplitude of the elastic ones and the step
 * count of the flash ones. The name functions share one table.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas joined end to end. Because n equals d * d, the first reaches 1 at t = 1 / d. At t
// = 0.5 the second applies: t becomes about -0.0455, and n * t * t + 0.75 gives about 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A sine wave that grows towards t = 1. The phase s makes it arrive at 1: with amp 1, s is p / 4,
// the sine at u = 0 is -1, and the minus sign turns it into 1. A period of zero or less selects
// 0.3.
float InElastic(float t, float amp, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float p = period > 0 ? period : 0.3f;
  float s;
  // An amplitude below 1 is raised to 1, since asin(1 / amp) has no real result there.
  if (amp < 1) { amp = 1; s = p / 4; } else { s = p / kTwoPi * std::asin(1 / amp); }
  float u = t - 1;
  return -(amp * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p));
}

// The decaying counterpart of InElastic: near t = 0 the sine is -1, so adding 1 starts the curve
// at 0.
float OutElastic(float t, float amp, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float p = period > 0 ? period : 0.3f;
  float s;
  if (amp < 1) { amp = 1; s = p / 4; } else { s = p / kTwoPi * std::asin(1 / amp); }
  return amp * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float amp, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float p = period > 0 ? period : 0.3f * 1.5f;
  float s;
  if (amp < 1) { amp = 1; s = p / 4; } else { s = p / kTwoPi * std::asin(1 / amp); }
  // Stretches t to -1..1. The growing half ends and the fading half starts at 0.5, so the curve
  // has no jump at t = 0.5.
  float u = t * 2 - 1;
  if (u < 0) return -0.5f * (amp * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p));
  return amp * std::pow(2.0f, -10 * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1;
}

// One flash: the shape the family member gives within a step.
float FlashShape(Ease e, float x) {
  switch (e) {
    case Ease::InFlash: return x * x;
    case Ease::OutFlash: return -x * (x - 2);
    case Ease::InOutFlash: return x < 0.5f ? 2 * x * x : -2 * x * x + 4 * x - 1;
    default: return x;
  }
}

// Splits t into as many steps as the whole part of overshoot, at least one, which run up and down
// in turn. With Flash, overshoot 4 and t = 0.3, pos is 1.2: step 1 runs backwards from local 0.2,
// giving 0.8.
float EvaluateFlash(Ease e, float t, float overshoot, float period) {
  int n = static_cast<int>(std::trunc(overshoot));
  if (n < 1) n = 1;
  if (t <= 0) return 0;
  // An even number of steps ends back at 0, an odd one at 1.
  if (t >= 1) return (n % 2 == 0) ? 0.0f : 1.0f;
  float pos = t * static_cast<float>(n);
  int step = static_cast<int>(std::floor(pos));  // 0-based
  float local = pos - static_cast<float>(step);
  bool forward = step % 2 == 0;
  float res = FlashShape(e, forward ? local : 1 - local);
  if (period != 0 && n > 1) {
    // A positive period weakens later steps, a negative one earlier steps. In the example above,
    // period 0.5 gives weight 0.75, so 0.8 moves halfway to 0.6 and becomes 0.7.
    float weight = period > 0 ? static_cast<float>(n - step) / static_cast<float>(n)
                              : static_cast<float>(step + 1) / static_cast<float>(n);
    res += (res * weight - res) * std::fabs(period);
  }
  return res;
}
}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  if (ease == Ease::Unset) ease = kDefaultEase;
  float s = overshoot;
  switch (ease) {
    case Ease::Unset:
    // Custom has no curve of its own here, so it gives t unchanged.
    case Ease::Custom:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    // Both halves give 0.5 at the middle, so they join without a jump.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: { if (t < 0.5f) return 4 * t * t * t; float u = 2 * t - 2; return 0.5f * u * u * u + 1; }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; float u = t - 1; return 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1; return u * u * u * u * u + 1; }
    case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; float u = 2 * t - 2; return 0.5f * u * u * u * u * u + 1; }
    // The power is still about 0.001 at t = 0, so the start is pinned to exactly 0; OutExpo pins
    // its end for the same reason.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 0.5f * (2 - std::pow(2.0f, -20 * t + 10));
    // The circle curves need t within 0 to 1 here, as beyond 1 the square root would be of a
    // negative number.
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc: {
      float u = t * 2;
      if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
      u -= 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic: return InElastic(t, overshoot, period);
    case Ease::OutElastic: return OutElastic(t, overshoot, period);
    case Ease::InOutElastic: return InOutElastic(t, overshoot, period);
    // Dips below 0 before rising: with s = 1 and t = 0.25 the result is 0.0625 * (0.5 - 1), about
    // -0.031. With s = 0 it is a plain cubic.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
    case Ease::InOutBack: {
      float s2 = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs a full bounce at double speed and half height, the first one mirrored.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return EvaluateFlash(ease, t, overshoot, period);
  }
  // Reached only by a value outside the cases above, such as a number cast to Ease.
  return t;
}

namespace {
struct NamedEase {
  Ease e;
  const char* n;
};
// Used in both directions, so an ease left out would be named "Unset" and its name would not
// parse.
constexpr NamedEase kNames[] = {
    {Ease::Unset, "Unset"},         {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},     {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},     {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},   {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},   {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},   {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},     {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},     {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"}, {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},     {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"}, {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},     {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
    {Ease::Custom, "Custom"},
};
}  // namespace

// The result is a string literal: it stays valid and must not be freed.
const char* EaseName(Ease ease) {
  for (auto& n : kNames)
    if (n.e == ease) return n.n;
  return "Unset";
}

// The match is exact, including case: "outquad" gives Unset, just as null and the name "Unset" do.
Ease ParseEase(const char* name) {
  if (!name) return Ease::Unset;
  for (auto& n : kNames)
    if (std::strcmp(n.n, name) == 0) return n.e;
  return Ease::Unset;
}

}  // namespace engine
