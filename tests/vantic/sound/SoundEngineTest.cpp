// The channel engine on the virtual clock and the null audio device: fades on real time, channel
// limits and volumes, loop regions and the recycling of sound objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundModel.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundSetting.h"

namespace {

using namespace Vantic::Sound;
using engine::AudioClip;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, float level = 0.5f) {
  auto n = static_cast<size_t>(seconds * AudioClip::kFrequency);
  return AudioClip::Create(name, std::vector<float>(n, level), 1);
}

engine::AudioSource* SourceOf(SoundObject* s) { return s->gameObject()->GetComponent<engine::AudioSource>(); }

class SoundEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // An empty catalogue: the engine must not pick up the packaged limits here.
    SoundSetting::SetInstance(std::make_shared<SoundSetting>());
    auto* go = GameObject::Create("SoundManager");
    GameObject::DontDestroyOnLoad(go);
    manager = go->AddComponent<SoundManager>();
    app.Step(kFrame);
  }
  void TearDown() override { SoundSetting::SetInstance(nullptr); }

  SoundObject* PlayTone(const std::string& type = "SE", float seconds = 5.0f, const std::string& name = "tone") {
    return SoundManager::Play(type, Tone(name, seconds));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step(kFrame);
  }

  engine::App app;
  SoundManager* manager = nullptr;
};

struct EventLog {
  std::vector<std::string> events;
  void Watch(SoundObject* s) {
    s->OnFadeFinished().Add([this](SoundObject*) { events.push_back("fade-finished"); });
    s->OnStopped().Add([this](SoundObject*) { events.push_back("stopped"); });
  }
};

TEST_F(SoundEngineTest, FadeWithNothingToDoFinishesInsideTheCall) {
  struct Case {
    float duration, target;
    bool stops;
  };
  for (Case c : {Case{0.0f, 0.4f, false}, Case{0.0f, 0.0f, true}, Case{-1.0f, 0.0f, true}}) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << " target " << c.target);
    SoundObject* s = PlayTone();
    EventLog log;
    log.Watch(s);
    s->Fade(c.duration, c.target);
    std::vector<std::string> expected{"fade-finished"};
    if (c.stops) expected.push_back("stopped");
    EXPECT_EQ(log.events, expected);
    if (!c.stops) {
      EXPECT_FLOAT_EQ(s->Volume(), c.target);
      EXPECT_TRUE(s->IsPlaying());
      s->Stop();  // no fade is left running to report on the stop
      EXPECT_EQ(log.events, (std::vector<std::string>{"fade-finished", "stopped"}));
    }
  }
}

