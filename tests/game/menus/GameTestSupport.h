#pragma once
// What the game's tests share: a scratch preference folder, the game's cues in the sound
// catalogue (as long tones, so a played cue stays listed on its channel) and a count of the
// effect cues played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PrefsData.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundSetting.h"

namespace game_test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline engine::AppOptions LongFrames() {
  engine::AppOptions o;
  o.maxDeltaTime = 1.0f;  // lets a test run one frame longer than a whole fade
  return o;
}

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(engine::AppOptions options = LongFrames()) : app(options) {}

  void SetUp() override {
    static int serial = 0;
    folder = std::filesystem::temp_directory_path() /
             ("dewlets_game_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(folder);
    engine::Prefs::SetFolder(folder);
    PrefsData::ForgetLoadedState();
    auto setting = std::make_shared<Vantic::Sound::SoundSetting>();
    Vantic::Sound::SoundSetting::SoundGroupData se;
    se.type = "SE";
    for (const char* cue : {SoundData::SE_BUTTON, SoundData::SE_CANCEL}) {
      Vantic::Sound::SoundData d;
      d.type = Vantic::Sound::SoundData::DataType::Reference;
      d.clip = engine::AudioClip::Create(cue, std::vector<float>(engine::AudioClip::kFrequency * 20, 0.1f), 1);
      se.sounds.push_back(d);
    }
    setting->groups.push_back(se);
    Vantic::Sound::SoundSetting::SetInstance(setting);
  }
  void TearDown() override {
    Vantic::Sound::SoundSetting::SetInstance(nullptr);
    engine::Prefs::Close();
    engine::Prefs::SetFolder({});
    std::filesystem::remove_all(folder);
  }

  /// A sound manager of its own, for tests without the system scene.
  void StartSound() {
    auto* go = engine::GameObject::Create("SoundManager");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<Vantic::Sound::SoundManager>();
  }
  /// How many times the effect `cue` was played (and is still playing).
  int Played(const char* cue) const {
    auto* m = Vantic::Sound::SoundManager::Instance();
    if (!m) return 0;
    int n = 0;
    for (auto& s : m->GetPlayer("SE")->PlayList())
      if (s && s->ClipName() == cue) ++n;
    return n;
  }

  engine::App app;
  std::filesystem::path folder;
};

}  // namespace game_test
