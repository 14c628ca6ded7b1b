/*
 * Start fills one state entry per bubble, shaft and plant, and Update reads those entries by the
 * same index, so the scene lists must keep their order afterwards. Absent scene objects still hold
 * an entry, and each loop stops at the shorter list. The sine motions share one clock, time_, and
 * differ through their random phases.
 */
#include "game/home/AquariumAmbience.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Home {

void AquariumAmbience::Start() {
  bubbleState_.assign(bubbles.size(), Bubble{});
  // Scattered heights keep the bubbles from rising as one row at first.
  for (Bubble& b : bubbleState_) Respawn(b, true);
  shaftPhase_.clear();
  shaftAlpha_.clear();
  for (const auto& shaft : lightShafts) {
    shaftPhase_.push_back(engine::Random::Range(0.0f, 6.2831853f));
    shaftAlpha_.push_back(shaft ? shaft->color().a : 1.0f);
  }
  plantPhase_.clear();
  for (size_t i = 0; i < plants.size(); ++i) plantPhase_.push_back(engine::Random::Range(0.0f, 6.2831853f));
}

void AquariumAmbience::Respawn(Bubble& b, bool anywhere) {
  // The margin of 30 exceeds the widest wobble of 14, so a bubble stays at least 16 units inside
  // either edge.
  b.x = engine::Random::Range(left + 30, right - 30);
  b.y = anywhere ? engine::Random::Range(bubbleBottom, bubbleTop) : bubbleBottom;
  b.speed = engine::Random::Range(40.0f, 95.0f);
  b.phase = engine::Random::Range(0.0f, 6.2831853f);
  b.wobble = engine::Random::Range(4.0f, 14.0f);
}

void AquariumAmbience::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  time_ += dt;

  for (size_t i = 0; i < bubbles.size() && i < bubbleState_.size(); ++i) {
    Bubble& b = bubbleState_[i];
    b.y += b.speed * dt;
    if (b.y > bubbleTop) Respawn(b, false);
    if (engine::RectTransform* rt = bubbles[i].Get())
      rt->SetLocalPosition({b.x + std::sin(time_ * 2.1f + b.phase) * b.wobble, b.y, 0});
  }

  // A shaft leans a few degrees either way and its light swells and fades, each on its own beat.
  for (size_t i = 0; i < lightShafts.size() && i < shaftPhase_.size(); ++i) {
    engine::Image* shaft = lightShafts[i].Get();
    if (!shaft) continue;
    const float p = time_ * 0.35f + shaftPhase_[i];
    shaft->transform()->SetLocalEulerAngles({0, 0, std::sin(p) * 3.0f});
    engine::Color c = shaft->color();
    // The factor runs from 0.3 to 1, so a shaft drawn at alpha 0.5 breathes between 0.15 and 0.5
    // and never exceeds its starting alpha.
    c.a = shaftAlpha_[i] * (0.65f + 0.35f * std::sin(p * 1.7f));
    shaft->SetColor(c);
  }

  for (size_t i = 0; i < plants.size() && i < plantPhase_.size(); ++i)
    if (engine::RectTransform* plant = plants[i].Get())
      plant->SetLocalEulerAngles({0, 0, std::sin(time_ * 0.9f + plantPhase_[i]) * 4.0f});
}

}  // namespace Home
