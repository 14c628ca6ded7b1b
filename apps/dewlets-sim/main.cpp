// dewlets-sim: plays sifting rounds through the real scene "Collect" on the virtual clock with a
// scripted player and prints, per rarity, what became of the Dewlets. Used to tune the field.
//
//   dewlets-sim --rounds 500 --seed 1 --policy gentle --rarity 3
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/app/OfflineRound.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/CollectLogo.h"
#include "game/collect/CollectScene.h"
#include "game/collect/CollectTimeManager.h"
#include "game/collect/CollectUiManager.h"
#include "game/collect/RoundSimulator.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "server/GameServer.h"

namespace {

using nlohmann::json;

// What the draws of a round need. The weight lists count from 0 while rarities and Dewlet counts
// start at 1, so rarityWeights[0] belongs to rarity 1 and countWeights[0] to one Dewlet.
struct Master {
  std::map<int, std::vector<int>> byRarity;  // species ids by rarity
  std::vector<int> rarityWeights;            // rarity 1..5
  std::vector<int> countWeights;             // 1..3 Dewlets per round
};

json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  // A missing file is reported with its path; malformed JSON throws from parse(). Both derive from
  // std::exception, which main() catches around LoadMaster().
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return json::parse(in);
}

// Caches the master tables of the server's content as a login reply would, and returns the draw
// tables of rounds.
Master LoadMaster(const std::filesystem::path& dir) {
  json charas = ReadJson(dir / "m_chara.json");
  json targets = ReadJson(dir / "m_target_value.json");
  json stages = ReadJson(dir / "stages.json");
  // Wraps the tables in the envelope of a login reply, with code 200 and an empty user_data, so
  // that they enter the cache through the same call as a real reply.
  json reply = {{"action", {{"m_chara", charas}, {"m_target_value", targets}, {"auth_token", "simulator"}}},
                {"common", {{"code", 200}, {"user_data", json::object()}}}};
  if (!Cache::SetSaverData(reply.dump())) throw std::runtime_error("the master content did not read as a reply");
  Master m;
  // A species without "rare" lands under key 0, which the draws never ask for, since they use
  // rarities from 1 up.
  for (const json& c : charas) m.byRarity[c.value("rare", 0)].push_back(c.value("chara_id", 0));
  // An absent key yields a null value here, and the conversion to a vector then throws, so
  // incomplete stages.json content stops the program at start.
  m.rarityWeights = stages["rarity_weights"]["normal"].get<std::vector<int>>();
  m.countWeights = stages["count_weights"].get<std::vector<int>>();
  return m;
}

// Counts for one row of the table. Each Dewlet adds to dewlets and to exactly one of found, lost
// and hidden, so the three percentages add up to 100 before rounding. findSeconds is a sum over
// the found ones, divided only when printed.
struct Tally {
  int dewlets = 0, found = 0, lost = 0, hidden = 0;
  double findSeconds = 0;
};

// Percentage of part in whole, 0 for an empty whole: 3 of 8 gives 37.5.
double Share(int part, int whole) { return whole ? 100.0 * part / whole : 0.0; }

// The mean find time is shown as "-" when nothing was found, which also avoids a division by zero.
// The formatted string is a temporary that lives until printf returns, so its c_str() stays valid
// for the call.
void PrintRow(const char* label, const Tally& t) {
  std::printf("%-7s %8d %8.1f %8.1f %8.1f %12s\n", label, t.dewlets, Share(t.found, t.dewlets), Share(t.lost, t.dewlets),
              Share(t.hidden, t.dewlets),
              t.found ? fmt::format("{:.1f}", t.findSeconds / t.found).c_str() : "-");
}

