#pragma once
// The dialog of a server call that got no answer: decide sends the same call again (same URL,
// same form, with the overlay), cancel returns to "Title".
#include <memory>

#include "game/menus/MulchButtonDialog.h"
#include "vantic/net/WebAccess.h"

namespace engine {
class Transform;
}

class AccessRetryModal final : public MulchButtonDialog {
 public:
  /// Binds the buttons for `webAccess`: cancel hides and returns to "Title"; decide retries it
  /// (unless an attempt of it is already running) and hides.
  void Initialize(std::shared_ptr<Vantic::WebAccess> webAccess);
  /// Shows the dialog from its first page.
  bool Show() override;
  /// Hides the dialog. Hidden without a choice (the back key), it counts as cancel: the call is
  /// given up and the game returns to "Title", so no screen is left waiting for an answer.
  void Hide() override;

  /// The call the buttons act on (empty before Initialize).
  const std::shared_ptr<Vantic::WebAccess>& webAccess() const { return webAccess_; }

  /// Builds the dialog with the game's dialog look on `canvas`.
  static AccessRetryModal* Create(engine::Transform* canvas);

  static constexpr const char* MESSAGE = "通信に失敗しました。\n再度通信しますか？";
  static constexpr const char* RETRY_TEXT = "再試行";
  static constexpr const char* TITLE_TEXT = "タイトルへ";

 private:
  std::shared_ptr<Vantic::WebAccess> webAccess_;
  bool chosen_ = false;  // decide or cancel was pressed since the last Show()
};
