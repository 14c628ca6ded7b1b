// The catalogue and the players: names to sounds, resource folders, channel limits, and the
// music switch with its short fade-out.
#include "tests/support/WavFile.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundPlayerUtility.h"
#include "vantic/sound/SoundSetting.h"
#include "vantic/sound/VoicePlayer.h"

namespace {

namespace fs = std::filesystem;
using namespace Vantic::Sound;
using engine::AudioClip;
using engine::GameObject;
using Group = SoundSetting::SoundGroupData;

constexpr float kFrame = 1.0f / 60.0f;

// A mono clip at a constant level. The length is seconds times the sample rate, so 5 s at 48000
// gives 240000 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds = 5.0f) {
  auto n = static_cast<size_t>(seconds * AudioClip::kFrequency);
  return AudioClip::Create(name, std::vector<float>(n, 0.25f), 1);
}

void WriteWav(const fs::path& path, float seconds) { testsupport::WriteWav(path, seconds, 4000); }

// Sets only the loop flag and leaves the loop region at its equal default bounds, which means the
// whole clip.
SoundData Reference(std::shared_ptr<AudioClip> clip, bool loop = false) {
  SoundData d;
  d.type = SoundData::DataType::Reference;
  d.clip = std::move(clip);
  d.isLoop = loop;
  return d;
}

// Carries a file name and no clip, so the sound has to be loaded from the folder of its group when
// it is played.
SoundData Resource(const std::string& fileName, bool loop = false) {
  SoundData d;
  d.type = SoundData::DataType::Resource;
  d.fileName = fileName;
  d.isLoop = loop;
  return d;
}

std::shared_ptr<SoundSetting> Catalogue(std::vector<Group> groups) {
  auto s = std::make_shared<SoundSetting>();
  s->groups = std::move(groups);
  return s;
}

// Gives each test an empty resources folder and no catalogue. The manager is not started here,
// because several tests depend on whether the catalogue or the manager comes first.
class SoundCatalogueTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart. Ids are reused, so leftovers
    // under the same name are removed first.
    root = fs::temp_directory_path() / ("dewlets_sound_" + std::to_string(::getpid()));
    fs::remove_all(root);
    engine::Resources::SetRoot(root);
  }
  void TearDown() override {
    // The catalogue in use is shared by the whole process. Without this the next test would find
    // it instead of looking for its own file.
    SoundSetting::SetInstance(nullptr);
    engine::Resources::SetRoot({});
    fs::remove_all(root);
  }
  void StartManager() {
    auto* go = GameObject::Create("SoundManager");
    GameObject::DontDestroyOnLoad(go);
    manager = go->AddComponent<SoundManager>();
    // One frame lets the manager start, which is when it applies the limits of a catalogue already
    // in use.
    app.Step(kFrame);
  }
  // The sound a by-name play handed to its callback (null when nothing played).
  SoundObject* PlayByName(const std::string& type, const std::string& name) {
    SoundObject* got = nullptr;
    bool called = false;
    // The callback writes to locals of this function, so it has to run before `Play` returns; the
    // check on `called` below holds it to that.
    SoundPlayerUtility::Play(type, name, 1, 1, [&](SoundObject* s) {
      got = s;
      called = true;
    });
    EXPECT_TRUE(called) << name;
    return got;
  }

  engine::App app;
  fs::path root;
  SoundManager* manager = nullptr;
};

