/*
 * Switches one Dewlet's slot between its hidden, found and fallen looks by turning objects on and
 * off. Initialize sets the hidden look and has to run before the other two calls.
 */
#include "game/collect/CollectDewletUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/collect/FieldShapes.h"
#include "game/data/Cache.h"

void CollectDewletUi::Initialize(int dewletId, engine::SpritePtr frameSprite) {
  dewletId_ = dewletId;
  if (frame) frame->SetSprite(std::move(frameSprite));
  if (dewletImage)
    dewletImage->SetSprite(FieldShapes::Or(Cache::GetDewletSprite(dewletId),
                                           FieldShapes::Disc(200, engine::Color::FromBytes(150, 215, 240))));
  if (dewlet) dewlet->SetActive(false);
  if (fallUi) fallUi->SetActive(false);
  if (DontLook) DontLook->SetActive(true);
  if (emotion) emotion->SetActive(false);
}

void CollectDewletUi::OnFoundDewlet() {
  if (DontLook) DontLook->SetActive(false);
  if (dewlet) dewlet->SetActive(true);
  if (emotion) emotion->SetActive(true);
  if (dewletAnimation) dewletAnimation->SetTrigger(LookTrigger);
}

void CollectDewletUi::OnDropDewlet() {
  // The Dewlet's picture is left as it was, so one that was never found stays unrevealed.
  // Repeating the call changes nothing more.
  if (DontLook) DontLook->SetActive(false);
  if (fallUi) fallUi->SetActive(true);
}
