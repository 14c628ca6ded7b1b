/*
 * Defines the templates that the field's managers and grains spawn from: loose sand, covering
 * sand, the Dewlet and the effect of vanishing sand. Each accessor creates its prefab on the first
 * call and returns the same shared one afterwards; the lambda inside describes the objects to
 * build. The templates refer to each other: both kinds of sand carry the effect, and the Dewlet
 * carries the covering sand. Local helpers build the parts they share, so physical settings and
 * grain pictures are defined in one place.
 */
#include "game/collect/CollectTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "game/collect/CollectDewlet.h"
#include "game/collect/CollectLayers.h"
#include "game/collect/FieldShapes.h"
#include "game/collect/FieldTuning.h"
#include "game/collect/SandEffect.h"
#include "game/collect/SandModel.h"

namespace {

using engine::GameObject;

engine::SpriteRenderer* Picture(const char* name, engine::Transform* parent, float scale, int order) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalScale({scale, scale, 1});
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  r->SetSortingOrder(order);
  return r;
}

// The three size pictures of a grain; Init gives them their sprites.
void BuildSand(GameObject& root, float scale, int order) {
  // Loose and covering grains share this model and differ in scale, sorting order and physics.
  // Only the big picture is left active, so a new grain starts at its largest size.
  auto* model = root.AddComponent<SandModel>();
  engine::SpriteRenderer* big = Picture("Big", root.transform(), scale, order);
  engine::SpriteRenderer* medium = Picture("Medium", root.transform(), scale, order);
  engine::SpriteRenderer* small = Picture("Small", root.transform(), scale, order);
  model->bigSand = big->gameObject();
  model->mediumSand = medium->gameObject();
  model->smallSand = small->gameObject();
  model->bigSandImage = big;
  model->mediumSandImage = medium;
  model->smallSandImage = small;
  model->sandEffect = CollectTemplates::Effect();
  medium->gameObject()->SetActive(false);
  small->gameObject()->SetActive(false);
}

void Physical(GameObject& root, float radius, float mass) {
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetMass(mass);
  // The field is seen from above, so nothing may fall towards the lower edge of the screen by
  // itself.
  body->SetGravityScale(0);
  auto* circle = root.AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetFriction(FieldTuning::Friction);
  circle->SetBounciness(FieldTuning::Bounciness);
}

}  // namespace

std::shared_ptr<engine::Prefab> CollectTemplates::LooseSand() {
  static auto prefab = std::make_shared<engine::Prefab>("Sand", [](GameObject& root) {
    root.SetLayer(CollectLayers::Sand());
    Physical(root, FieldTuning::SandRadius, FieldTuning::SandMass);
    BuildSand(root, FieldTuning::SandPictureScale, SandOrder);
    // Set here and not in BuildSand, because only loose grains have a body; covering grains are
    // pictures without collider or physics layer.
    root.GetComponent<SandModel>()->rigidbody = root.GetComponent<engine::Rigidbody2D>();
  });
  return prefab;
}

std::shared_ptr<engine::Prefab> CollectTemplates::CoverSand() {
  static auto prefab = std::make_shared<engine::Prefab>(
      "CoverSand", [](GameObject& root) { BuildSand(root, FieldTuning::CoverPictureScale, CoverSandOrder); });
  return prefab;
}

std::shared_ptr<engine::Prefab> CollectTemplates::Dewlet() {
  static auto prefab = std::make_shared<engine::Prefab>("Dewlet", [](GameObject& root) {
    // Repeated here so that a Dewlet has its fall clip even when it is spawned without the Collect
    // scene; further calls do nothing.
    RegisterClips();
    root.SetLayer(CollectLayers::Dewlet());
    Physical(root, FieldTuning::DewletRadius, FieldTuning::DewletMass);
    auto* body = root.GetComponent<engine::Rigidbody2D>();
    body->SetFreezeRotation(true);  // the covering grains wear by the distance travelled, not by spinning
    auto* dewlet = root.AddComponent<CollectDewlet>();
    dewlet->rigidbody = body;
    dewlet->collider = root.GetComponent<engine::CircleCollider2D>();
    dewlet->sandTemplate = CoverSand();

    // The animator sits on this child, so the turning and shrinking of a clip moves the picture,
    // silhouette and grains while the body and collider on the root keep their size and rotation.
    GameObject* visual = GameObject::Create("Visual", root.transform());
    dewlet->animator = visual->AddComponent<engine::Animator>();
    engine::SpriteRenderer* picture =
        Picture("Picture", visual->transform(), FieldTuning::DewletPictureScale, DewletOrder);
    dewlet->dewletSprite = picture;
    dewlet->spriteMask = picture->gameObject()->AddComponent<engine::SpriteMask>();
    // A flat colour cut to the species' outline by the mask above it.
    engine::SpriteRenderer* shadow = Picture("Silhouette", picture->transform(), 1.0f, SilhouetteOrder);
    // A plain square, larger than needed, since the mask decides which part of it is visible. As a
    // child of the picture it follows the picture's scale.
    shadow->SetSprite(FieldShapes::Box(256, 256, 0, engine::Color::white()));
    shadow->SetColor(engine::Color::FromBytes(74, 58, 102, 235));
    shadow->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    dewlet->silhouette = shadow;
    // Below the animated child, so the covering grains turn and shrink together with the Dewlet.
    dewlet->sandParent = GameObject::Create("Sands", visual->transform())->transform();
  });
  return prefab;
}

std::shared_ptr<engine::Prefab> CollectTemplates::Effect() {
  static auto prefab = std::make_shared<engine::Prefab>("SandEffect", [](GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->SetSortingOrder(EffectOrder);
    // The drawn disc stands in when the packaged picture cannot be loaded, so the effect has a
    // sprite either way.
    r->SetSprite(FieldShapes::Or(engine::Resources::Load<engine::Sprite>("Collects/Effects/sand_vanish"),
                                 FieldShapes::Disc(48, engine::Color(1, 1, 1, 0.8f))));
    root.transform()->SetLocalScale({0.6f, 0.6f, 1});
    root.AddComponent<SandEffect>();
  });
  return prefab;
}

// Safe to call repeatedly: the flag lets only the first call register the clip.
void CollectTemplates::RegisterClips() {
  static bool done = false;
  if (done) return;
  done = true;
  // The fall: two slow turns while shrinking away over the whole fall.
  engine::AnimationClip::Register(engine::AnimationClip(
      CollectDewlet::DropTrigger, CollectDewlet::DropAnimetionTime, false, [](float t) {
        engine::AnimationPose p;
        // Runs from 0 to 1 over the fall, so the shape of the motion does not depend on its
        // length. Halfway the rotation is 270 degrees and the scale 0.6; at the end the scale is
        // 0.2, not 0.
        const float u = t / CollectDewlet::DropAnimetionTime;
        p.rotationZ = 540.0f * u;
        const float s = 1.0f - 0.8f * u;
        p.scale = {s, s, 1};
        return p;
      }));
}
