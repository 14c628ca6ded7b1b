#include "DemoScene.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;

// --- pictures made in code ---

struct Canvas {
  int w, h;
  std::vector<uint8_t> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0) {}
  // Writes a pixel; y counts from the top, as image rows are stored.
  void Set(int x, int y, Color c) {
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.r) * 255);
    p[1] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.g) * 255);
    p[2] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.b) * 255);
    p[3] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.a) * 255);
  }
  engine::SpritePtr ToSprite(const char* name) const {
    return engine::Sprite::Create(engine::Texture::FromPixels(w, h, px.data(), 0, name));
  }
};

// Vertical gradient from `top` to `bottom`.
engine::SpritePtr Gradient(int w, int h, Color top, Color bottom) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    Color col = Color::LerpUnclamped(top, bottom, static_cast<float>(y) / static_cast<float>(h - 1));
    for (int x = 0; x < w; ++x) c.Set(x, y, col);
  }
  return c.ToSprite("gradient");
}

// A disc with a soft one-pixel edge and a light spot at the top-left (a candy grain).
engine::SpritePtr Disc(int size, Color col, bool shine) {
  Canvas c(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = engine::Mathf::Clamp01(r - d);
      if (a <= 0) continue;
      Color p = col;
      if (shine) {
        float sx = dx + r * 0.35f, sy = dy + r * 0.35f;
        float glow = engine::Mathf::Clamp01(1.0f - std::sqrt(sx * sx + sy * sy) / (r * 0.45f));
        p = Color::LerpUnclamped(col, Color::white(), glow * 0.6f);
      }
      p.a = a * col.a;
      c.Set(x, y, p);
    }
  return c.ToSprite("disc");
}

// A ring (the sieve's rim) around a translucent floor.
engine::SpritePtr Sieve(int size) {
  Canvas c(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      bool rim = d > r - 14;
      c.Set(x, y, rim ? Color::FromBytes(196, 150, 104) : Color::FromBytes(250, 236, 205, 230));
    }
  return c.ToSprite("sieve");
}

// The creature: a round body with two ears, eyes and cheeks (its outline is also its mask).
engine::SpritePtr Creature(int size) {
  Canvas c(size, size);
  const float s = static_cast<float>(size);
  auto inCircle = [](float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      bool body = inCircle(fx, fy, s * 0.5f, s * 0.58f, s * 0.38f);
      bool ears = inCircle(fx, fy, s * 0.25f, s * 0.2f, s * 0.14f) || inCircle(fx, fy, s * 0.75f, s * 0.2f, s * 0.14f);
      if (!body && !ears) continue;
      Color col = Color::FromBytes(140, 210, 235);
      if (inCircle(fx, fy, s * 0.36f, s * 0.52f, s * 0.05f) || inCircle(fx, fy, s * 0.64f, s * 0.52f, s * 0.05f))
        col = Color::FromBytes(40, 40, 60);
      else if (inCircle(fx, fy, s * 0.28f, s * 0.66f, s * 0.06f) || inCircle(fx, fy, s * 0.72f, s * 0.66f, s * 0.06f))
        col = Color::FromBytes(250, 160, 180);
      c.Set(x, y, col);
    }
  return c.ToSprite("creature");
}

// --- behaviours ---

// Turns its object slowly, so the masked silhouette visibly follows its mask.
class DemoSpinner final : public engine::Behaviour {
 public:
  float degreesPerSecond = 30.0f;
  void Update() override {
    auto e = transform()->localEulerAngles();
    e.z += degreesPerSecond * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(e);
  }
};

// Sways a grain around its start position.
class DemoSway final : public engine::Behaviour {
 public:
  float phase = 0;
  void Start() override { origin_ = transform()->localPosition(); }
  void Update() override {
    float t = engine::Time::time() * 1.5f + phase;
    transform()->SetLocalPosition(origin_ + engine::Vector3{std::sin(t) * 0.15f, std::cos(t * 0.7f) * 0.1f, 0});
  }

 private:
  engine::Vector3 origin_;
};

engine::SpriteRenderer* AddSprite(const char* name, engine::SpritePtr sprite, engine::Vector3 pos, int order,
                                  engine::Transform* parent = nullptr) {
  auto* g = engine::GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(pos);
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  r->SetSortingOrder(order);
  return r;
}

void BuildDemo(engine::Scene) {
  auto* camObj = engine::GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(3.75f);  // 100 screen pixels per world unit at 1334 x 750
  cam->SetBackgroundColor(Color::FromBytes(30, 24, 48));

  AddSprite("Background", Gradient(1334, 750, Color::FromBytes(255, 214, 232), Color::FromBytes(186, 226, 255)),
            {0, 0, 0}, -10);
  AddSprite("Sieve", Sieve(600), {0, 0, 0}, -5);

  const Color candy[] = {Color::FromBytes(255, 150, 190), Color::FromBytes(255, 225, 120),
                         Color::FromBytes(160, 235, 200), Color::FromBytes(200, 170, 255)};
  const engine::Vector3 grainAt[] = {{-1.6f, 0.9f, 0}, {-0.7f, -1.4f, 0}, {0.4f, 1.7f, 0}, {-2.1f, -0.6f, 0},
                                     {1.9f, -1.3f, 0}, {0.9f, -0.3f, 0},  {-0.3f, 0.4f, 0}, {2.2f, 0.9f, 0}};
  for (int i = 0; i < 8; ++i) {
    int size = 50 + (i % 3) * 18;
    auto* r = AddSprite("Grain", Disc(size, candy[i % 4], true), grainAt[i], 1);
    r->gameObject()->AddComponent<DemoSway>()->phase = static_cast<float>(i);
  }

  // A hidden creature: a dark silhouette that shows only inside the creature's outline.
  auto* dewlet = engine::GameObject::Create("Dewlet");
  dewlet->transform()->SetPosition({1.2f, 0.6f, 0});
  dewlet->AddComponent<DemoSpinner>();
  engine::SpritePtr picture = Creature(160);
  auto* maskObj = engine::GameObject::Create("Mask", dewlet->transform());
  maskObj->AddComponent<engine::SpriteMask>()->SetSprite(picture);
  auto* silhouette =
      AddSprite("Silhouette", Gradient(160, 160, Color::FromBytes(70, 60, 110), Color::FromBytes(30, 25, 60)), {}, 2,
                dewlet->transform());
  silhouette->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);

  // The same creature, found, beside the sieve.
  AddSprite("Found Dewlet", picture, {-4.8f, 1.8f, 0}, 3);
  AddSprite("Badge", Disc(60, Color::FromBytes(255, 120, 120), false), {-4.2f, 2.4f, 0}, 4);
}

}  // namespace

void RegisterDemoScene() { engine::SceneManager::Register("Demo", BuildDemo); }
