/*
 * Assembles the playing field from code: a sieve object with a circular chain collider, its
 * picture on a child object, and two manager objects that each receive the template they spawn
 * from. Nothing is spawned here; the caller gets references to the parts in Parts and hands them
 * on to whatever runs the round. The sieve's look has two paths, a packaged sprite scaled to the
 * collider or shapes drawn at the collider's size, so physics is the same in both.
 */
#include "game/collect/CollectField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/collect/CollectDewletManager.h"
#include "game/collect/CollectLayers.h"
#include "game/collect/CollectTemplates.h"
#include "game/collect/FieldShapes.h"
#include "game/collect/FieldTuning.h"
#include "game/collect/SandManager.h"

CollectField::Parts CollectField::Build(engine::Transform* parent) {
  Parts parts;
  auto* sieve = engine::GameObject::Create("Sieve", parent);
  sieve->SetLayer(CollectLayers::Sieve());
  auto* rim = sieve->AddComponent<engine::ChainCollider2D>();
  rim->SetCircle(FieldTuning::SieveRadius, FieldTuning::SieveSegments);
  rim->SetFriction(FieldTuning::Friction);
  parts.sieve = sieve;
  parts.rim = rim;

  // The picture is a child so its scale (the rim of the picture on the collider's circle) leaves
  // the collider alone.
  auto* picture = engine::GameObject::Create("SievePicture", sieve->transform());
  auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(CollectTemplates::SieveOrder);
  if (auto sprite = engine::Resources::Load<engine::Sprite>("Collects/Sieve/sieve")) {
    renderer->SetSprite(sprite);
    // Radius in pixels divided by the rim's radius inside the picture. With a radius of 3 units,
    // 100 pixels per unit and a rim at 400 pixels, the scale would be 300 / 400 = 0.75.
    const float s = FieldTuning::SieveRadius * FieldTuning::PixelsPerUnit / FieldTuning::SievePictureRimPixels;
    picture->transform()->SetLocalScale({s, s, 1});
  } else {
    // A plain tray and rim drawn to the collider's size.
    const int px = static_cast<int>(FieldTuning::SieveRadius * 2 * FieldTuning::PixelsPerUnit);
    // Drawn at its final size, so the child keeps scale 1; the extra pixels let the tray reach
    // beyond the collider's circle.
    renderer->SetSprite(FieldShapes::Disc(px + 40, engine::Color::FromBytes(250, 238, 212)));
    auto* ring = engine::GameObject::Create("SieveRim", sieve->transform());
    auto* ringRenderer = ring->AddComponent<engine::SpriteRenderer>();
    ringRenderer->SetSortingOrder(CollectTemplates::SieveOrder + 1);
    ringRenderer->SetSprite(FieldShapes::Ring(px + 60, 34, engine::Color::FromBytes(214, 160, 104)));
  }

  auto* sand = engine::GameObject::Create("SandManager", parent);
  parts.sandManager = sand->AddComponent<SandManager>();
  parts.sandManager->sandTemplate = CollectTemplates::LooseSand();

  auto* dewlets = engine::GameObject::Create("DewletManager", parent);
  parts.dewletManager = dewlets->AddComponent<CollectDewletManager>();
  parts.dewletManager->dewletTemplate = CollectTemplates::Dewlet();
  return parts;
}
