#include "engine/ui/AnimationClip.h"

#include <cmath>
#include <map>

#include "engine/core/Mathf.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float duration, bool loop, Sampler sampler)
    : name_(std::move(name)), duration_(duration < 0 ? 0 : duration), loop_(loop), sampler_(std::move(sampler)) {}

AnimationPose AnimationClip::Sample(float seconds) const {
  if (!sampler_) return {};
  if (duration_ <= 0) return sampler_(0);
  float t = loop_ ? Mathf::Repeat(seconds, duration_) : Mathf::Clamp(seconds, 0, duration_);
  return sampler_(t);
}

namespace {

std::map<std::string, AnimationClip, std::less<>>& Registry() {
  static std::map<std::string, AnimationClip, std::less<>> clips = [] {
    std::map<std::string, AnimationClip, std::less<>> m;
    auto add = [&m](AnimationClip c) {
      std::string n = c.name();
      m.emplace(std::move(n), std::move(c));
    };
    // Blinks the opacity down to a quarter and back, over and over (warnings).
    add(AnimationClip("flash", 0.6f, true, [](float t) {
      AnimationPose p;
      float wave = 0.5f + 0.5f * std::cos(t / 0.6f * 2.0f * Mathf::PI);
      p.alpha = 0.25f + 0.75f * wave;
      return p;
    }));
    // Grows from nothing past full size and settles (something appears).
    add(AnimationClip("pop", 0.35f, false, [](float t) {
      AnimationPose p;
      float u = t / 0.35f;
      float s = u < 0.6f ? 1.2f * std::sin(u / 0.6f * Mathf::PI * 0.5f)
                         : 1.2f - 0.2f * std::sin((u - 0.6f) / 0.4f * Mathf::PI * 0.5f);
      p.scale = {s, s, 1};
      return p;
    }));
    // Two full turns while shrinking away and fading out (something falls out of play).
    add(AnimationClip("spin-and-shrink", 0.6f, false, [](float t) {
      AnimationPose p;
      float u = t / 0.6f;
      p.rotationZ = 720.0f * u;
      float s = 1.0f - u * u;
      p.scale = {s, s, 1};
      p.alpha = 1.0f - u;
      return p;
    }));
    // Two hops, the second lower, back to rest (a happy reaction).
    add(AnimationClip("bounce", 0.5f, false, [](float t) {
      AnimationPose p;
      float u = t / 0.5f;
      float hop = std::fabs(std::sin(u * 2.0f * Mathf::PI));
      p.offset = {0, 0.15f * hop * (1.0f - 0.6f * std::floor(u * 2.0f))};
      if (u >= 1.0f) p.offset = {};
      return p;
    }));
    // The resting pose (ends a looping clip).
    add(AnimationClip("rest", 0.0f, false, [](float) { return AnimationPose{}; }));
    return m;
  }();
  return clips;
}

}  // namespace

const AnimationClip* AnimationClip::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

void AnimationClip::Register(AnimationClip clip) {
  std::string n = clip.name();
  Registry().insert_or_assign(std::move(n), std::move(clip));
}

}  // namespace engine