TEST_F(SoundCatalogueTest, FirstGroupOfATypeAndFirstSoundOfANameWin) {
  auto first = Tone("se_a");
  auto setting = Catalogue({
      Group{"SE", "Sounds/SE", 40, 0, {Reference(first), Reference(Tone("se_a")), Resource("se_b"), Resource("")}},
      Group{"SE", "Other", 255, 0, {Resource("se_c")}},
      Group{"VOICE", "Sounds/VOICE", 255, 0, {}},
  });
  engine::LogCapture log;
  setting->OnAfterDeserialize();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "重複したサウンドグループ名が存在します。name=SE"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "重複したサウンド名が存在します。type=SE name=se_a"), 1);
  // One line is for the second SE group and one for the second "se_a". The entry with an empty
  // name and the group without sounds are passed over silently.
  EXPECT_EQ(log.lines().size(), 2u);

  // Taking the catalogue into use indexes it again and repeats the warnings, so the earlier ones
  // must not be counted.
  log.Clear();
  SoundSetting::SetInstance(setting);  // taken into use: indexed again, limits applied
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "重複したサウンドグループ名"), 1);
  EXPECT_EQ(SoundSetting::GroupNames(), (std::vector<std::string>{"SE", "VOICE"}));
  ASSERT_NE(SoundSetting::GetGroupData("SE"), nullptr);
  EXPECT_EQ(SoundSetting::GetGroupData("SE")->resourceDirectory, "Sounds/SE");
  EXPECT_EQ(SoundSetting::GetGroupData("JINGLE"), nullptr);
  ASSERT_NE(SoundSetting::GetSoundData("SE", "se_a"), nullptr);
  // Compared by pointer, since both clips are called "se_a" and the name could not tell which one
  // won.
  EXPECT_EQ(SoundSetting::GetSoundData("SE", "se_a")->clip, first);
  EXPECT_NE(SoundSetting::GetSoundData("SE", "se_b"), nullptr);
  EXPECT_EQ(SoundSetting::GetSoundData("SE", "se_c"), nullptr);  // only in the skipped group
  EXPECT_EQ(SoundSetting::GetSoundData("SE", ""), nullptr);
  EXPECT_EQ(SoundSetting::GetSoundData("VOICE", "anything"), nullptr);
}

TEST_F(SoundCatalogueTest, AuthoredFileIsReadByFieldNameAndResolvesReferencedClips) {
  WriteWav(root / "Clips" / "jingle_x.wav", 0.5f);
  // The stream below does not create folders, so this one must exist before the file is opened.
  fs::create_directories(root / "_Vantic");
  // The stream is a temporary that closes at the end of the statement, so the whole text is on
  // disk before the catalogue is read.
  std::ofstream(root / "_Vantic" / "SoundSetting.json") << R"({"groups": [
      {"type": "JINGLE", "priority": 3, "soundLimit": 1,
       "sounds": [{"type": 0, "clip": "Clips/jingle_x", "isLoop": true,
                   "loopData": {"type": 1, "start": 100, "end": 2000}}]},
      {"type": "SE", "resourceDirectory": "Sounds/SE/",
       "sounds": [{"type": 1, "fileName": "se_y", "isLoop": true, "loopData": {"start": 5, "end": 1}},
                  {"type": 2, "filePath": "Sheets", "fileName": "sheet", "cueName": "cue"}]}]})";
  engine::LogCapture log;
  ASSERT_NE(SoundSetting::Instance(), nullptr);
  // The entry has no file name of its own; it is found under the name of its clip, the last part
  // of "Clips/jingle_x".
  const SoundData* jingle = SoundSetting::GetSoundData("JINGLE", "jingle_x");
  ASSERT_NE(jingle, nullptr);
  ASSERT_NE(jingle->clip, nullptr);
  // Enums are stored as numbers: loop type 1 in the file reads as `Sampling`, so the region 100 to
  // 2000 is in samples.
  EXPECT_EQ(jingle->loopData.type, SoundData::Loop::Type::Sampling);
  EXPECT_EQ(jingle->loopData.end, 2000.0f);
  EXPECT_EQ(SoundSetting::GetGroupData("JINGLE")->priority, 3);
  EXPECT_EQ(SoundSetting::GetGroupData("SE")->priority, 255);  // defaults for missing keys
  // A region that runs backwards is outside input that cannot be played: the whole clip loops.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "loop region 5..1 of sound se_y"), 1);
  EXPECT_EQ(SoundSetting::GetSoundData("SE", "se_y")->loopData.end, 0.0f);

  // The limits of a catalogue loaded before the manager are applied when the manager starts.
  StartManager();
  // JINGLE has its limit of 1 from the file. SE names none and gets 0, which means no limit.
  EXPECT_EQ(manager->GetPlayer("JINGLE")->SoundLimit(), 1);
  EXPECT_EQ(manager->GetPlayer("SE")->SoundLimit(), 0);
}

