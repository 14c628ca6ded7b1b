// The stored volumes reach the music and effect channels before the scene's first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/sound/VolumeSetting.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundSetting.h"

namespace {

using Vantic::Sound::SoundManager;

// Checks that a VolumeSetting component passes the stored volumes to the BGM and SE players on the
// first stepped frame, and what it makes of damaged values. SetUp installs an empty SoundSetting
// before the manager is created, so no packaged catalogue is needed. The volume loader and the
// SoundSetting instance are shared, so TearDown clears both.
class VolumeSettingTest : public testing::Test {
 protected:
  void SetUp() override {
    Vantic::Sound::SoundSetting::SetInstance(std::make_shared<Vantic::Sound::SoundSetting>());
    auto* go = engine::GameObject::Create("SoundManager");
    engine::GameObject::DontDestroyOnLoad(go);
    manager = go->AddComponent<SoundManager>();
  }
  void TearDown() override {
    // The loader holds references to a test's local variables and must not outlive them.
    VolumeSetting::SetVolumeLoader(nullptr);
    Vantic::Sound::SoundSetting::SetInstance(nullptr);
  }
  float ChannelVolume(const char* type) { return manager->GetPlayer(type)->Volume(); }

  engine::App app;
  SoundManager* manager = nullptr;
};

TEST_F(VolumeSettingTest, StoredVolumesAreAppliedBeforeTheFirstFrame) {
  struct Case {
    float bgm, se;
    float expectBgm, expectSe;
    int warnings;
  };
  // Finite values are clamped to 0..1: 7 becomes 1 and -2 becomes 0. NaN and infinity become 1
  // with a warning, hence one warning in each of the last two rows.
  const Case cases[] = {
      {0.3f, 0.6f, 0.3f, 0.6f, 0},
      {0.0f, 1.0f, 0.0f, 1.0f, 0},
      {NAN, 7.0f, 1.0f, 1.0f, 1},  // damaged stored values: full volume, never silence
      {-2.0f, INFINITY, 0.0f, 1.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bgm << " / " << c.se);
    int loads = 0;
    VolumeSetting::SetVolumeLoader([&] {
      ++loads;
      return VolumeSetting::StoredVolumes{c.bgm, c.se};
    });
    engine::LogCapture log;
    auto* holder = engine::GameObject::Create("Volume");
    holder->AddComponent<VolumeSetting>();
    // Adding the component reads nothing yet; the single read belongs to the first frame.
    EXPECT_EQ(loads, 0);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_FLOAT_EQ(ChannelVolume("BGM"), c.expectBgm);
    EXPECT_FLOAT_EQ(ChannelVolume("SE"), c.expectSe);
    EXPECT_FLOAT_EQ(ChannelVolume("VOICE"), 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "volume is not a number"), c.warnings);
    // Removed at once, so the next case starts with its own component only.
    engine::Object::DestroyImmediate(holder);
  }
}

TEST_F(VolumeSettingTest, WithoutStoredVolumesBothChannelsPlayAtFullVolume) {
  // Lowered first, so that full volume afterwards must come from the component and not from an
  // untouched default.
  manager->GetPlayer("BGM")->SetVolume(0.2f);
  manager->GetPlayer("SE")->SetVolume(0.2f);
  engine::GameObject::Create("Volume")->AddComponent<VolumeSetting>();
  app.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(ChannelVolume("BGM"), VolumeSetting::MaxVolume);
  EXPECT_FLOAT_EQ(ChannelVolume("SE"), VolumeSetting::MaxVolume);
}

}  // namespace
