#pragma once
// A help entry's detail window. SetContent(id) puts content template `id` of the dialog's kind
// into it; the four kinds (text, one picture, two pictures, a tutorial page) differ only in their
// templates, which the scene builder gives them.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HelpDetailDialog : public SingleButtonDialog {
 public:
  /// Replaces the content shown by template `contentId` (nothing for this base).
  virtual void SetContent(int contentId) { (void)contentId; }
};

// What the four kinds share: the content templates by id, where they go and the one shown.
class HelpContentDialog : public HelpDetailDialog {
 public:
  /// Destroys the content shown before, then creates template `contentId` under parent. An id
  /// without a template logs an error and leaves the dialog empty.
  void SetContent(int contentId) override;
  /// The content shown (null when none).
  engine::GameObject* showContent() const { return showContent_.Get(); }

  // Scene data.
  engine::Ref<engine::Transform> parent;
  std::vector<std::shared_ptr<engine::Prefab>> contents;

 private:
  engine::Ref<engine::GameObject> showContent_;
};

class MenuTextDialog : public HelpContentDialog {};
class MenuOneImageDialog : public HelpContentDialog {};
class MenuTwoImageDialog : public HelpContentDialog {};
class MenuTutorialDialog : public HelpContentDialog {};
