#pragma once
// Where the current round is played, and the constants of the Search screen's places. The Search
// screen sets the stage when a stage button is pressed and the spot when a spot is chosen; the
// round, its background and grains, its report and the Result screen read them, and play-again
// opens the same place again. Both start at the first place (stage 1, spot 1), so a round opened
// without the Search screen (a direct opening for debugging) is still a real place.
class SearchDeffine {
 public:
  /// The special stage whose spots open one by one.
  static constexpr int dewletWonderLand = 3;
  /// Spots of an ordinary stage.
  static constexpr int spotNum = 4;
  /// The final spot of the special stage.
  static constexpr int kingSpotId = 5;

  static constexpr const char* STAGE = "stage";
  static constexpr const char* SPOT = "spot";
  /// World height to which the Search screen's drifting icons rise, and the seconds it takes.
  static constexpr float BACKGROUND_MOVE_Y = 7.0f;
  static constexpr float BACKGROUND_MOVE_SECOND = 20.0f;
  /// Index of the last spot announcement.
  static constexpr int OPNE_LAST_MODAL_ID = 4;

  /// Current stage, 1-based.
  inline static int StageId = 1;
  /// Current spot id.
  inline static int SpotId = 1;
  /// True while the completion notice applies.
  inline static bool IsCompleate = false;
};
