// The sand's sound, measured on the mixer's output of a headless round.
#include <gtest/gtest.h>

#include <cmath>

#include "RoundFixture.h"
#include "engine/audio/AudioSystem.h"
#include "game/collect/SandSound.h"
#include "vantic/sound/BGMPlayer.h"

namespace {

using collecttest::RoundTest;

class SandSoundTest : public RoundTest {
 protected:
  // Loudness (RMS) and peak of what the mixer put out while `seconds` of play ran with the
  // sieve rocked between `tilt` and -`tilt` every half second (so the grains keep sliding).
  struct Heard {
    double rms = 0;
    float peak = 0;
  };
  Heard Listen(float tilt, float seconds) {
    double sum = 0;
    long n = 0;
    float peak = 0;
    engine::AudioSystem::Require().SetOutputTap([&](const float* stereo, int frames) {
      for (int i = 0; i < frames * 2; ++i) {
        sum += static_cast<double>(stereo[i]) * stereo[i];
        peak = std::max(peak, std::abs(stereo[i]));
      }
      n += frames * 2;
    });
    for (float t = 0; t < seconds; t += 0.5f) {
      engine::Input::Scripted().SetTilt({tilt, tilt * 0.5f});
      Run(0.25f);
      engine::Input::Scripted().SetTilt({-tilt, -tilt * 0.5f});
      Run(0.25f);
    }
    engine::AudioSystem::Require().SetOutputTap(nullptr);
    return {n ? std::sqrt(sum / static_cast<double>(n)) : 0.0, peak};
  }
  SandSound* Sound() const { return round->gameObject()->GetComponent<SandSound>(); }
};

TEST_F(SandSoundTest, TheVolumeRisesWithTheGrainSpeedAndStaysBelowTheWarning) {
  EXPECT_EQ(SandSound::VolumeForSpeed(0), 0.0f);
  EXPECT_EQ(SandSound::VolumeForSpeed(SandSound::STILL_SPEED), 0.0f);
  float last = 0;
  for (float speed = 0.2f; speed <= 3.0f; speed += 0.2f) {
    float v = SandSound::VolumeForSpeed(speed);
    EXPECT_GE(v, last);
    last = v;
  }
  EXPECT_FLOAT_EQ(SandSound::VolumeForSpeed(100), SandSound::MAX_VOLUME);
  EXPECT_LT(SandSound::MAX_VOLUME, 1.0f);
}

TEST_F(SandSoundTest, SilentWhileStillLouderWithFasterGrainsAndFadedOutOnPause) {
  OpenRound();
  ASSERT_TRUE(UntilLive());
  Vantic::Sound::BGMPlayer::SetVolume(0);  // only the sand on the output
  ASSERT_NE(Sound(), nullptr);

  engine::Input::Scripted().SetTilt({0, 0});
  Run(1.0f);
  Heard still = Listen(0, 1.0f);
  EXPECT_FALSE(Sound()->playing());
  EXPECT_LT(still.rms, 1e-4);

  // Both tilts stay below the shake limit, so the warning does not ring into the measurement.
  Heard gentle = Listen(0.12f, 2.0f);
  Heard strong = Listen(0.45f, 2.0f);
  EXPECT_GT(gentle.rms, 10 * still.rms + 1e-4);
  EXPECT_GT(strong.rms, gentle.rms * 1.3);
  EXPECT_LT(strong.peak, 1.0f);  // never clipping

  // The pause dialog fades it out; closing it lets it follow the grains again.
  engine::Input::Scripted().SetTilt({0.45f, 0.2f});
  Press(ui->pauseButton.Get());
  Run(1.0f);
  EXPECT_FALSE(Sound()->playing());
  EXPECT_EQ(Sound()->volume(), 0.0f);
}

}  // namespace
