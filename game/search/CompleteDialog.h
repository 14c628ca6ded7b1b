#pragma once
// The completion notice of the final spot: every species is owned. Closing it remembers that it
// was seen ("usComplete"), so later visits show it in place of a round at the final spot.
#include "game/menus/SingleButtonDialog.h"

class CompleteDialog : public SingleButtonDialog {
 public:
  /// Stores "usComplete" = 1 (and marks the completion for this run), then hides.
  void Hide() override;
};
