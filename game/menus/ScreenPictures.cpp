/*
 * Creates interface elements that take a packaged sprite when one exists at a path and a plain
 * look when not. Picture and PictureButton both ask Optional first, and its null result picks the
 * plain branch.
 */
#include "game/menus/ScreenPictures.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/DialogLook.h"

engine::SpritePtr ScreenPictures::Optional(const std::string& path) {
  // Load runs only for a file that was found, which keeps a missing-file warning out of the log.
  if (!engine::Resources::FindFile(typeid(engine::Sprite), path)) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}

engine::Image* ScreenPictures::Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                       engine::Vector2 size, const std::string& path, engine::Color fallback) {
  engine::RectTransform* rt = DialogLook::CreateRect(name, parent, position, size);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  // The fallback colour is set only without a sprite, so it does not tint a packaged picture.
  if (engine::SpritePtr sprite = Optional(path)) {
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
  } else {
    image->SetColor(fallback);
  }
  image->SetRaycastTarget(false);
  return image;
}

engine::Button* ScreenPictures::PictureButton(const std::string& name, engine::Transform* parent,
                                              engine::Vector2 position, engine::Vector2 size, const std::string& path,
                                              const std::string& caption, engine::Color color) {
  // With a sprite, caption and color go unused. Without one, DialogLook builds the whole button,
  // so no object is created before the choice.
  if (engine::SpritePtr sprite = Optional(path)) {
    engine::RectTransform* rt = DialogLook::CreateRect(name, parent, position, size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    return rt->gameObject()->AddComponent<engine::Button>();
  }
  return DialogLook::CreateButton(name, parent, caption, position, size, color);
}
