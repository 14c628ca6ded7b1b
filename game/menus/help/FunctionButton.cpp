/*
 * Gives a topic button its picture and lets a press swap the entry list in the scroll view. The
 * same topic number picks the picture and indexes detailParents, so the lists must be in topic
 * order.
 */
#include "game/menus/help/FunctionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/help/HelpPictures.h"
#include "game/sound/SoundData.h"

namespace Help {

std::string FunctionButton::SpritePath(int fanctionId) {
  static const char* names[] = {"dewlet", "aquarium", "search", "sieve", "library"};
  // Keeps the index inside names, so the 5 must follow its length. Topic 4 gives
  // "Menus/Help/Function/library".
  if (fanctionId < 0 || fanctionId >= 5) return {};
  return std::string("Menus/Help/Function/") + names[fanctionId];
}

engine::SpritePtr FunctionButton::GetSprite(int fanctionId) { return LoadHelpSprite(SpritePath(fanctionId)); }

void FunctionButton::Initialize(int fanctionId, std::vector<engine::Ref<engine::RectTransform>> detailParents,
                                engine::Ref<engine::ScrollRect> scrollRect) {
  if (auto* image = buttonImage.Get())
    if (auto sprite = GetSprite(fanctionId)) image->SetSprite(sprite);
  BaseButtonDown::OnClick(
      functionButton.Get(),
      [fanctionId, detailParents, scrollRect] {
        // The lists are switched off before the number is checked, so a topic without a list
        // leaves none of them active. With five lists and topic 3, lists 0 to 4 go off and 3 comes
        // back on.
        for (const auto& list : detailParents)
          if (list) list->gameObject()->SetActive(false);
        if (fanctionId < 0 || fanctionId >= static_cast<int>(detailParents.size())) return;
        auto* list = detailParents[fanctionId].Get();
        if (!list) return;
        list->gameObject()->SetActive(true);
        if (auto* s = scrollRect.Get()) s->SetContent(list);
      },
      SoundData::SE_BUTTON);
}

}  // namespace Help
