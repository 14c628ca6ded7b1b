/*
 * Ties a scene's dialogs to the shared DialogManager: Awake adds them and OnDestroy takes them
 * out. OnValidate prepares the list beforehand, since Awake skips entries that are not dialogs
 * themselves.
 */
#include "vantic/dialog/DialogContainer.h"

#include "engine/core/GameObject.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/dialog/IDialog.h"

namespace Vantic::Dialog {

void DialogContainer::Awake() {
  for (auto& entry : dialogList)
    if (auto* d = entry.As<IDialog>()) DialogManager::GetInstance().Add(d);
}

void DialogContainer::OnDestroy() {
  for (auto& entry : dialogList)
    if (auto* d = entry.As<IDialog>()) DialogManager::GetInstance().Remove(d);
}

void DialogContainer::OnValidate() {
  std::vector<engine::Ref<engine::Component>> normalised;
  for (auto& entry : dialogList) {
    engine::Component* c = entry.Get();
    if (!c) continue;
    auto* dialog = c->gameObject()->GetComponent<IDialog>();
    if (!dialog) continue;
    dialog->SetBackground(background.Get());
    // The lookup returns the dialog interface, while the list holds components, hence the cast
    // across.
    normalised.emplace_back(dynamic_cast<engine::Component*>(dialog));
  }
  dialogList = std::move(normalised);
}

}  // namespace Vantic::Dialog
