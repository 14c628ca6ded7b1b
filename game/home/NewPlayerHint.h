#pragma once
// What a player with no favourites yet sees in the aquarium: a bubble saying how to bring
// Dewlets here, with an arrow that bobs towards the footer's picture-book button. Tapping the
// bubble opens the picture book.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Home {

class NewPlayerHint final : public engine::Behaviour {
 public:
  /// The text of the bubble.
  static constexpr const char* HINT_TEXT = "「ずかん」でハートをつけた\nおきにいりのデューレットが\nここでおよぐよ！";

  /// Binds the bubble's button (protected click, "se_button") to the move to the picture book.
  void Start() override;
  /// Bobs the arrow.
  void Update() override;

  // Scene data.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> arrow;

 private:
  engine::Vector3 arrowHome_;
  bool homeTaken_ = false;
  float time_ = 0;
};

}  // namespace Home
