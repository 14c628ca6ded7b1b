#pragma once
// The result view of the scene "Collect" until the full Result screen joins: the Dewlets caught
// (with a "new" badge for a first catch and a badge for a newly opened description) and the ones
// that escaped, with their pictures; play again, or back to the Search screen.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/collect/IResultScreen.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class CollectResultView : public engine::Behaviour, public IResultScreen {
 public:
  /// Pictures per row.
  static constexpr int Columns = 6;

  /// Shows the record; the again button runs `again`, the return button goes to "Search".
  void Initialize(std::function<void()> again, std::shared_ptr<ResultData> data) override;

  /// The record shown (null before Initialize).
  const std::shared_ptr<ResultData>& resultData() const { return data_; }
  /// Cells shown: caught first, then escaped.
  int caughtCount() const { return caught_; }
  int escapedCount() const { return escaped_; }

  // Scene data.
  engine::Ref<engine::RectTransform> caughtParent;
  engine::Ref<engine::RectTransform> escapedParent;
  engine::Ref<engine::Text> caughtCaption;
  engine::Ref<engine::Text> escapedCaption;
  engine::Ref<engine::Button> againButton;
  engine::Ref<engine::Button> returnButton;

 private:
  void Fill(engine::RectTransform* parent, const std::vector<int>& ids, bool caught);

  std::shared_ptr<ResultData> data_;
  int caught_ = 0;
  int escaped_ = 0;
};
