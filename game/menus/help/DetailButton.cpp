/*
 * Gives a help entry button its picture and its press action. The picture path comes from the
 * topic and entry numbers, while the content opened comes from a separate id, so the two can
 * differ.
 */
#include "game/menus/help/DetailButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/help/HelpDetailDialog.h"
#include "game/menus/help/HelpPictures.h"
#include "game/sound/SoundData.h"

namespace Help {

std::string DetailButton::SpritePath(int fanctionId, int detailId) {
  static const char* names[] = {"Dewlet/dewlet", "Aquarium/aquarium", "Search/search", "Sieve/sieve",
                                "Picturebook/library"};
  // The bound 5 is the length of names and must change with it. Topic 2 with entry 1 gives
  // "Menus/Help/Detail/Search/search1".
  if (fanctionId < 0 || fanctionId >= 5) return {};
  return std::string("Menus/Help/Detail/") + names[fanctionId] + std::to_string(detailId);
}

engine::SpritePtr DetailButton::GetSprite(int fanctionId, int detailId) {
  return LoadHelpSprite(SpritePath(fanctionId, detailId));
}

void DetailButton::Initialize(int functionId, int detailId, int dialogContentId, HelpDetailDialog* dialog) {
  if (auto* image = buttonImage.Get())
    if (auto sprite = GetSprite(functionId, detailId)) image->SetSprite(sprite);
  // The picture is already set here, so an entry without a dialog still shows it but gets no press
  // action.
  if (!dialog) return;
  engine::Ref<HelpDetailDialog> target(dialog);
  BaseButtonDown::OnClick(
      detailButton.Get(),
      [target, dialogContentId] {
        if (!target) return;
        // Content goes in first, so the dialog does not open with the previous entry's.
        target->SetContent(dialogContentId);
        target->Show();
      },
      SoundData::SE_BUTTON);
}

}  // namespace Help
