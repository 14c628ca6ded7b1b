/*
 * Keeps a registry of live dialogs, at most one per concrete class, and answers which one is
 * showing. Entries hold references that can go empty when a dialog is destroyed, so the methods
 * that read the list call Prune first. Showing is not tracked here; each query asks the dialogs
 * themselves.
 */
#include "vantic/dialog/DialogManager.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Vantic::Dialog {

void DialogManager::Prune() {
  std::erase_if(dialogs, [](const Entry& e) { return !e.dialog; });
}

bool DialogManager::Add(IDialog* dialog) {
  if (!dialog) return false;
  auto* comp = dynamic_cast<engine::Component*>(dialog);
  if (!comp) {
    engine::Debug::LogWarning("a dialog must be a component to be registered");
    return false;
  }
  // Pruning first matters here: a dead entry of the same class would otherwise block its
  // replacement.
  Prune();
  // Dereferencing gives the object's actual class, so two classes derived from one base count as
  // different types.
  std::type_index type(typeid(*dialog));
  for (const Entry& e : dialogs)
    if (e.type == type) return false;
  dialogs.push_back({type, engine::Ref<engine::Component>(comp)});
  return true;
}

bool DialogManager::Remove(IDialog* dialog) {
  Prune();
  if (!dialog) return false;
  std::type_index type(typeid(*dialog));
  auto it = std::find_if(dialogs.begin(), dialogs.end(), [&](const Entry& e) { return e.type == type; });
  if (it == dialogs.end()) return false;
  dialogs.erase(it);
  return true;
}

IDialog* DialogManager::Find(std::type_index type) {
  Prune();
  for (const Entry& e : dialogs)
    if (e.type == type) return dynamic_cast<IDialog*>(e.dialog.Get());
  return nullptr;
}

IDialog* DialogManager::CurrentShowDialog() {
  Prune();
  // The search runs in registration order, so with several dialogs shown the earliest registered
  // one is returned.
  for (const Entry& e : dialogs)
    if (auto* d = dynamic_cast<IDialog*>(e.dialog.Get()); d && d->IsShow()) return d;
  return nullptr;
}

bool DialogManager::IsShow() { return CurrentShowDialog() != nullptr; }

void DialogManager::HideAll() {
  Prune();
  // A copy: hiding may register or remove dialogs.
  std::vector<engine::Ref<engine::Component>> all;
  for (const Entry& e : dialogs) all.push_back(e.dialog);
  // Each reference is checked again at its turn, since an earlier Hide may have destroyed that
  // dialog. Hide is called on dialogs that are not shown as well.
  for (auto& ref : all)
    if (auto* d = dynamic_cast<IDialog*>(ref.Get())) d->Hide();
}

void DialogManager::OnAndroidBackKey() {
  if (IDialog* d = CurrentShowDialog()) d->Hide();
}

size_t DialogManager::Count() {
  Prune();
  return dialogs.size();
}

}  // namespace Vantic::Dialog
