/*
 * Builds and animates the clip drawn inside the advert card. Create makes the pictures once, and
 * from then on Pose alone moves them, working out every position from the seconds played rather
 * than adding steps. A slow or skipped frame therefore causes no drift.
 */
#include "engine/ads/AdvertClip.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kDewletPictures = 53;

// Looks for the file before loading, so a missing picture gives nullptr and Part falls back to a
// flat colour.
SpritePtr Picture(const std::string& path) {
  if (!Resources::FindFile(typeid(Sprite), path)) return nullptr;
  return Resources::Load<Sprite>(path);
}

Image* Part(const char* name, Transform* parent, Vector2 size, const std::string& path, Color fallback) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  auto* image = go->AddComponent<Image>();
  if (SpritePtr s = Picture(path)) {
    image->SetSprite(s);
    image->SetPreserveAspect(true);
  } else {
    image->SetColor(fallback);
  }
  image->SetRaycastTarget(false);
  return image;
}

std::string DewletPath(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Dewlet/Sprites/%03d", n);
  return buf;
}

}  // namespace

// The grains and the Dewlet are children of the sieve, so they rock with it and their positions
// are relative to it. The closing Pose(0) puts everything in place before the first Update.
AdvertClip* AdvertClip::Create(RectTransform* area) {
  auto* clip = area->gameObject()->AddComponent<AdvertClip>();
  clip->startedAt_ = Time::realtimeAsDouble();
  Transform* t = area;
  Part("Scenery", t, area->sizeDelta(), "Collects/Backgrounds/stage1", {0.98f, 0.90f, 0.75f, 1});
  Image* sieve = Part("Sieve", t, {380, 380}, "Collects/Sieve/sieve", {0.75f, 0.60f, 0.45f, 1});
  clip->sieve_ = static_cast<RectTransform*>(sieve->transform());
  const char* sizes[3] = {"small", "medium", "big"};
  for (int i = 0; i < kGrains; ++i) {
    const std::string path = std::string("Collects/Sands/candy_") + sizes[i % 3] + "_" + std::to_string(i % 3 + 1);
    // Three sizes take turns: 26, 34 and 42 units across.
    const float d = 26.0f + 8.0f * static_cast<float>(i % 3);
    Image* grain = Part("Grain", sieve->transform(), {d, d}, path,
                        Color{0.95f, 0.55f + 0.1f * static_cast<float>(i % 3), 0.65f, 1});
    clip->grains_.emplace_back(static_cast<RectTransform*>(grain->transform()));
  }
  clip->dewletImage_ = Part("Dewlet", sieve->transform(), {150, 150}, DewletPath(1), {0.6f, 0.85f, 0.95f, 1});
  clip->Pose(0);
  return clip;
}

double AdvertClip::playing() const { return Time::realtimeAsDouble() - startedAt_; }

void AdvertClip::Update() { Pose(playing()); }

void AdvertClip::Pose(double t) {
  // The sieve rocks as the phone is tilted; the grains slide towards the low side.
  const double tilt = std::sin(t * 1.6);
  if (RectTransform* s = sieve_.Get()) s->SetLocalEulerAngles({0, 0, static_cast<float>(tilt * 6.0)});
  for (size_t i = 0; i < grains_.size(); ++i) {
    RectTransform* g = grains_[i].Get();
    if (!g) continue;
    // Grains are spread evenly round a circle that turns at 0.7 radians a second.
    const double a = static_cast<double>(i) / static_cast<double>(grains_.size()) * 2 * kPi + t * 0.7;
    // Neighbouring grains get different radii: i = 0 to 4 gives 60, 100, 140, 80, 120, then the
    // pattern repeats.
    const double r = 60.0 + 80.0 * ((i * 7) % 5) / 4.0;
    const double x = std::cos(a) * r + tilt * 40.0;
    const double y = std::sin(a) * r * 0.9 - std::abs(tilt) * 10.0;
    g->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
  }
  // A Dewlet pops out of the sand, holds, and sinks back; then the next one.
  const int cycle = static_cast<int>(t / kDewletPeriod);
  const double phase = std::fmod(t, static_cast<double>(kDewletPeriod)) / kDewletPeriod;
  // Steps of 7 share no factor with 53, so every picture has its turn before one repeats: 1, 8, 15
  // and so on, with cycle 8 giving 56 % 53 + 1 = 4.
  const int number = cycle * 7 % kDewletPictures + 1;
  if (Image* d = dewletImage_.Get()) {
    if (number != dewlet_) {
      // Stored even if the picture is missing, so the lookup runs once per cycle, not every frame;
      // the previous sprite then stays.
      dewlet_ = number;
      if (SpritePtr s = Picture(DewletPath(number))) d->SetSprite(s);
    }
    // Rises over the first quarter, holds, and sinks after 85%. At t = 0.1875 s phase is 0.125 and
    // pop 0.5, giving scale 0.6 and height 15.
    const double pop = phase < 0.25 ? phase / 0.25 : (phase > 0.85 ? (1 - phase) / 0.15 : 1.0);
    const float scale = static_cast<float>(0.2 + 0.8 * pop);
    d->transform()->SetLocalScale({scale, scale, 1});
    static_cast<RectTransform*>(d->transform())->SetAnchoredPosition({0, static_cast<float>(pop * 30.0)});
  }
}

}  // namespace engine
