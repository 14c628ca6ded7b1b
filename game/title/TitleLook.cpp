/*
 * Builds the canvases and pictures for the splash and the title. Pictures pass through one helper
 * that looks for the file before loading it, so a missing one comes back as null: the screen then
 * uses its colour, and a single picture is not created.
 */
#include "game/title/TitleLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/DialogLook.h"
#include "vantic/dialog/DialogContainer.h"

namespace {
engine::SpritePtr Picture(const std::string& path) {
  if (!engine::Resources::FindFile(typeid(engine::Sprite), path)) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}
}  // namespace

engine::Transform* TitleLook::CreateScreen(const std::string& background, engine::Color fallback) {
  engine::Canvas* canvas = DialogLook::CreateCanvas("Canvas", 0);
  engine::RectTransform* bg = DialogLook::CreateStretched("Background", canvas->transform());
  auto* image = bg->gameObject()->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  if (auto s = Picture(background))
    image->SetSprite(s);
  else
    image->SetColor(fallback);
  return canvas->transform();
}

engine::Image* TitleLook::CreatePicture(const std::string& name, engine::Transform* parent, const std::string& picture,
                                        engine::Vector2 position, engine::Vector2 size) {
  auto sprite = Picture(picture);
  // Tested before the object is made, so a missing picture leaves no empty object behind; callers
  // must accept null.
  if (!sprite) return nullptr;
  engine::RectTransform* rt = DialogLook::CreateRect(name, parent, position, size);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  // Keeps the proportions, so `size` is the box the picture fits into.
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

Vantic::Dialog::DialogContainer* TitleLook::CreateDialogCanvas() {
  engine::Canvas* canvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
  auto* container = canvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = DialogLook::CreateBackground(canvas->transform());
  // The container has no dialogs yet; a scene with dialogs adds them and then calls OnValidate.
  return container;
}