// One round with pictures: screenshots of the countdown and of play.
int Screenshots(RoundSimulator::Policy policy, const std::vector<int>& ids, const std::string& countdownPng,
                const std::string& playPng) {
  engine::RenderSystem* render = engine::RenderSystem::Install({});
  if (!render) return 1;
  render->SetRenderingEnabled(false);
  // The flag and the reply with the drawn ids are stored before the scene is loaded, so that they
  // are in place when the round starts.
  PrefsData::SaveIntData("isInGame", 1);
  json reply = {{"action", {{"chara_ids", ids}}}, {"common", {{"code", 200}, {"user_data", json::object()}}}};
  Cache::SetUserData(reply.dump());
  engine::SceneManager::LoadScene(CollectScene::SCENE_NAME);
  engine::App& app = engine::App::Require();
  // The player's seed is fixed at 99 here, whatever --seed says.
  RoundSimulator player(policy, 99);
  player.NewSwirl();
  // An empty path counts as a picture already taken, so the loop ends as soon as the requested
  // ones are saved.
  bool shotCountdown = countdownPng.empty(), shotPlay = playPng.empty();
  int rc = 0;
  // At most 3600 steps of 1/60 s, which is 60 seconds of virtual time.
  for (int frame = 0; frame < 60 * 60 && !(shotCountdown && shotPlay); ++frame) {
    app.Step(1.0f / 60);
    // Looked up again on each frame, because the round and its UI may not exist in the first steps
    // after LoadScene().
    auto* round = engine::SceneManager::FindObjectOfType<CollectContoller>();
    if (!round || !round->collectUiManager) continue;
    CollectLogo* logo = round->collectUiManager->collectLogo.Get();
    CollectTimeManager* clock = round->collectUiManager->collectTimeManager.Get();
    if (!shotCountdown && logo && logo->countDownText && logo->countDownText->gameObject()->activeInHierarchy() &&
        logo->countDownText->text() == "2") {
      // Marked before saving, so a failed save is not tried again on the next frame; it only turns
      // the exit status into 1.
      shotCountdown = true;
      rc |= render->SaveScreenshot(countdownPng) ? 0 : 1;
    }
    if (clock && clock->isPlay) {
      engine::Input::Scripted().SetTilt(player.Tilt(clock->timeCount(), {}));
      // The first frame at or past 12 seconds of play is taken, since the clock need not hit 12
      // exactly.
      if (!shotPlay && clock->timeCount() >= 12.0f) {
        shotPlay = true;
        rc |= render->SaveScreenshot(playPng) ? 0 : 1;
      }
    }
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"dewlets-sim: sifting rounds with a scripted player, through the real round."};
  int rounds = 200;
  uint32_t seed = 1;
  std::string policyName = "gentle";
  int rarity = 0;
  int perRound = 0;
  std::string dataDir;
  std::string countdownPng, playPng;
  bool verbose = false;
  cli.add_option("--rounds", rounds, "Rounds to play")->check(CLI::Range(1, 100000))->capture_default_str();
  cli.add_option("--seed", seed, "Seed of the rounds (placement, drag, the player's directions)")->capture_default_str();
  cli.add_option("--policy", policyName, "The player: still, gentle, vigorous or shake")
      ->check(CLI::IsMember({"still", "gentle", "vigorous", "shake"}))
      ->capture_default_str();
  cli.add_option("--rarity", rarity, "Every Dewlet of this rarity (1-5); 0 draws them as the server does")
      ->check(CLI::Range(0, 5))
      ->capture_default_str();
  cli.add_option("--dewlets", perRound, "Dewlets per round (1-3); 0 draws the count as the server does")
      ->check(CLI::Range(0, 3))
      ->capture_default_str();
  cli.add_option("--data", dataDir, "Folder of the server's master content (default: the packaged one)");
  cli.add_option("--screenshot-countdown", countdownPng, "Also play one drawn round and save the countdown to this PNG");
  cli.add_option("--screenshot-play", playPng, "Also play one drawn round and save a moment of play to this PNG");
  cli.add_flag("--verbose", verbose, "Keep the game's log lines");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }
  // Dereferenced without a test: the IsMember check has already limited the name. A policy added
  // to that list must also be known to ParsePolicy().
  const auto policy = *RoundSimulator::ParsePolicy(policyName);
  if (!verbose) spdlog::set_level(spdlog::level::err);

  // The process id in the folder name keeps simulators that run side by side from sharing saved
  // values. The folder is set before LoadMaster(), the first call into the game's cache.
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / ("dewlets-sim-" + std::to_string(::getpid()));
  engine::Prefs::SetFolder(prefs);
  Master master;
  try {
    master = LoadMaster(dataDir.empty() ? server::DefaultDataDir() : dataDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dewlets-sim: %s\n", e.what());
    return 1;
  }
  const bool pictures = !countdownPng.empty() || !playPng.empty();
  if (!engine::Platform::Init(engine::PlatformOptions{true})) {
    std::fprintf(stderr, "dewlets-sim: the platform could not start\n");
    return 1;
  }
  int rc = 0;
  {
    // This block ends the App's life before Platform::Shutdown() is called below.
    engine::AppOptions options;
    options.seed = seed;
    engine::App app(options);
    engine::Input::Install();
    // The game's scenes and the round's persistent managers, as the game has them (the cues play
    // on the null output).
    Dewlets::PrepareOfflineRound();

    // Rounds are drawn from a generator of their own, so the draws do not shift when the player
    // uses more or fewer random numbers. The unsigned product may wrap, which is harmless for a
    // seed; seed 1 gives 7920.
    std::mt19937 draw(seed * 7919u + 1);
    // Returns an index from 0 with a chance proportional to its weight: {70, 25, 5} gives 0 in 70
    // of 100 draws on average. Callers add 1 to get a rarity or a count.
    auto pick = [&](const std::vector<int>& weights) {
      return static_cast<int>(std::discrete_distribution<int>(weights.begin(), weights.end())(draw));
    };
    // Draws with replacement, so one round may hold the same species twice. A rarity without
    // species is skipped, which makes the round smaller than n.
    auto roundIds = [&] {
      const int n = perRound > 0 ? perRound : 1 + pick(master.countWeights);
      std::vector<int> ids;
      for (int i = 0; i < n; ++i) {
        const int r = rarity > 0 ? rarity : 1 + pick(master.rarityWeights);
        const auto& pool = master.byRarity[r];
        if (pool.empty()) continue;
        ids.push_back(pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(draw)]);
      }
      return ids;
    };

    if (pictures) {
      rc = Screenshots(policy, {1, 28, 52}, countdownPng, playPng);
    } else {
      RoundSimulator player(policy, seed);
      // Slots 1 to 5 are the rarities. Slot 0 takes values below 1; it has no row of its own but
      // still counts in "all".
      std::array<Tally, 6> byRarity{};
      Tally all;
      int incomplete = 0;
      for (int r = 0; r < rounds; ++r) {
        RoundSimulator::RoundOutcome o = player.Play(roundIds());
        // The Dewlets of a round that did not complete still enter the tallies below; only the
        // note at the end tells of it.
        if (!o.completed) ++incomplete;
        for (const auto& d : o.dewlets) {
          // Every Dewlet is counted twice, once in the row of its rarity and once in the total. A
          // rarity above 5 falls into row 5.
          for (Tally* t : {&byRarity[static_cast<size_t>(std::clamp(d.rare, 0, 5))], &all}) {
            ++t->dewlets;
            if (d.fate == RoundSimulator::Fate::Found) {
              ++t->found;
              t->findSeconds += d.foundAt;
            } else if (d.fate == RoundSimulator::Fate::Lost) {
              ++t->lost;
            } else {
              ++t->hidden;
            }
          }
        }
      }
      std::printf("policy %s, %d rounds, seed %u%s\n", RoundSimulator::PolicyName(policy), rounds, seed,
                  rarity ? fmt::format(", rarity {}", rarity).c_str() : "");
      std::printf("%-7s %8s %8s %8s %8s %12s\n", "rarity", "dewlets", "found%", "lost%", "hidden%", "mean find s");
      for (int i = 1; i <= 5; ++i)
        if (byRarity[static_cast<size_t>(i)].dewlets) PrintRow(std::to_string(i).c_str(), byRarity[static_cast<size_t>(i)]);
      PrintRow("all", all);
      if (incomplete) std::printf("%d rounds did not end in time\n", incomplete);
    }
  }
  engine::Platform::Shutdown();
  // The overload with an error code does not throw, so a folder that cannot be removed leaves the
  // exit status as it is.
  std::error_code ec;
  std::filesystem::remove_all(prefs, ec);
  return rc;
}
