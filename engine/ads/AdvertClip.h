#pragma once
// The short looping clip the desktop house advert plays: a sieve tilting this way and that, candy
// grains sliding across it, and a Dewlet popping up out of the sand every second and a half. It
// runs on real time, like a video, and uses the packaged pictures when they are there (plain
// shapes otherwise).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
class RectTransform;

class AdvertClip final : public Behaviour {
 public:
  /// Grains on the sieve.
  static constexpr int kGrains = 18;
  /// Seconds between two Dewlets.
  static constexpr float kDewletPeriod = 1.5f;

  /// Fills `area` with the clip's pictures and starts it.
  static AdvertClip* Create(RectTransform* area);

  void Update() override;
  /// Real seconds the clip has played.
  double playing() const;
  /// The Dewlet shown now (1-based picture number).
  int dewletNumber() const { return dewlet_; }

 private:
  void Pose(double t);

  double startedAt_ = 0;
  int dewlet_ = 1;
  Ref<RectTransform> sieve_;
  Ref<Image> dewletImage_;
  std::vector<Ref<RectTransform>> grains_;
};

}  // namespace engine