TEST_F(SoundEngineTest, FadeRunsOnRealTimeAndHoldsWhilePaused) {
  SoundObject* s = PlayTone("BGM", 10.0f);
  engine::Time::SetTimeScale(0.0f);  // game time stopped: fades still run
  s->FadeOut(1.0f);
  Frames(29);  // with the step inside the call: 30 frames of 1/60 s = 0.5 s
  EXPECT_NEAR(s->Volume(), 0.5f, 1e-4f);

  s->Pause();
  Frames(120);
  EXPECT_NEAR(s->Volume(), 0.5f, 1e-4f);
  EXPECT_TRUE(s->IsValid());

  s->Resume();
  Frames(15);
  EXPECT_NEAR(s->Volume(), 0.25f, 1e-4f);
  EventLog log;
  log.Watch(s);
  // About 15 more steps reach the end; the step after them finishes the fade and stops.
  EXPECT_TRUE(app.RunUntil([&] { return !s->IsValid(); }, 0.3f));
  EXPECT_EQ(log.events, (std::vector<std::string>{"fade-finished", "stopped"}));
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundEngineTest, StopDuringAFadeEndsTheFadeFirst) {
  SoundObject* s = PlayTone();
  s->Fade(2.0f, 0.2f);
  Frames(10);
  EventLog log;
  log.Watch(s);
  s->Stop();
  EXPECT_EQ(log.events, (std::vector<std::string>{"fade-finished", "stopped"}));
  Frames(200);  // the cut-off fade never reports again
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(SoundEngineTest, NewFadeReplacesTheRunningOneSilently) {
  SoundObject* s = PlayTone();
  EventLog log;
  log.Watch(s);
  s->FadeOut(1.0f);
  Frames(10);
  float midway = s->Volume();
  s->Fade(0.5f, 0.8f);  // starts from where the first fade got to
  EXPECT_TRUE(log.events.empty());
  Frames(60);
  EXPECT_EQ(log.events, (std::vector<std::string>{"fade-finished"}));
  EXPECT_LT(midway, 1.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
  EXPECT_TRUE(s->IsPlaying());  // the replaced fade to 0 never stopped it
}

TEST_F(SoundEngineTest, ChannelLimitStopsTheOldestSounds) {
  SoundPlayer* se = manager->GetPlayer("SE");
  se->SetSoundLimit(1);
  SoundObject* a = PlayTone();
  engine::Ref<SoundObject> first = a;
  int aStops = 0;
  a->OnStopped().Add([&](SoundObject*) { ++aStops; });
  SoundObject* b = PlayTone();
  EXPECT_EQ(aStops, 1);
  EXPECT_TRUE(b->IsPlaying());
  ASSERT_EQ(se->PlayList().size(), 1u);
  EXPECT_EQ(se->PlayList()[0].Get(), b);
  EXPECT_FALSE(first->gameObject()->activeSelf());  // parked in the pool

  // Lowering the limit under the count stops the oldest ones; a negative limit means none.
  se->SetSoundLimit(-3);
  EXPECT_EQ(se->SoundLimit(), 0);
  SoundObject* c = PlayTone();
  SoundObject* d = PlayTone();
  se->SetSoundLimit(2);
  ASSERT_EQ(se->PlayList().size(), 2u);
  EXPECT_EQ(se->PlayList()[0].Get(), c);
  EXPECT_EQ(se->PlayList()[1].Get(), d);
  EXPECT_FALSE(b->IsValid());
  // Other channels are not limited by this one.
  PlayTone("BGM");
  PlayTone("BGM");
  PlayTone("BGM");
  EXPECT_EQ(manager->GetPlayer("BGM")->PlayList().size(), 3u);
}

TEST_F(SoundEngineTest, LoopRegionJumpsBackKeepingTheOvershoot) {
  constexpr float kDt = 0.07f;  // 3360 samples a frame: 143 frames pass 10 s by 480 samples
  struct Case {
    SoundData::Loop loop;
    int expectedSamples;  // position right after the first jump
    int frames;
  };
  const Case cases[] = {
      {{SoundData::Loop::Type::Seconds, 2.5f, 10.0f}, 120000 + 480, 143},
      {{SoundData::Loop::Type::Sampling, 120000.0f, 480000.9f}, 120000 + 480, 143},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.loop.type));
    SoundObject* s = SoundManager::Play("BGM", Tone("long", 12.0f), 255, c.loop);
    auto* src = SourceOf(s);
    EXPECT_TRUE(src->loop());  // loop data switches the source's own loop flag on
    for (int i = 0; i < c.frames - 1; ++i) app.Step(kDt);
    EXPECT_EQ(src->timeSamples(), (c.frames - 1) * 3360);
    app.Step(kDt);
    EXPECT_NEAR(src->timeSamples(), c.expectedSamples, 2);
    for (int i = 0; i < 200; ++i) app.Step(kDt);  // keeps cycling inside the region
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_GE(src->timeSamples(), 120000);
    EXPECT_LT(src->timeSamples(), 480000 + 3360);
    s->Stop();
  }

  // Equal bounds (the default region) loop the whole clip through the source.
  SoundObject* whole = SoundManager::Play("BGM", Tone("short", 1.0f), 255, SoundData::Loop{});
  app.RunFor(2.5f);
  EXPECT_TRUE(whole->IsPlaying());
  EXPECT_EQ(SourceOf(whole)->timeSamples(), 24000);
  whole->SetLoopData(std::nullopt);  // no loop data: plays out once
  EXPECT_FALSE(SourceOf(whole)->loop());
  app.RunFor(0.6f);
  EXPECT_FALSE(whole->IsValid());
}

TEST_F(SoundEngineTest, OutputIsOwnVolumeTimesChannelVolume) {
  std::vector<float> heard;
  engine::AudioSystem::Require().SetOutputTap([&](const float* st, int frames) { heard.assign(st, st + frames * 2); });
  SoundPlayer* se = manager->GetPlayer("SE");
  se->SetVolume(0.5f);
  SoundObject* s = SoundManager::Play("SE", Tone("loud", 5.0f, 0.8f));
  s->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(SourceOf(s)->volume(), 0.5f);
  app.Step(kFrame);
  app.Step(kFrame);
  ASSERT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back(), 0.4f);

  s->SetVolume(0.5f);
  se->SetVolume(0.2f);  // reaches the sound already playing ...
  EXPECT_FLOAT_EQ(SourceOf(s)->volume(), 0.1f);
  SoundObject* later = SoundManager::Play("SE", Tone("later", 5.0f));
  EXPECT_FLOAT_EQ(SourceOf(later)->volume(), 0.2f);  // ... and every later one
  s->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
}

