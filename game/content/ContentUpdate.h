#pragma once
// The content update the title runs after login: the server's catalogue is checked against the
// cache, what is missing or stale is downloaded with a progress bar ("データをダウンロードして
// います… 3/12 (45%)"), a failed download asks to retry or to go on without it, and the
// checked files then stand in for the packaged resources. Offline, cancelled or refused, the
// game goes on with what it has (the files checked last time, else the packaged resources), so
// the update never keeps the player from playing.
//
//   ContentUpdate::Run([] { SceneController::Instance()->NextScene("Home"); });
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class MulchButtonDialog;

class ContentUpdate : public engine::Behaviour {
 public:
  static constexpr const char* PROGRESS_TEXT = "データをダウンロードしています… {}/{} ({}%)";
  static constexpr const char* ERROR_TITLE = "ダウンロード";
  static constexpr const char* DOWNLOAD_ERROR = "データのダウンロードに失敗しました。\nもう一度ためしますか？\n（やめても遊べます）";
  static constexpr const char* DISK_ERROR = "空き容量が足りません。\n空きを作ってからもう一度ためしてください。";
  static constexpr const char* RETRY_TEXT = "再試行";
  static constexpr const char* SKIP_TEXT = "やめる";

  /// Starts the update on a new object in the active scene; `done` runs once it has ended
  /// (whatever happened). Returns the update (null when there is no running app: `done` then
  /// runs at once).
  static ContentUpdate* Run(std::function<void()> done);

  /// The progress label's text for `done` of `total` files and `percent` of the bytes.
  static std::string ProgressText(int done, int total, int percent);

  /// True once the update has ended.
  bool finished() const { return finished_; }
  /// Files fetched by this update.
  int downloaded() const { return downloaded_; }

  // Scene data (built by Run).
  engine::Ref<engine::GameObject> progressPanel;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> progressText;
  engine::Ref<MulchButtonDialog> errorDialog;
  engine::Ref<engine::Text> errorMessage;

 private:
  engine::Routine UpdateRoutine(std::function<void()> done);
  void Build();

  bool finished_ = false;
  int downloaded_ = 0;
};
