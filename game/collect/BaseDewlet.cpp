/*
 * Looks up a species picture, falling back to a plain disc, and keeps it in dewletImage even when
 * there is no renderer to show it.
 */
#include "game/collect/BaseDewlet.h"

#include "engine/core/GameObject.h"

#include "engine/render/SpriteRenderer.h"
#include "game/collect/FieldShapes.h"
#include "game/data/Cache.h"

void BaseDewlet::Init(int dewletId) {
  dewletId_ = dewletId;
  dewletImage = FieldShapes::Or(Cache::GetDewletSprite(dewletId),
                                FieldShapes::Disc(200, engine::Color::FromBytes(150, 215, 240)));
  if (dewletSprite) dewletSprite->SetSprite(dewletImage);
}
