#pragma once
// The round's conductor: sets the field and the screen up, waits until every piece lies inside,
// lets the tilt push the sand every third live frame, ends the round (by time, or once no
// Dewlet is left to play for, after a two-second grace), reports the catch and builds the
// record for the Result screen.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CollectBackground;
class CollectDewletManager;
class CollectSpriteScaler;
class CollectUiManager;
class GyroSystem;
class ResultData;
class SandManager;

class CollectContoller : public engine::Behaviour {
 public:
  /// A tilt tick every this many live frames.
  static constexpr int GyroFrequency = 3;
  /// Seconds between two checks that the field has settled.
  static constexpr float ReadyCheckSecond = 0.1f;
  /// Seconds of play left after the end was triggered.
  static constexpr float EndGraceSecond = 2.0f;

  /// Sets the round up (see the class comment) and starts the readiness routine; `startAction`
  /// runs once the field has settled, `endAction` once the catch has been reported.
  void Initialize(std::function<void()> startAction, std::function<void()> endAction);
  /// Stepwise: every 0.1 s checks the field; once it has settled fits the field to the screen,
  /// runs the start action and uncovers the screen.
  engine::Routine GameReady();
  /// The Dewlets' start check and, only if it passed, the grains'.
  bool GameStartCheck();
  /// One frame of play: a tilt tick on every third live frame.
  void UpdateCollect();
  /// Triggers the end once (the clock or the Dewlets call it).
  void EndProcess();
  /// Stepwise: the grace period, then the end of play and the record of the catch.
  engine::Routine EndRoutine();
  /// A logo finished: after the countdown play begins; after the end logo the catch is reported.
  void EndAnimation();
  void EnterPauseProcess() { IsPause = true; }
  void ExitPauseProcess() { IsPause = false; }

  /// The record for the Result screen (null until the end routine built it).
  const std::shared_ptr<ResultData>& resultData() const { return resultData_; }
  /// Tilt ticks so far.
  int tickCount() const { return tickCount_; }
  /// True once the end was triggered.
  bool isEndStart() const { return isEndStart_; }

  // Scene data.
  engine::Ref<SandManager> sandManager;
  engine::Ref<CollectDewletManager> dewletManager;
  engine::Ref<CollectUiManager> collectUiManager;
  engine::Ref<CollectBackground> background;
  engine::Ref<CollectSpriteScaler> spriteScaler;

  /// Made at Initialize; the screen reads it.
  std::shared_ptr<GyroSystem> gyroSystem;
  /// Live frames counted towards the next tilt tick.
  int timeCount = 0;
  /// A start or end sequence runs: no ticks.
  bool IsAnimation = false;
  /// The round is live (false from the end of play on).
  bool IsUpdate = false;
  /// The pause or how-to dialog is open.
  bool IsPause = false;

 private:
  void ReportHandler();

  std::function<void()> startAction_;
  std::function<void()> endAction_;
  std::shared_ptr<ResultData> resultData_;
  bool isEndStart_ = false;
  bool reported_ = false;
  int tickCount_ = 0;
};
