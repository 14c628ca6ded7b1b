// Audio sources on the virtual clock through the null output: what the game sees frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;  // 800 samples at 48 kHz

std::shared_ptr<AudioClip> Tone(float seconds, float level = 0.5f) {
  auto n = static_cast<size_t>(seconds * AudioClip::kFrequency);
  return AudioClip::Create("tone", std::vector<float>(n, level), 1);
}

class AudioSourceTest : public testing::Test {
 protected:
  App app;
  AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();

  // Frames run until the source stops; -1 when it is still playing after `limit` frames.
  int FramesUntilStopped(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      app.Step(kFrame);
      if (!source->isPlaying()) return i;
    }
    return -1;
  }
};

TEST_F(AudioSourceTest, ClipEndsAndIsPlayingTurnsFalseOnTime) {
  struct Case {
    float pitch;
    int frames;  // a one-second clip at 60 frames per second
  };
  for (Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
    source->SetClip(Tone(1.0f));
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilStopped(), c.frames);
    EXPECT_EQ(source->timeSamples(), 0);  // back to the start once over
    source->SetClip(nullptr);
  }
}

TEST_F(AudioSourceTest, TimeReadsTheSamplesPlayedAndSeeksBothWays) {
  source->SetClip(Tone(2.0f));
  source->Play();
  app.RunFor(0.5f);
  EXPECT_EQ(source->timeSamples(), 24000);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);

  source->SetTimeSamples(84000);  // 0.25 s before the end
  EXPECT_EQ(source->timeSamples(), 84000);
  EXPECT_EQ(FramesUntilStopped(), 15);

  // Set while stopped: the next Play starts there (the game restarts output this way after a pause).
  source->SetTime(1.5f);
  EXPECT_EQ(source->timeSamples(), 72000);
  source->Play();
  app.Step(kFrame);
  EXPECT_EQ(source->timeSamples(), 72800);

  source->SetTime(99.0f);  // beyond the clip: clamped to its end, so it ends at once
  app.Step(kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndPlayOrUnPauseContinues) {
  source->SetClip(Tone(2.0f));
  source->Play();
  app.RunFor(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  app.RunFor(1.0f);
  EXPECT_EQ(source->timeSamples(), 12000);

  source->UnPause();
  app.RunFor(0.25f);
  EXPECT_EQ(source->timeSamples(), 24000);

  source->Pause();
  source->Play();  // a paused source continues rather than restarting
  app.Step(kFrame);
  EXPECT_EQ(source->timeSamples(), 24800);

  source->Play();  // a playing one starts over
  app.Step(kFrame);
  EXPECT_EQ(source->timeSamples(), 800);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
  source->UnPause();  // nothing to continue
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  source->SetClip(Tone(1.0f));
  source->SetLoop(true);
  source->Play();
  app.RunFor(2.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 24000);
  source->SetLoop(false);  // the running sound sees the change: it ends at the clip's end
  EXPECT_EQ(FramesUntilStopped(), 30);
}

TEST_F(AudioSourceTest, ApplicationPauseHoldsTheOutputNotTheSound) {
  source->SetClip(Tone(1.0f));
  source->Play();
  app.RunFor(0.25f);
  app.SetApplicationPaused(true);
  app.RunFor(2.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 12000);
  app.SetApplicationPaused(false);
  app.RunFor(0.25f);
  EXPECT_EQ(source->timeSamples(), 24000);
}

TEST_F(AudioSourceTest, OutputCarriesVolumeAndMute) {
  std::vector<float> heard;
  app.GetOrAddSystem<AudioSystem>().SetOutputTap(
      [&](const float* s, int frames) { heard.insert(heard.end(), s, s + frames * 2); });
  source->SetClip(Tone(1.0f, 0.8f));
  source->SetVolume(0.5f);
  source->Play();
  app.Step(kFrame);
  ASSERT_EQ(heard.size(), 1600u);
  EXPECT_FLOAT_EQ(heard[0], 0.4f);
  EXPECT_FLOAT_EQ(heard[1599], 0.4f);

  source->SetVolume(7.0f);  // clamped
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetMute(true);
  app.RunFor(0.1f);
  EXPECT_EQ(heard.back(), 0.0f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LeastImportantSourceStopsWhenVoicesRunOut) {
  auto clip = Tone(5.0f);
  std::vector<AudioSource*> crowd;
  for (int i = 0; i < AudioMixer::kDefaultVoices; ++i) {
    auto* s = GameObject::Create("crowd")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetPriority(i == 7 ? 250 : 128);
    s->Play();
    crowd.push_back(s);
  }
  source->SetClip(clip);
  source->SetPriority(0);
  source->Play();
  app.Step(kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(crowd[7]->isPlaying());
  EXPECT_TRUE(crowd[6]->isPlaying());

  auto* late = GameObject::Create("late")->AddComponent<AudioSource>();
  late->SetClip(clip);
  late->SetPriority(256);
  late->Play();  // less important than everything sounding: stays silent
  EXPECT_FALSE(late->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  source->SetClip(Tone(1.0f));
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  {
    LogCapture log;
    source->Play();
    EXPECT_EQ(log.Count(LogLevel::Warning, "disabled audio source"), 1);
  }
  EXPECT_FALSE(source->isPlaying());
  source->SetPlayOnAwake(true);
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());

  Object::DestroyImmediate(source->gameObject());
  EXPECT_EQ(app.GetSystem<AudioSystem>()->mixer().activeVoices(), 0);
}

}  // namespace
