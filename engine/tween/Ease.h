#pragma once
// Easing functions: the standard Penner set plus the Flash family.
namespace engine {

enum class Ease {
  Unset,  // use the default (OutQuad)
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Custom,  // an EaseCurve
};

/// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Default overshoot (Back) and amplitude (Elastic); for Flash eases, the number of flashes.
inline constexpr float kDefaultOvershoot = 1.70158f;
/// Default period (Elastic: 0 means "pick the standard period"; Flash: no weighting).
inline constexpr float kDefaultPeriod = 0.0f;

/// Eased progress for normalised time t in [0, 1]. Flash eases split the time into
/// max(1, whole part of overshoot) flashes that alternate direction; so with the default overshoot
/// (one flash) Flash is Linear, InFlash is InQuad, OutFlash is OutQuad and InOutFlash is InOutQuad.
/// A non-zero period weights the flashes: positive fades them towards the end, negative grows them.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

/// Name of an ease ("InOutQuad"), for settings files and logs.
const char* EaseName(Ease ease);
/// Parses an ease name; Unset when unknown.
Ease ParseEase(const char* name);

}  // namespace engine
