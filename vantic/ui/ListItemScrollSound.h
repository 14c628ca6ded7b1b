#pragma once
// Plays an effect cue when a list's current item or page changes. A fling changes the item on
// many frames in a row; the cue plays at most once per MIN_INTERVAL seconds of real time so it
// ticks instead of buzzing.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Vantic {

class ListItemAdapter;

class ListItemScrollSound final : public engine::Behaviour {
 public:
  enum class PlayTiming { IndexChange = 0, PageChange = 1 };
  /// Shortest real-time gap between two plays of the cue.
  static constexpr float MIN_INTERVAL = 0.06f;

  engine::Ref<ListItemAdapter> m_Adapter;  // empty: the list on the same object
  PlayTiming m_PlayTiming = PlayTiming::IndexChange;
  std::string m_SoundName;  // an effect cue name; empty plays nothing

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Plays the cue (unless the name is empty or it played less than MIN_INTERVAL ago).
  void OnPlaySound();
  /// Times the cue has played.
  int playCount() const { return playCount_; }

 private:
  void Subscribe();
  void Unsubscribe();
  engine::Ref<ListItemAdapter> subscribed_;
  int token_ = 0;
  bool onPage_ = false;
  double lastPlay_ = -1;
  int playCount_ = 0;
};

}  // namespace Vantic
