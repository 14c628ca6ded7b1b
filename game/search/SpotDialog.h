#pragma once
// The special stage's spot notes: why a spot is still locked (SetContent), and the announcement
// that a spot has opened. Announcements wait in a queue and come one after another, lowest index
// first, each after the one before was closed; the final spot's (index 4) stays on its page.
#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class GameObject;
}

class SpotDialog : public SingleButtonDialog {
 public:
  struct SpotContents {
    engine::Ref<engine::GameObject> content;
  };

  /// Activates locked-spot page `index` and switches every other page off.
  void SetContent(int index);
  /// Queues announcement `index`.
  void SetOpenContents(int index);
  /// True while announcements wait.
  bool IsCache() const { return !cacheIndexs.empty(); }
  /// Shows the head announcement once no fade runs.
  engine::Routine ShowDialog();
  /// Hides; afterwards the head announcement is dropped (unless it is the final spot's) and the
  /// next one follows.
  void Hide() override;

  // Scene data.
  std::vector<SpotContents> spotDialogs;
  std::vector<SpotContents> spotOpneDialogs;
  std::deque<int> cacheIndexs;

 private:
  void AfterHide();
  static void Activate(std::vector<SpotContents>& pages, int index, bool on);
};
