/*
 * Derives size and opacity from one age fraction and destroys its object when that reaches 1.
 * Start records the scale that the growth multiplies.
 */
#include "game/collect/SandEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void SandEffect::Start() { baseScale_ = transform()->localScale().x; }

void SandEffect::Update() {
  age_ += engine::Time::deltaTime();
  // At 0.2 s u is 0.5, giving 1.3 times the base scale and half opacity.
  const float u = engine::Mathf::Clamp01(age_ / LifeSecond);
  const float s = baseScale_ * (1.0f + 0.6f * u);
  transform()->SetLocalScale({s, s, 1});
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) {
    engine::Color c = r->color();
    c.a = 1.0f - u;
    r->SetColor(c);
  }
  if (u >= 1.0f) engine::Object::Destroy(gameObject());
}