TEST_F(SoundEngineTest, StoppedSoundReturnsToThePoolOnceAndIsReused) {
  SoundObject* s = PlayTone("SE", 0.25f);
  const int id = s->GetInstanceID();
  s->SetPitch(2.0f);
  s->SetVolume(0.3f);
  EXPECT_EQ(s->gameObject()->transform()->parent(), manager->GetPlayer("SE")->transform());
  s->Stop();
  s->Stop();  // a second stop neither pools it twice nor touches the list
  EXPECT_EQ(manager->pooledCount(), 1u);
  EXPECT_EQ(s->transform()->parent(), manager->poolRoot());
  EXPECT_FALSE(s->gameObject()->activeSelf());

  SoundObject* again = SoundManager::Play("VOICE", Tone("voice", 0.25f));
  EXPECT_EQ(again->GetInstanceID(), id);  // the same object, with a fresh model
  EXPECT_EQ(again->gameObject()->name(), "voice");
  EXPECT_FLOAT_EQ(again->Pitch(), 1.0f);  // nothing of the last use carries over
  EXPECT_FLOAT_EQ(again->Volume(), 1.0f);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_EQ(again->transform()->parent(), manager->GetPlayer("VOICE")->transform());
  EXPECT_EQ(manager->pooledCount(), 0u);
  EXPECT_TRUE(manager->GetPlayer("SE")->PlayList().empty());

  // Played to its end: stopped by the per-frame check and parked again.
  app.RunFor(0.4f);
  EXPECT_FALSE(again->IsValid());
  EXPECT_EQ(manager->pooledCount(), 1u);
  EXPECT_TRUE(manager->GetPlayer("VOICE")->PlayList().empty());
}

TEST_F(SoundEngineTest, PlayWithoutClipOrFromACueSheetGivesNothing) {
  size_t objects = manager->transform()->childCount();
  EXPECT_EQ(SoundManager::Play("SE", nullptr), nullptr);
  EXPECT_EQ(SoundManager::Play("SE", "Sheets", "sheet", "cue"), nullptr);
  EXPECT_EQ(static_cast<size_t>(manager->transform()->childCount()), objects);
  EXPECT_EQ(manager->pooledCount(), 0u);
}

TEST_F(SoundEngineTest, ChannelPausesResumesAndStopsAllItsSounds) {
  SoundPlayer* se = manager->GetPlayer("SE");
  SoundObject* a = PlayTone();
  SoundObject* b = PlayTone();
  SoundObject* music = PlayTone("BGM");
  app.RunFor(0.5f);
  se->PauseAll();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(a->IsValid());
  app.RunFor(1.0f);
  EXPECT_EQ(SourceOf(b)->timeSamples(), 24000);
  EXPECT_TRUE(music->IsPlaying());
  se->ResumeAll();
  app.Step(kFrame);
  EXPECT_EQ(SourceOf(b)->timeSamples(), 24800);
  b->Resume();  // resuming a playing sound changes nothing
  EXPECT_TRUE(b->IsPlaying());
  se->StopAll();
  EXPECT_TRUE(se->PlayList().empty());
  EXPECT_FALSE(a->IsValid());
  EXPECT_FALSE(b->IsValid());
  EXPECT_EQ(manager->pooledCount(), 2u);
}

TEST_F(SoundEngineTest, ApplicationPauseKeepsTheSoundAndItsPosition) {
  SoundObject* s = PlayTone("SE", 1.0f);
  app.RunFor(0.5f);
  app.SetApplicationPaused(true);
  app.RunFor(2.0f);  // the output is held: nothing ends, nothing is recycled
  EXPECT_TRUE(s->IsPlaying());
  app.SetApplicationPaused(false);
  EXPECT_EQ(SourceOf(s)->timeSamples(), 24000);
  EXPECT_TRUE(SourceOf(s)->isPlaying());
  app.RunFor(0.6f);
  EXPECT_FALSE(s->IsValid());
}

TEST_F(SoundEngineTest, DestroyedSoundLeavesTheChannelAndThePool) {
  SoundObject* s = PlayTone();
  engine::Object::DestroyImmediate(s->gameObject());
  EXPECT_TRUE(manager->GetPlayer("SE")->PlayList().empty());
  SoundObject* parked = PlayTone();
  parked->Stop();
  engine::Object::DestroyImmediate(parked->gameObject());
  SoundObject* fresh = PlayTone();  // the dead pool entry is skipped
  EXPECT_TRUE(fresh->IsPlaying());
}

TEST(SoundManagerAbsentTest, PlayingWithoutAManagerIsLoggedAndGivesNothing) {
  engine::App app;
  engine::LogCapture log;
  EXPECT_EQ(SoundManager::Play("SE", Tone("orphan", 1.0f)), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no SoundManager"), 1);
  EXPECT_EQ(SoundManager::realDeltaTime(), 0.0f);
}

}  // namespace
