#pragma once
// Where the current round is played: the stage and spot the player chose on the Search screen
// (1-based). The Search screen sets them before it opens a round; the round, its background and
// its report read them, and play-again opens the same place again.
class RoundSpot {
 public:
  static int StageId() { return stageId_; }
  static int SpotId() { return spotId_; }
  /// Sets the place of the next round.
  static void Set(int stageId, int spotId) {
    stageId_ = stageId;
    spotId_ = spotId;
  }

 private:
  inline static int stageId_ = 1;
  inline static int spotId_ = 1;
};
