#pragma once
// Plays whole rounds of the scene "Collect" with a scripted player, for balancing and
// benchmarks: the phone is held flat until the countdown has finished, then tilted by a policy;
// the round runs on the virtual clock until play ends (by time, or when no Dewlet is left) and
// reports what became of each Dewlet. The in-round tutorial counts as seen. Needs a running app
// with the scene registered and the master data cached; nothing is drawn and no server is called
// (the report after the end logo is never reached).
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

class CollectDewlet;

class RoundSimulator {
 public:
  enum class Policy {
    Still,     // the phone lies flat
    Gentle,    // a swirl: 0.5 g whose direction turns round once every 2 s
    Vigorous,  // 0.65 g turning round once a second (still under the shake limit)
    Shake,     // as Gentle, plus a 0.1 s jolt of 0.75 g every second from the centre towards a hidden Dewlet
  };
  static constexpr float GentleTilt = 0.5f;
  static constexpr float VigorousTilt = 0.65f;
  static constexpr float JoltTilt = 0.75f;
  static constexpr float JoltSeconds = 0.1f;

  /// The policy named `name` ("still", "gentle", "vigorous", "shake").
  static std::optional<Policy> ParsePolicy(std::string_view name);
  static const char* PolicyName(Policy p);

  enum class Fate { Found, Lost, Hidden };
  struct DewletOutcome {
    int id = 0;
    int rare = 0;
    Fate fate = Fate::Hidden;
    float foundAt = -1;  // seconds of play when found
  };
  struct RoundOutcome {
    std::vector<DewletOutcome> dewlets;
    float playSeconds = 0;  // seconds of play until play ended
    int frames = 0;
    bool completed = false;  // play ended within the time allowed
  };

  RoundSimulator(Policy policy, uint32_t seed);

  /// Plays one round with the Dewlets `ids` (loads the scene afresh).
  RoundOutcome Play(const std::vector<int>& ids);

  /// The scripted tilt (sideways g) `seconds` into play, given where the hidden Dewlets are.
  engine::Vector2 Tilt(float seconds, const std::vector<engine::Vector2>& hidden) const;
  /// A new start direction and sense of turning (each round draws one).
  void NewSwirl();

 private:
  /// Keeps the pictures of the scene loaded between rounds, so each round does not decode them anew.
  void KeepPictures();

  Policy policy_;
  std::mt19937 rng_;
  std::vector<std::shared_ptr<const void>> pictures_;
  float phase_ = 0;  // direction at the start of play, radians
  float sense_ = 1;  // +1 counter-clockwise, -1 clockwise
};
