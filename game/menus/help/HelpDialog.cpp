/*
 * Builds the help buttons once by copying two templates: one button per topic, and under each
 * topic's list one button per catalogue entry. The topic number ties everything together, since it
 * picks the list in detailParents, the group in the catalogue and the name of each object. Each
 * entry button is handed its detail dialog while it is being built, so the dialog lookup happens
 * in Start and not at the press. Showing the dialog afterwards moves only the scrollbar and leaves
 * the lists alone.
 */
#include "game/menus/help/HelpDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/menus/help/DetailButton.h"
#include "game/menus/help/FunctionButton.h"
#include "game/menus/help/HelpData.h"
#include "game/menus/help/HelpDefine.h"
#include "game/menus/help/HelpDetailDialog.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/resources/ObjectManager.h"

namespace {

// The height of a list of `count` rows of this layout and group, keeping its width.
void SizeList(engine::RectTransform* list, const engine::LayoutElement* layout,
              const engine::VerticalLayoutGroup* group, int count) {
  if (!list) return;
  // Every row counts its height plus one spacing, the last row included: spacing 10 and height 90
  // with 5 rows give 500. A missing group or layout adds 0.
  float row = (group ? group->spacing() : 0) + (layout ? layout->preferredHeight() : 0);
  list->SetSizeDelta({list->sizeDelta().x, row * static_cast<float>(count)});
}

}  // namespace

HelpDetailDialog* HelpDialog::GetDialog(int dialogType, Vantic::Dialog::DialogManager& dialogManager) {
  // The cast accepts any int; a value that matches no case leaves the switch and yields null.
  switch (static_cast<Help::DialogType>(dialogType)) {
    case Help::DialogType::TEXT: return dialogManager.GetDialog<MenuTextDialog>();
    case Help::DialogType::ONEIMAGE: return dialogManager.GetDialog<MenuOneImageDialog>();
    case Help::DialogType::TWOIMAGE: return dialogManager.GetDialog<MenuTwoImageDialog>();
    case Help::DialogType::TUTORIAL: return dialogManager.GetDialog<MenuTutorialDialog>();
  }
  return nullptr;
}

void HelpDialog::Start() {
  // Every list is hidden first, so whatever the scene had switched on, only the first topic's list
  // is visible afterwards.
  for (auto& list : detailParents)
    if (list) list->gameObject()->SetActive(false);
  if (!detailParents.empty() && detailParents[0]) detailParents[0]->gameObject()->SetActive(true);
  SizeList(functionParent.Get(), functionLayout.Get(), functionVerticalGroup.Get(),
           static_cast<int>(detailParents.size()));

  auto& dialogs = Vantic::Dialog::DialogManager::GetInstance();
  const auto& catalogue = Help::HelpData::GetInstance().detailData;
  for (int t = 0; t < static_cast<int>(Help::Function::FUNCTION_MAX); ++t) {
    if (functionTemplate && functionParent) {
      engine::GameObject* go = Vantic::ObjectManager::Instantiate(functionTemplate.get(), functionParent.Get());
      if (go) go->SetName("HelpTopic" + std::to_string(t));  // scripted runs press buttons by name
      if (auto* b = go ? go->GetComponent<Help::FunctionButton>() : nullptr)
        b->Initialize(t, detailParents, detailScrollRect);
    }
    // A topic without a list keeps its button but gets no entries.
    if (t >= static_cast<int>(detailParents.size()) || !detailParents[t]) continue;
    engine::RectTransform* list = detailParents[t].Get();
    SizeList(list, detailLayout.Get(), detailVerticalGroup.Get(), Help::DETAIL_MAX);
    // A lookup with find leaves the shared catalogue unchanged; a topic it doesn't hold is
    // skipped, as is every topic when there is no entry template.
    auto entries = catalogue.find(t);
    if (entries == catalogue.end() || !detailTemplate) continue;
    for (const auto& [e, data] : entries->second) {
      engine::GameObject* go = Vantic::ObjectManager::Instantiate(detailTemplate.get(), list);
      if (go) go->SetName("HelpEntry" + std::to_string(t) + "_" + std::to_string(e));
      if (auto* b = go ? go->GetComponent<Help::DetailButton>() : nullptr)
        b->Initialize(t, e, data.contentId, GetDialog(data.dialogType, dialogs));
    }
  }
  SingleButtonDialog::Start();
}

bool HelpDialog::Show() {
  if (auto* s = scrollbar.Get()) s->SetValue(1);
  return SingleButtonDialog::Show();
}
