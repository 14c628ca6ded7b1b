#pragma once
// The aquarium's decorations, which grow with the collection: every ten species owned unlock the
// next one and owning every species the last. The stored level's decorations show at once; a
// moment later the level the collection has reached is computed, and each level above the
// stored one is announced in the reward dialog and drawn in after it closes, one after another,
// while a full-screen layer keeps touches off the screen. The level is stored at the start of
// each award, so a decoration whose reveal was cut short is announced again on the next visit,
// and a reward shown to the end is never shown twice.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Image;
}
class RewardDialog;

class HomeBackGroundManager final : public engine::Behaviour {
 public:
  /// Decoration levels: level n shows decorations 1 to n.
  enum class State { REWARD0 = 0, REWARD1 = 1, REWARD2 = 2, REWARD3 = 3, REWARD4 = 4, REWARD5 = 5, REWARDMAX = 6 };
  /// The award in progress.
  struct ShowDate {
    engine::Ref<engine::Image> image;  // the decoration being revealed
    int updateState = 0;               // the level being awarded
    int newState = 0;                  // the level to reach
  };

  static constexpr int DewletMaxNum = 53;            // owning this many species reaches the top level
  static constexpr float CheckWaitTime = 1.5f;       // seconds from the start to the collection check
  static constexpr float NextShowWaitTime = 1.0f;    // seconds between a reveal's end and the next award
  static constexpr float ShowAnimationTime = 1.5f;   // seconds of a decoration's reveal

  /// Set-up: the stored level's decorations, and the collection check after CheckWaitTime (real time).
  void Start() override;
  /// Shows decorations 1 to `nowstate`; a level outside 0 .. decorations logs "配列外参照です".
  void ShowCurrentStateObject(int nowstate);
  /// The level `possessionNum` species reach (never above the last decoration); when it differs
  /// from `nowState`, blocks touches and awards the levels between.
  void CheckCollectionRate(int nowState, int possessionNum);
  /// Stores `nowState`; below `newState` announces level nowState + 1, otherwise lets touches in.
  void SetBackGround(int nowState, int newState);
  /// Decoration of level `updateState` (1 .. decorations), or null with "配列外参照です" logged.
  engine::Image* GetImage(int updateState);
  /// The reveal after the reward dialog closed: the decoration fills in, then the next award follows.
  void ShowAnimation();

  /// The level a collection of `possessionNum` species reaches with `levels` decorations.
  static int LevelFor(int possessionNum, int levels);
  /// The level stored on the device (0 when never stored).
  static int StoredState();
  const ShowDate& showDate() const { return showDate_; }
  /// True while touches are kept off the screen.
  bool IsBlocking() const;

  // Scene data.
  std::vector<engine::Ref<engine::Image>> rewards;  // element k is the decoration of level k + 1
  engine::Ref<engine::Image> blar;                  // full-screen touch blocker

 private:
  void SetBlocking(bool on);
  static void ShowWhole(engine::Image* image);

  engine::Ref<RewardDialog> rewardDialog_;
  ShowDate showDate_;
  engine::Tweener reveal_;
};
