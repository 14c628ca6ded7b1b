#pragma once
// The first-visit tutorial of a scene: pages created one at a time under parentContent, paged
// with a forward and a back button. The forward button shows its last-page picture on the last
// page; paging past the last page runs the end action.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "vantic/dialog/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class TutorialDialog : public Vantic::Dialog::BaseDialog {
 public:
  struct TutorialContent {
    int id = 1;                               // page number; the first page is 1
    std::shared_ptr<engine::Prefab> content;  // the page template
  };

  /// Stores the end action, binds the two buttons (once, however often this runs) and creates
  /// the first page.
  void Initialize(std::function<void()> action);
  /// The forward button's ordinary picture, no back button, then shows.
  bool Show() override;
  /// Forward: the next page, or the end action after the last page. Plays "se_button".
  /// Once the end action has run, both buttons do nothing until Initialize() or Show().
  void NextContent();
  /// Back: the page before (none before the first). Plays "se_button".
  void PrevContent();

  /// Index of the page shown.
  int contentNum() const { return contentNum_; }
  /// The page shown (null when none).
  engine::GameObject* poolObject() const { return poolObject_.Get(); }

  // Scene data.
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> prevButton;
  engine::SpritePtr nextButtonImage;  // forward picture on ordinary pages
  engine::SpritePtr lastButtonImage;  // forward picture on the last page
  engine::Ref<engine::Transform> parentContent;
  std::vector<TutorialContent> tutorialContents;

 private:
  bool IsLast() const { return contentNum_ + 1 >= static_cast<int>(tutorialContents.size()); }
  int CurrentId() const;
  void CreatePage();
  void DestroyPage();
  void SetNextPicture(const engine::SpritePtr& sprite);
  void SetBackVisible(bool visible);

  std::function<void()> endAction_;
  engine::Ref<engine::GameObject> poolObject_;
  int contentNum_ = 0;
  bool ended_ = false;  // the end action ran since the last Initialize() or Show()
  int nextToken_ = 0;
  int prevToken_ = 0;
};
