#pragma once
// The notice that no more favourites can be added (its message is part of the scene).
#include "game/menus/SingleButtonDialog.h"

class FavoriteOverModal final : public SingleButtonDialog {
 public:
  /// The notice's message.
  static constexpr const char* MESSAGE = "お気に入りは3匹までだよ。\nほかのDewletのハートをはずしてから\nえらんでね。";
};
