#pragma once
// The error dialog of a failed server call: the code and message of the reply, or, when the call
// failed before any reply ("communication failure"), "1012" and a fixed message. Closing it runs
// its close action once and returns to "Title".
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/data/Common.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class AccessErrorModal final : public SingleButtonDialog {
 public:
  /// The code shown for a communication failure.
  static constexpr const char* COMMUNICATION_ERROR_CODE = "1012";

  /// Reply form: `callback` (may be empty) runs when the dialog closes, then "Title". The labels
  /// show `status`, the reply that failed.
  void CallBackByCode(std::function<void()> callback, Common status);
  /// Reply form with the status of the last reply in Cache (the communication-failure form when
  /// no reply has been parsed in this process).
  void CallBackByCode(std::function<void()> callback);
  /// Communication-failure form: "1012", textFixed, closing returns to "Title".
  void CommunicationFailure();

  /// Fills the labels of the current form and shows the dialog.
  bool Show() override;
  /// Runs the close action (once), then hides.
  void Hide() override;

  /// The code and message the labels show.
  const std::string& shownCode() const { return shownCode_; }
  const std::string& shownMessage() const { return shownMessage_; }

  /// Builds the dialog with the game's dialog look on `canvas` (its background is set by the
  /// scene's DialogContainer).
  static AccessErrorModal* Create(engine::Transform* canvas);

  // Scene data.
  engine::Ref<engine::Text> errorCode;  // the code label
  engine::Ref<engine::Text> massage;    // the message label
  std::string textFixed = "通信に失敗しました。タイトルへ戻ります。";

  /// Runs when the dialog closes (set by CallBackByCode / CommunicationFailure).
  std::function<void()> callback;

 private:
  std::optional<Common> status_;  // empty: communication-failure form
  std::string shownCode_;
  std::string shownMessage_;
};
