#pragma once
// The process-wide registry of dialogs, one per exact class: any screen code can find the dialog
// of a class and show it. Scenes register their dialogs through a DialogContainer while they are
// loaded. Entries hold engine references, so a dialog destroyed without unregistering simply
// reads as absent.
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vantic/core/Singleton.h"
#include "vantic/dialog/IDialog.h"

namespace Vantic::Dialog {

class DialogManager final : public Singleton<DialogManager> {
 public:
  /// Registers `dialog` under its exact class; false (nothing changed) when that class already
  /// has a live dialog, or the dialog is not a component.
  bool Add(IDialog* dialog);
  /// Removes the entry of the dialog's class, whatever instance is stored there; false when none.
  bool Remove(IDialog* dialog);
  /// The dialog registered under exactly class T (a base class finds nothing), or null.
  template <class T>
  T* GetDialog() {
    return dynamic_cast<T*>(Find(std::type_index(typeid(T))));
  }
  /// The first registered dialog, in registration order, that is shown; null when none is.
  IDialog* CurrentShowDialog();
  /// True while some registered dialog is shown.
  bool IsShow();
  /// Hides every registered dialog.
  void HideAll();
  /// The back key: hides the dialog that is shown, if any.
  void OnAndroidBackKey();
  /// Number of live registered dialogs.
  size_t Count();

 private:
  friend class Singleton<DialogManager>;
  DialogManager() = default;

  struct Entry {
    std::type_index type;
    engine::Ref<engine::Component> dialog;
  };
  IDialog* Find(std::type_index type);
  /// Drops entries whose dialog is gone.
  void Prune();

  std::vector<Entry> dialogs;
};

}  // namespace Vantic::Dialog
