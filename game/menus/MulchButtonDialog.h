#pragma once
// A dialog with a decide and a cancel button. As a single page it runs the given callbacks and
// hides; as a paged dialog the two buttons page forward ("次へ", "終わり" on the last page) and
// back ("前へ", hidden on the first page) through page templates created under parentContents.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "vantic/dialog/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class MulchButtonDialog : public Vantic::Dialog::BaseDialog {
 public:
  enum class DialogType { SINGLEPAGE_DIALOG = 0, MULCHPAGE_DIALOG = 1, NONE = 2 };

  static constexpr const char* OK_TEXT = "OK";
  static constexpr const char* CANCEL_TEXT = "cancel";
  static constexpr const char* NEXT_TEXT = "次へ";
  static constexpr const char* PREV_TEXT = "前へ";
  static constexpr const char* END_TEXT = "終わり";

  const std::function<void()>& Decide() const { return decideAction; }
  /// Without a decide button nothing is stored. Otherwise stores the action and, when it is not
  /// empty, replaces the button's listeners by one that plays "se_button" and runs it.
  void SetDecide(std::function<void()> action);
  const std::function<void()>& Cancel() const { return cancelAction; }
  /// The same for the cancel button, with "se_cancel".
  void SetCancel(std::function<void()> action);

  /// Back to the first page, then shows. Binds no buttons.
  bool Show() override;
  /// The built-in button behaviour of the dialog type (called after Show()): a single page runs
  /// the callback and hides; a paged dialog creates the current page and pages with the buttons.
  void ButtonMethodSet(std::function<void()> decideCallBack = {}, std::function<void()> cancelCallBack = {});
  /// The captions of the dialog type and page.
  void ButtonTextSet();

  /// Index of the page shown.
  int contentsNum() const { return contentsNum_; }
  /// The page shown (null when none).
  engine::GameObject* contents() const { return contents_.Get(); }

  // Scene data.
  engine::Ref<engine::Button> decideButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Text> decideText;
  engine::Ref<engine::Text> cancelText;
  std::vector<std::shared_ptr<engine::Prefab>> contentsList;  // page templates in page order
  engine::Ref<engine::Transform> parentContents;
  DialogType dialogType = DialogType::SINGLEPAGE_DIALOG;

 protected:
  std::function<void()> decideAction;
  std::function<void()> cancelAction;

 private:
  void NextPage();
  void PrevPage();
  void CreatePage();
  void DestroyPage();
  static void SetCaption(engine::Text* text, const char* caption);

  engine::Ref<engine::GameObject> contents_;
  int contentsNum_ = 0;
};
