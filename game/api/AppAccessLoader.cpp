#include "game/api/AppAccessLoader.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/DialogLook.h"

namespace {
constexpr int kDots = 8;
constexpr float kRingRadius = 34.0f;
constexpr float kDotSize = 16.0f;
}  // namespace

void AppAccessLoader::Show() {
  ++shown_;
  if (auto* c = content.Get()) c->SetActive(true);
}

void AppAccessLoader::Hide() {
  if (shown_ > 0) --shown_;
  if (shown_ > 0) return;
  if (auto* c = content.Get()) c->SetActive(false);
}

bool AppAccessLoader::IsShowing() const {
  auto* c = content.Get();
  return c && c->activeSelf();
}

void AppAccessLoader::Awake() {
  SingletonComponent<AppAccessLoader>::Awake();
  if (shown_ == 0)
    if (auto* c = content.Get()) c->SetActive(false);
}

void AppAccessLoader::Update() {
  auto* spin = indicator.Get();
  if (!spin || !IsShowing()) return;
  // Real time: the indicator keeps turning whatever the game's time scale.
  engine::Vector3 e = spin->localEulerAngles();
  e.z = std::fmod(e.z - 360.0f * SPIN_TURNS_PER_SECOND * engine::Time::unscaledDeltaTime(), 360.0f);
  spin->SetLocalEulerAngles(e);
}

AppAccessLoader* AppAccessLoader::Create(engine::Transform* parent) {
  engine::Canvas* canvas = DialogLook::CreateCanvas("AppAccessLoader", LOADER_SORTING, parent);
  engine::GameObject* root = canvas->gameObject();

  // The dimmed screen also takes every touch, so nothing behind it reacts while a call runs.
  engine::RectTransform* overlay = DialogLook::CreateStretched("Content", root->transform());
  overlay->gameObject()->AddComponent<engine::Image>()->SetColor(DialogLook::DIM);

  engine::RectTransform* ring = DialogLook::CreateRect("Indicator", overlay, {0, 0}, {2 * kRingRadius, 2 * kRingRadius});
  for (int i = 0; i < kDots; ++i) {
    float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kDots;
    // A fading tail: the leading dot is opaque, the ones behind it lighter.
    float alpha = 0.25f + 0.75f * static_cast<float>(i + 1) / kDots;
    DialogLook::CreateShape("Dot" + std::to_string(i), ring,
                            {kRingRadius * std::cos(a), kRingRadius * std::sin(a)}, {kDotSize, kDotSize},
                            engine::Color{1, 1, 1, alpha}, kDotSize * 0.5f);
  }

  // Content and indicator are wired before the loader wakes, so it starts hidden.
  overlay->gameObject()->SetActive(false);
  auto* loader = root->AddComponent<AppAccessLoader>();
  loader->content = overlay->gameObject();
  loader->indicator = ring;
  return loader;
}
