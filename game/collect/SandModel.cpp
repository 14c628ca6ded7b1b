/*
 * Keeps a grain's size state in step with its durability. CutDurability lowers the durability but
 * leaves the picture alone; ChangeSand turns the loss into a smaller size, either called directly
 * or through MoveSand. The state indexes the pictures, the size objects and the sandDatas table
 * alike, so each use has to rule out -1 first.
 */
#include "game/collect/SandModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/collect/FieldShapes.h"
#include "game/data/SearchDeffine.h"
#include "game/data/Cache.h"

namespace {

// Plain discs in the grains' picture sizes (40, 60 and 80 pixels) for missing pictures.
engine::SpritePtr PlainGrain(int state, SandData::SandType type) {
  static const int sizes[3] = {40, 60, 80};
  engine::Color color = type == SandData::SandType::Dewlet  ? engine::Color::FromBytes(240, 170, 200)
                        : type == SandData::SandType::Stage ? engine::Color::FromBytes(170, 210, 240)
                                                            : engine::Color::FromBytes(250, 225, 160);
  return FieldShapes::Disc(sizes[state], color);
}

}  // namespace

void SandModel::Init(float durability, SandData::SandType sandType) {
  // A drag drawn per grain makes grains of one size answer the same push differently.
  if (rigidbody) rigidbody->SetDrag(static_cast<float>(SandData::RandomDrag()));
  sandType_ = sandType;
  const Cache::SandSprites* pictures = nullptr;
  switch (sandType) {
    case SandData::SandType::Dewlet: pictures = &Cache::GetDewletSandSprite(); break;
    case SandData::SandType::Stage: pictures = &Cache::GetStageSandSprite(SearchDeffine::StageId); break;
    case SandData::SandType::Nomal: pictures = &Cache::GetNomalSandSprite(engine::Random::Range(1, 4)); break;
  }
  // Ordered small, medium, big to match the state numbers, as the picture set and PlainGrain are
  // indexed the same way.
  const engine::Ref<engine::SpriteRenderer> images[3] = {smallSandImage, mediumSandImage, bigSandImage};
  for (int i = 0; i < 3; ++i)
    if (images[i]) images[i]->SetSprite(FieldShapes::Or((*pictures)[static_cast<size_t>(i)], PlainGrain(i, sandType)));
  // Has to be filled before ShowOnly, which switches the objects through this array.
  sands = {smallSand, mediumSand, bigSand};
  currentSandState_ = SandData::BigState;
  durability_ = durability;
  ShowOnly(currentSandState_);
  ChangeSand();
}

void SandModel::ChangeSand() {
  // A grain already gone stops here, which keeps the effect below from appearing again.
  if (currentSandState_ < 0) return;
  // Durability 25 is below 30, so big becomes medium, and it stays there because 25 is not below
  // 10. Durability 5 needs two calls to reach small. Small has change value 0, so a grain vanishes
  // when its durability is negative.
  if (durability_ < SandData::sandDatas[static_cast<size_t>(currentSandState_)].changeValue) {
    --currentSandState_;
    ShowOnly(currentSandState_);
  }
  if (currentSandState_ < 0 && sandEffect) sandEffect->Instantiate(transform()->position(), {}, transform());
}

void SandModel::MoveSand(engine::Vector2 move) {
  // Shrinking first means the push uses the new size's factor, and a grain that vanishes in this
  // step gets no push.
  ChangeSand();
  if (currentSandState_ < 0 || !rigidbody) return;
  rigidbody->AddForce(move * SandData::sandDatas[static_cast<size_t>(currentSandState_)].moveValue,
                      engine::ForceMode2D::Impulse);
}

void SandModel::CutDurability() {
  const engine::Vector2 here = transform()->position().xy();
  // Zero stands for "not measured yet", so the first distance comes out as 0 instead of the
  // distance from the origin.
  if (currentPosition == engine::Vector2::zero()) currentPosition = here;
  durability_ -= engine::Vector2::Distance(currentPosition, here);
  currentPosition = here;
}

void SandModel::OnDisappearStart() {
  engine::SpriteRenderer* image = CurrentImage();
  if (!image) return;
  // The fade runs on after this call, so its lambdas hold a Ref and test it in case the renderer
  // is destroyed meanwhile.
  engine::Ref<engine::SpriteRenderer> ref(image);
  engine::DOFade(
      image, [ref] { return ref ? ref->color() : engine::Color::clear(); },
      [ref](engine::Color c) {
        if (ref) ref->SetColor(c);
      },
      0.0f, 1.0f);
}

engine::SpriteRenderer* SandModel::CurrentImage() const {
  switch (currentSandState_) {
    case SandData::BigState: return bigSandImage.Get();
    case SandData::MediumState: return mediumSandImage.Get();
    case SandData::SmallState: return smallSandImage.Get();
    default: return nullptr;
  }
}

void SandModel::ShowOnly(int state) {
  // State -1 matches no index, so all three pictures go off.
  for (int i = 0; i < SandData::StateNum; ++i)
    if (sands[static_cast<size_t>(i)]) sands[static_cast<size_t>(i)]->SetActive(i == state);
}
