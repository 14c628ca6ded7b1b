#pragma once
// The loose grains of the round: ordinary grains (five plus a few per Dewlet by its rarity) and
// five grains in the stage's style, placed at random in the sieve and pushed by the tilt.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class SandModel;

class SandManager : public engine::Behaviour {
 public:
  /// Spawn disc, and half-width of the square the start check accepts.
  static constexpr float RADIUS = 3.0f;
  static constexpr int CreateStageSand = 5;
  static constexpr int DefaultNomalSandNum = 5;
  /// Durability range of the loose grains (they never wear, so they stay big).
  static constexpr float MIN_DURABILITY = 50.0f;
  static constexpr float MAX_DURABILITY = 100.0f;

  /// Keeps `endAction` and creates the grains of the round (Cache's chara_ids).
  void Init(std::function<void()> endAction);
  /// Creates the loose grains for the Dewlets of the round, destroying earlier ones.
  void SandInstantiate();
  /// The same for an explicit id list.
  void SandInstantiate(const std::vector<int>& ids);
  /// True when every grain lies inside the field; a grain outside is switched off and parked at
  /// the centre for the rest of the round.
  bool SandPositionCheck();
  /// One tilt push to every grain.
  void UpdateSands(engine::Vector2 move);

  /// The grains: ordinary ones first, then the stage grains.
  const std::vector<engine::Ref<SandModel>>& sands() const { return sands_; }
  /// Ordinary grains of the round.
  int createNomalSand() const { return createNomalSand_; }

  // Scene data.
  std::shared_ptr<engine::Prefab> sandTemplate;

 private:
  void CreateSand(int type);

  std::vector<engine::Ref<SandModel>> sands_;
  std::function<void()> endProcess_;
  int createNomalSand_ = DefaultNomalSandNum;
};