TEST_F(SoundCatalogueTest, MissingCatalogueFileIsWarnedAndNamesLoadAsBareFiles) {
  WriteWav(root / "bare.wav", 0.2f);
  engine::LogCapture log;
  EXPECT_EQ(SoundSetting::Instance(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "_Vantic/SoundSetting"), 1);
  StartManager();
  // Without a catalogue there is no group folder, so the name alone is the path below the
  // resources root.
  SoundObject* s = PlayByName("SE", "bare");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ClipName(), "bare");
}

TEST_F(SoundCatalogueTest, NamesAreLoadedFromTheGroupFolder) {
  WriteWav(root / "Sounds" / "SE" / "se_file.wav", 0.2f);
  WriteWav(root / "Sounds" / "VOICE" / "vo_file.wav", 0.2f);
  WriteWav(root / "Sounds" / "BGM" / "bgm_file.wav", 0.2f);
  // There is no BGM group, so this copy at the root is the one to load. Both copies give a clip of
  // the same name, so it is the path check below that tells them apart.
  WriteWav(root / "bgm_file.wav", 0.2f);
  SoundSetting::SetInstance(Catalogue({
      Group{"SE", "Sounds/SE", 255, 0, {Resource("se_file")}},  // listed
      Group{"VOICE", "Sounds/VOICE/", 255, 0, {}},              // not listed, folder with a slash
  }));
  StartManager();
  struct Case {
    const char* type;
    const char* name;
    const char* path;
  };
  for (Case c : {Case{"SE", "se_file", "Sounds/SE/se_file"}, Case{"VOICE", "vo_file", "Sounds/VOICE/vo_file"},
                 Case{"BGM", "bgm_file", "bgm_file"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SoundPlayerUtility::ResourcePath(c.type, c.name), c.path);
    SoundObject* s = PlayByName(c.type, c.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ClipName(), c.name);
    // A playing sound hangs below the object of its channel, which shows that the type picked the
    // right player.
    EXPECT_EQ(s->transform()->parent(), manager->GetPlayer(c.type)->transform());
  }
  engine::LogCapture log;
  // The SE group exists, so the name is tried in its folder. The callback still runs, with null,
  // and the failed load leaves a warning.
  EXPECT_EQ(PlayByName("SE", "nowhere"), nullptr);  // neither listed nor loadable
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SoundCatalogueTest, EntryKindsDecideWhatPlays) {
  SoundData sheet;
  sheet.type = SoundData::DataType::ACB;
  sheet.filePath = "Sheets";
  sheet.fileName = "se_sheet";
  sheet.cueName = "cue";
  SoundData lost = Reference(Tone("se_lost"));
  SoundSetting::SetInstance(Catalogue({Group{"SE", "Sounds/SE", 7, 0, {Reference(Tone("se_ref"), true), sheet, lost}}}));
  // The entry is indexed under the name of its clip, so the clip can only be taken away after the
  // catalogue is in use. The lookup then succeeds but finds nothing to play.
  const_cast<SoundData*>(SoundSetting::GetSoundData("SE", "se_lost"))->clip.reset();  // its clip went away
  StartManager();

  SoundObject* ref = PlayByName("SE", "se_ref");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->Priority(), 7);  // the group's priority
  ASSERT_TRUE(ref->LoopData().has_value());
  EXPECT_EQ(PlayByName("SE", "se_sheet"), nullptr);  // cue sheets play nothing
  EXPECT_EQ(PlayByName("SE", "se_lost"), nullptr);
  EXPECT_EQ(SoundPlayerUtility::Play("SE", "Sheets", "", "cue", 1, 1, std::nullopt), nullptr);

  // This clip is in no catalogue entry, yet it takes priority 7 from the SE group. The loop
  // setting belongs to entries, so it has none.
  SoundObject* direct = SEPlayer::Play(Tone("direct"), 0.5f, 2.0f);
  ASSERT_NE(direct, nullptr);
  EXPECT_FLOAT_EQ(direct->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(direct->Pitch(), 2.0f);
  EXPECT_EQ(direct->Priority(), 7);
  EXPECT_FALSE(direct->LoopData().has_value());
  SoundObject* voice = VoicePlayer::Play(Tone("voice"));
  EXPECT_EQ(voice->Priority(), 255);  // no VOICE group
  EXPECT_EQ(voice->transform()->parent(), manager->GetPlayer("VOICE")->transform());
}

TEST_F(SoundCatalogueTest, VolumesAndLimitsReachTheChannelsOnlyWithAManager) {
  SEPlayer::SetVolume(0.3f);  // no manager yet: nothing is remembered
  // The fourth value is the limit: 1 here, raised to 4 below to show that a later catalogue
  // replaces it.
  SoundSetting::SetInstance(Catalogue({Group{"SE", "", 255, 1, {}}}));
  StartManager();
  EXPECT_FLOAT_EQ(manager->GetPlayer("SE")->Volume(), 1.0f);
  EXPECT_EQ(manager->GetPlayer("SE")->SoundLimit(), 1);
  // A catalogue taken into use after the manager started applies its limits at once.
  SoundSetting::SetInstance(Catalogue({Group{"SE", "", 255, 4, {}}, Group{"BGM", "", 255, 2, {}}}));
  EXPECT_EQ(manager->GetPlayer("SE")->SoundLimit(), 4);
  EXPECT_EQ(manager->GetPlayer("BGM")->SoundLimit(), 2);
  // Three different volumes, so a value that reached the wrong channel would show.
  SEPlayer::SetVolume(0.3f);
  BGMPlayer::SetVolume(0.6f);
  VoicePlayer::SetVolume(0.9f);
  EXPECT_FLOAT_EQ(manager->GetPlayer("SE")->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(manager->GetPlayer("BGM")->Volume(), 0.6f);
  EXPECT_FLOAT_EQ(manager->GetPlayer("VOICE")->Volume(), 0.9f);
}

// Starts with three looping pieces of 20 s, long enough that a piece ends only because it was
// stopped. The channel limit of 2 leaves room for the old music to fade while the new one plays;
// with 1 the old one would be cut off at once.
class BGMPlayerTest : public SoundCatalogueTest {
 protected:
  void SetUp() override {
    SoundCatalogueTest::SetUp();
    SoundSetting::SetInstance(Catalogue({Group{"BGM", "Sounds/BGM", 0, 2,
                                               {Reference(Tone("bgm_home", 20), true), Reference(Tone("bgm_title", 20), true),
                                                Reference(Tone("bgm_serch", 20), true)}}}));
    StartManager();
  }
  // The callback runs inside `Play`, so the result is ready on return and stays null when nothing
  // played.
  SoundObject* Music(const std::string& name) {
    SoundObject* got = nullptr;
    BGMPlayer::Play(name, 1.0f, 1.0f, [&](SoundObject* s) { got = s; });
    return got;
  }
  engine::AudioSource* SourceOf(SoundObject* s) { return s->gameObject()->GetComponent<engine::AudioSource>(); }
};

TEST_F(BGMPlayerTest, SameMusicKeepsPlayingWhileOtherMusicFadesOut) {
  SoundObject* title = Music("bgm_title");
  app.RunFor(1.0f);
  SoundObject* home = Music("bgm_home");
  ASSERT_NE(home, title);
  EXPECT_TRUE(home->IsPlaying());
  EXPECT_FLOAT_EQ(home->Volume(), 1.0f);  // the new music starts at once at full volume
  // Half of the 0.5 s fade, so the old music is at about 0.5.
  app.RunFor(0.25f);
  EXPECT_TRUE(title->IsPlaying());  // overlapping while it fades
  EXPECT_LT(title->Volume(), 0.6f);
  // Read before the repeated request. No frame runs in between, so a restart would show as a
  // position below this one.
  int position = SourceOf(home)->timeSamples();

  EXPECT_EQ(Music("bgm_home"), home);  // asked again: kept, not restarted
  EXPECT_GE(SourceOf(home)->timeSamples(), position);
  ASSERT_TRUE(home->LoopData().has_value());
  // The repeated request gave the title a new fade of 0.5 s. By the first fade it would be gone
  // now, at 0.25 + 0.3 = 0.55 s; by the new one it has 0.2 s left, which the next 0.25 s use up.
  app.RunFor(0.3f);
  EXPECT_TRUE(title->IsValid());  // each switch fades the other music anew from where it is ...
  app.RunFor(0.25f);
  EXPECT_FALSE(title->IsValid());  // ... over 0.5 s, then it stops
  EXPECT_TRUE(home->IsPlaying());
  ASSERT_EQ(manager->GetPlayer("BGM")->PlayList().size(), 1u);

  BGMPlayer::StopCurrentBGM();  // "" fades out all music
  // Just over the fade of 0.5 s, so the music has both faded and stopped.
  app.RunFor(0.55f);
  EXPECT_FALSE(home->IsValid());
}

TEST_F(BGMPlayerTest, SwitchingBackWithinTheFadeKeepsTheFirstMusicPlaying) {
  SoundObject* a = Music("bgm_home");
  app.RunFor(1.0f);
  SoundObject* b = Music("bgm_serch");
  // 0.2 s of the 0.5 s fade bring the first music down to about 0.6, with 0.3 s left before it
  // would be stopped.
  app.RunFor(0.2f);
  EXPECT_LT(a->Volume(), 1.0f);
  EXPECT_EQ(Music("bgm_home"), a);  // still listed while fading: found and kept
  EXPECT_FLOAT_EQ(a->Volume(), 1.0f);
  // Longer than either fade. Had the first fade only been hidden by the restored volume, it would
  // have stopped this music by now; the other one has faded out in the same time.
  app.RunFor(1.0f);
  EXPECT_TRUE(a->IsPlaying());  // its fade-out was called off, so the music asked for plays on
  EXPECT_FLOAT_EQ(a->Volume(), 1.0f);
  EXPECT_FALSE(b->IsValid());
  EXPECT_EQ(manager->GetPlayer("BGM")->PlayList().size(), 1u);
}

TEST_F(BGMPlayerTest, LoopSettingCanBeForced) {
  SoundObject* once = nullptr;
  BGMPlayer::Play("bgm_title", false, 1.0f, 1.0f, [&](SoundObject* s) { once = s; });
  ASSERT_NE(once, nullptr);
  EXPECT_FALSE(once->LoopData().has_value());  // the catalogue says loop; the caller said once
  // Asks for the music already playing, so no new sound is made: the loop setting lands on the
  // object held in `once`.
  BGMPlayer::Play("bgm_title", true);
  ASSERT_TRUE(once->LoopData().has_value());
  EXPECT_EQ(once->LoopData()->end, 0.0f);  // the whole clip

  auto clip = Tone("bgm_clip");
  SoundObject* byClip = BGMPlayer::Play(clip, true, 0.5f);
  ASSERT_NE(byClip, nullptr);
  EXPECT_TRUE(byClip->LoopData().has_value());
  // The same clip is recognised as the music already playing. The object is kept and takes over
  // the new volume and the region from 1 to 2 s.
  EXPECT_EQ(BGMPlayer::Play(clip, 0.7f, 1.0f, SoundData::Loop{SoundData::Loop::Type::Seconds, 1, 2}), byClip);
  EXPECT_FLOAT_EQ(byClip->Volume(), 0.7f);
  EXPECT_EQ(byClip->LoopData()->end, 2.0f);
  // Typed as a clip pointer to pick the clip overload, since a bare null could also be taken for a
  // name.
  EXPECT_EQ(BGMPlayer::Play(std::shared_ptr<AudioClip>{}, true), nullptr);
}

}  // namespace
