#pragma once
// The advert offer of the Result screen: the Dewlets that escaped, masked; watching a rewarded
// advert to its end runs the recovery (endAdvertiseAction), after which the dialog shows them
// recovered with their new counts. A skipped advert gives nothing; a failed one shows the
// advert error dialog.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ResultAdvertiseDialogDewlet;
class ResultData;

class ResultAdvertiseDialog : public SingleButtonDialog {
 public:
  static constexpr const char* BEFORE_TEXT = "逃げたでゅれっとをGETできるよ！";
  static constexpr const char* AFTER_TEXT = "逃げたでゅれっとをGETしたよ！";

  /// Binds the decide button: hide, stop the music, play a rewarded advert.
  void Start() override;
  /// The "before" form: one masked tile per escaped Dewlet (repeats included).
  void Initialize(const ResultData& data);
  void SetEndAdvertiseAction(std::function<void()> endAdsAction) { endAdvertiseAction = std::move(endAdsAction); }
  /// The "after" form: close button in the middle, no decide button, tiles recovered.
  void SetAdvertiseEndDialog(const std::vector<int>& addFeatureDewlet);
  /// A finished advert: runs endAdvertiseAction.
  void OnSuccess();
  /// A failed advert: the advert error dialog, and the result music again.
  void OnFailed();
  /// The decide button's action.
  void PlayAdvertise();

  const std::vector<engine::Ref<ResultAdvertiseDialogDewlet>>& tiles() const { return advertiseDewlets; }

  // Scene data.
  engine::Ref<engine::Button> decideButton;
  engine::Ref<engine::GameObject> parentObject;
  std::shared_ptr<engine::Prefab> dialogDewlet;
  engine::Ref<engine::GameObject> dialogStartTitle;
  engine::Ref<engine::GameObject> dialogEndTitle;
  engine::Ref<engine::Text> subTitle;
  std::vector<engine::Ref<ResultAdvertiseDialogDewlet>> advertiseDewlets;
  std::function<void()> endAdvertiseAction;
};
