#pragma once
// Shared set-up of the sifting-round tests: an app on the virtual clock, a scratch preference
// folder, and the cached server data of a round (species with rarities, thresholds, the player's
// counts and the round's Dewlet ids) written as the server's own reply format.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/App.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "tests/support/TempFolder.h"

namespace collecttest {

struct Species {
  int id;
  int rare;
};
struct Owned {
  int id;
  int count;
};

/// A reply in the server's format with the given tables; `ids` are the round's Dewlets.
inline std::string Reply(const std::vector<Species>& species, const std::vector<int>& ids,
                         const std::vector<Owned>& owned = {},
                         std::vector<std::pair<int, std::pair<int, int>>> targets = {}) {
  using nlohmann::json;
  json charas = json::array();
  for (const Species& s : species) charas.push_back({{"chara_id", s.id}, {"rare", s.rare}, {"name", "n"}});
  if (targets.empty())
    for (int r = 1; r <= 5; ++r) targets.push_back({r, {3, 10}});
  json tv = json::array();
  for (auto& [rare, t] : targets) tv.push_back({{"rare", rare}, {"target_value1", t.first}, {"target_value2", t.second}});
  json uc = json::array();
  for (const Owned& o : owned) uc.push_back({{"chara_id", o.id}, {"chara_count", o.count}});
  json reply = {{"action", {{"m_chara", charas}, {"m_target_value", tv}, {"auth_token", "token"}, {"chara_ids", ids}}},
                {"common", {{"code", 200}, {"message", ""}, {"user_data", {{"u_chara", uc}}}}}};
  return reply.dump();
}

/// Species 1..5 with rarity equal to their id, plus 6 and 7 of rarity 1 and 5.
inline std::vector<Species> DefaultSpecies() {
  return {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}, {7, 5}};
}

class CollectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::SetFolder(prefsFolder.path());
    PrefsData::ForgetLoadedState();
    Cache::Clear();
    engine::PhysicsLayers::ResetToDefaults();
  }
  void TearDown() override {
    Cache::Clear();
    PrefsData::ForgetLoadedState();
    engine::Prefs::Close();
    engine::Prefs::SetFolder({});
    engine::PhysicsLayers::ResetToDefaults();
  }
  /// Caches a round of `ids` over the default species.
  void CacheRound(const std::vector<int>& ids, const std::vector<Owned>& owned = {}) {
    ASSERT_TRUE(Cache::SetSaverData(Reply(DefaultSpecies(), ids, owned)));
  }

  testsupport::TempFolder prefsFolder{"dewlets-collect"};
  engine::App app;
};

}  // namespace collecttest
