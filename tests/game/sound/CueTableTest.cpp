// The game's cue table against the packaged sound catalogue: every cue the screens name must
// reach a clip on its channel.
#include "tests/support/WavFile.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundPlayerUtility.h"
#include "vantic/sound/SoundSetting.h"

namespace {

namespace fs = std::filesystem;
using namespace Vantic::Sound;

// Checks the cue table in three ways: the packaged catalogue lists each cue with the right loop
// setting, each cue plays through its channel's player, and each has a generated file that loads.
// The resource root and the SoundSetting instance are shared by the whole process, so a test sets
// the root before it first asks for the instance, and the fixture resets both afterwards. The
// playing test uses short files in a temporary folder and so does not need the generated sounds.
void WriteWav(const fs::path& path, float seconds) { testsupport::WriteWav(path, seconds, 3000); }

// The packaged resources of this build (the catalogue is copied there by the build).
fs::path PackagedRoot() {
  // An empty path brings back the default root. Calling this therefore undoes a root set earlier.
  engine::Resources::SetRoot({});
  return engine::Resources::root();
}

class CueTableTest : public testing::Test {
 protected:
  void TearDown() override {
    // Without this the next test would go on with a catalogue read under another root.
    SoundSetting::SetInstance(nullptr);
    engine::Resources::SetRoot({});
  }
  void StartManager() {
    auto* go = engine::GameObject::Create("SoundManager");
    engine::GameObject::DontDestroyOnLoad(go);
    manager = go->AddComponent<SoundManager>();
    app.Step(1.0f / 60.0f);
  }
  // Built before any test code runs, so the engine exists when the first object is created.
  engine::App app;
  SoundManager* manager = nullptr;
};

TEST_F(CueTableTest, PackagedCatalogueListsEveryCueOnItsChannel) {
  ASSERT_FALSE(PackagedRoot().empty());
  ASSERT_NE(SoundSetting::Instance(), nullptr) << "no _Vantic/SoundSetting in " << PackagedRoot();
  EXPECT_EQ(SoundSetting::GroupNames(), (std::vector<std::string>{"BGM", "SE", "VOICE"}));
  EXPECT_EQ(SoundSetting::GetGroupData("BGM")->soundLimit, 2);  // the old music fading, the new one
  EXPECT_GT(SoundSetting::GetGroupData("SE")->soundLimit, 0);
  // Music outranks effects when the mixer runs out of voices.
  EXPECT_LT(SoundSetting::GetGroupData("BGM")->priority, SoundSetting::GetGroupData("SE")->priority);
  // The leading colons matter: the using directive also brings in Vantic::Sound::SoundData, and
  // the plain name would be ambiguous.
  for (const auto& cue : ::SoundData::Cues) {
    SCOPED_TRACE(std::string(cue.name));
    const Vantic::Sound::SoundData* d = SoundSetting::GetSoundData(std::string(cue.channel), std::string(cue.name));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, Vantic::Sound::SoundData::DataType::Resource);
    EXPECT_EQ(d->isLoop, cue.channel == "BGM");  // music repeats, effects play once
  }
}

TEST_F(CueTableTest, EveryCuePlaysFromTheCatalogueFolders) {
  // The packaged catalogue over a resource folder holding one short file per cue, placed where
  // the catalogue says its channel's files live.
  fs::path root = fs::temp_directory_path() / ("dewlets_cues_" + std::to_string(::getpid()));
  // The process id in the name keeps parallel runs apart; a folder left by an earlier process with
  // the same id is cleared first.
  fs::remove_all(root);
  fs::create_directories(root / "_Vantic");
  fs::copy_file(PackagedRoot() / "_Vantic" / "SoundSetting.json", root / "_Vantic" / "SoundSetting.json");
  // Must come after the copy, since PackagedRoot() resets the root, and before Instance(), which
  // reads the catalogue from it.
  engine::Resources::SetRoot(root);
  ASSERT_NE(SoundSetting::Instance(), nullptr);
  // The paths come from the loaded catalogue, so a channel's folder can change there without a
  // change here.
  for (const auto& cue : ::SoundData::Cues)
    WriteWav(root / (SoundPlayerUtility::ResourcePath(std::string(cue.channel), std::string(cue.name)) + ".wav"), 0.3f);
  StartManager();
  EXPECT_EQ(manager->GetPlayer("SE")->SoundLimit(), SoundSetting::GetGroupData("SE")->soundLimit);

  for (const auto& cue : ::SoundData::Cues) {
    SCOPED_TRACE(std::string(cue.name));
    SoundObject* played = nullptr;
    auto keep = [&](SoundObject* s) { played = s; };
    if (cue.channel == "BGM") BGMPlayer::Play(std::string(cue.name), 1.0f, 1.0f, keep);
    else SEPlayer::Play(std::string(cue.name), 1.0f, 1.0f, keep);
    // No frame is stepped after Play, so the callback must have run before Play returned.
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->ClipName(), cue.name);
    EXPECT_TRUE(played->IsPlaying());
    // The parent shows which channel took the sound; the clip's name alone would not.
    EXPECT_EQ(played->transform()->parent(), manager->GetPlayer(std::string(cue.channel))->transform());
  }
  engine::Resources::SetRoot({});
  fs::remove_all(root);
}

TEST_F(CueTableTest, GeneratedSoundsHoldEveryCue) {
  fs::path root = PackagedRoot();
  // A build without the generated sounds skips the test. Once the folder exists, each cue must
  // have its file.
  if (!fs::exists(root / "Sounds")) GTEST_SKIP() << "the generated sounds are not in " << root << " (tools/soundgen)";
  ASSERT_NE(SoundSetting::Instance(), nullptr);
  for (const auto& cue : ::SoundData::Cues) {
    SCOPED_TRACE(std::string(cue.name));
    std::string path = SoundPlayerUtility::ResourcePath(std::string(cue.channel), std::string(cue.name));
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    // An empty clip would load without an error and play nothing.
    EXPECT_GT(clip->length(), 0.0f);
  }
}

}  // namespace
