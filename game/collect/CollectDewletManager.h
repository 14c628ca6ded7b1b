#pragma once
// Places one Dewlet per id of the round, passes the tilt to them, checks at the start that all lie
// inside the field, ends the round once none is left to play for, and lists which were caught.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/collect/DewletDeffine.h"
#include "game/collect/ResultData.h"

namespace engine {
class GameObject;
}
class CollectDewlet;

class CollectDewletManager : public engine::Behaviour {
 public:
  /// Placement disc and inside test (half-width of the square the start check accepts).
  static constexpr float Radius = 3.0f;

  /// How one Dewlet ended up, for the catch lists.
  struct Outcome {
    int id = 0;
    DewletDeffine::DewletState state = DewletDeffine::DewletState::NOMAL;
    bool found = false;
  };
  /// The two catch lists for Dewlets in round order: caught (found and still in the sieve) and
  /// not caught (fallen, falling, or still hidden). Each Dewlet contributes its id once.
  static void SplitCatch(const std::vector<Outcome>& outcomes, std::vector<int>& obtain,
                         std::vector<int>& notObtained);

  /// Keeps the callables and places the Dewlets of the round (Cache's chara_ids). The arrays are
  /// one entry per Dewlet; empty entries are skipped.
  void Initialize(std::function<void()> endProcess, std::vector<std::function<void()>> foundDewlets,
                  std::vector<std::function<void()>> dropDewlets);
  /// Places the Dewlets of the round (Cache's chara_ids), as the form below.
  void InstantiateDewlets(std::vector<std::function<void()>> foundDewlets);
  /// Places the Dewlets of `ids` (destroying earlier ones); each found callable is combined with
  /// the all-found check.
  void InstantiateDewlets(const std::vector<int>& ids, std::vector<std::function<void()>> foundDewlets);
  /// One tilt tick for every Dewlet, in round order.
  void GyroMove(engine::Vector2 move);
  /// True when every Dewlet lies inside the field; those outside are put back at random.
  bool DewletPositionCheck();
  /// Builds the catch lists now.
  void Result();
  /// After a fall: the screen hears of every lost Dewlet; ends the round when none is left.
  void CheckAllDewletDrop();
  /// After a find: ends the round when every Dewlet is found or falling or lost.
  void CheckAllDewletFound();

  /// The caught ids (built on first read, then kept).
  ResultData::IdList ObtainDewlet();
  /// The ids not caught (built on first read, then kept).
  ResultData::IdList IsFoundDropDewlets();

  const std::vector<engine::Ref<CollectDewlet>>& collectDewlets() const { return collectDewlets_; }
  const std::vector<engine::Ref<engine::GameObject>>& dewlets() const { return dewlets_; }
  bool gameReady() const { return gameReady_; }

  // Scene data.
  std::shared_ptr<engine::Prefab> dewletTemplate;

 private:
  std::vector<engine::Ref<engine::GameObject>> dewlets_;
  std::vector<engine::Ref<CollectDewlet>> collectDewlets_;
  std::function<void()> endProcess_;
  std::vector<std::function<void()>> dropDewlets_;
  std::vector<std::function<void()>> foundDewlets_;
  bool gameReady_ = false;
  ResultData::IdList obtainDewlets_;
  ResultData::IdList isFoundDropDewlets_;
};
