// The generators as programs: the same seed gives the same bytes, a new seed new pictures and
// noises, and the master content decides the species' colours and the emotion pictures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include "tests/tools/GeneratedResources.h"

namespace {

using dewlets_test::FreshDir;
using dewlets_test::ReadBytes;
using dewlets_test::ResourcesDir;
using dewlets_test::RunQuietly;

// Each entry needs a matching --only option in Artgen, written there without ".png"; kSoundSample
// pairs with Soundgen in the same way. An entry without its option would not be asked for, and the
// comparisons would read a file that may not exist.
const std::vector<std::string> kPictureSample = {"Dewlet/Sprites/005.png", "Dewlet/Sprites/053.png",
                                                 "Collects/Sands/candy_big_2.png", "Collects/Sands/stage3_sand_small.png",
                                                 "Collects/Backgrounds/stage2.png", "Title/logo.png"};
const std::vector<std::string> kSoundSample = {"Sounds/SE/se_furui.wav", "Sounds/BGM/bgm_home.wav"};

// Only builds the command line; the tests append further options such as --threads or --master
// before running it.
std::string Artgen(const std::filesystem::path& out, int seed) {
  return std::string(ARTGEN_EXE) + " --out " + out.string() + " --seed " + std::to_string(seed) +
         " --only Dewlet/Sprites/005 --only Dewlet/Sprites/053 --only Collects/Sands/candy_big_2"
         " --only Collects/Sands/stage3_sand_small --only Collects/Backgrounds/stage2 --only Title/logo";
}
std::string Soundgen(const std::filesystem::path& out, int seed) {
  return std::string(SOUNDGEN_EXE) + " --out " + out.string() + " --seed " + std::to_string(seed) +
         " --only se_furui --only bgm_home";
}

// One run uses a single thread and the other three, so equal bytes also show that the pictures do
// not depend on how the work is split.
TEST(GeneratorRun, TheSameSeedGivesByteIdenticalFiles) {
  const auto a = FreshDir("same_a"), b = FreshDir("same_b");
  ASSERT_EQ(RunQuietly(Artgen(a, 7) + " --threads 1"), 0);
  ASSERT_EQ(RunQuietly(Artgen(b, 7) + " --threads 3"), 0);
  ASSERT_EQ(RunQuietly(Soundgen(a, 7)), 0);
  ASSERT_EQ(RunQuietly(Soundgen(b, 7)), 0);
  std::vector<std::string> all = kPictureSample;
  all.insert(all.end(), kSoundSample.begin(), kSoundSample.end());
  for (const auto& f : all) {
    const std::string bytes = ReadBytes(a / f);
    // Needed because ReadBytes gives an empty string for a missing file, and two missing files
    // would compare as equal.
    EXPECT_FALSE(bytes.empty()) << f;
    EXPECT_EQ(bytes, ReadBytes(b / f)) << f;
  }
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

// The comparison assumes that the build ran both generators with this seed and the art generator
// with this master folder, so a change to those build options has to be repeated here.
TEST(GeneratorRun, RerunningTheBuildsSeedReproducesTheBuildsFiles) {
  const auto dir = FreshDir("build_seed");
  ASSERT_EQ(RunQuietly(Artgen(dir, DEWLETS_ASSET_SEED) + " --master " + DEWLETS_MASTER_DIR), 0);
  ASSERT_EQ(RunQuietly(Soundgen(dir, DEWLETS_ASSET_SEED)), 0);
  std::vector<std::string> all = kPictureSample;
  all.insert(all.end(), kSoundSample.begin(), kSoundSample.end());
  for (const auto& f : all) EXPECT_EQ(ReadBytes(dir / f), ReadBytes(ResourcesDir() / f)) << f;
  std::filesystem::remove_all(dir);
}

// Three of the eight sample files are compared; the test says nothing about whether the others
// change with the seed.
TEST(GeneratorRun, AnotherSeedGivesOtherDetails) {
  const auto a = FreshDir("seed_a"), b = FreshDir("seed_b");
  ASSERT_EQ(RunQuietly(Artgen(a, 1)), 0);
  ASSERT_EQ(RunQuietly(Artgen(b, 2)), 0);
  ASSERT_EQ(RunQuietly(Soundgen(a, 1)), 0);
  ASSERT_EQ(RunQuietly(Soundgen(b, 2)), 0);
  for (const char* f : {"Dewlet/Sprites/005.png", "Collects/Backgrounds/stage2.png", "Sounds/SE/se_furui.wav"})
    EXPECT_NE(ReadBytes(a / f), ReadBytes(b / f)) << f;
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

// Calls std::system itself because RunQuietly discards the standard output, which is the list
// wanted here. The status check is an EXPECT since ASSERT cannot be used in a function that
// returns a value; after a failed run the caller still gets whatever lines were written.
std::vector<std::string> Listed(const std::string& command) {
  const auto dir = FreshDir("list");
  const auto file = dir / "list.txt";
  EXPECT_EQ(std::system((command + " --list > " + file.string()).c_str()), 0);
  auto lines = dewlets_test::ReadLines(file);
  std::filesystem::remove_all(dir);
  return lines;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The table names bubbles 30 to 33 only. Finding 033 shows that it was read, 000 that the zero
// bubble does not depend on it, and the absence of 020 that the built-in numbers are replaced, not
// merged.
TEST(GeneratorRun, EmotionPicturesFollowTheMasterContent) {
  const auto master = FreshDir("master");
  // The unnamed stream is closed at the end of the statement, so the table is fully written before
  // the generator starts.
  std::ofstream(master / "m_emotion.json")
      << R"([{"chara_type":0,"emotion_id1":30,"emotion_id2":31,"emotion_id3":32,"emotion_id4":33}])";
  std::ofstream(master / "m_chara.json") << R"([{"chara_id":1,"chara_type":5,"rare":5,"stage_id_album":4}])";
  const auto lines = Listed(std::string(ARTGEN_EXE) + " --master " + master.string());
  EXPECT_TRUE(Contains(lines, "Dewlet/SpeechBubble/000.png"));
  EXPECT_TRUE(Contains(lines, "Dewlet/SpeechBubble/033.png"));
  EXPECT_FALSE(Contains(lines, "Dewlet/SpeechBubble/020.png"));
  EXPECT_TRUE(Contains(lines, "Library/Labels/stage4.png"));  // album stage 4 gets its section label
  EXPECT_TRUE(Contains(lines, "Dewlet/Sprites/053.png"));     // species the table leaves out still get pictures
  std::filesystem::remove_all(master);
}

// The file exists but does not parse. The expected bubbles, 0 to 20, are the same ones
// FilesTheGameNames falls back to when MasterEmotionIds finds none.
TEST(GeneratorRun, UnreadableMasterContentFallsBackToTheBuiltInTable) {
  const auto master = FreshDir("bad_master");
  std::ofstream(master / "m_emotion.json") << "{ not json";
  const auto lines = Listed(std::string(ARTGEN_EXE) + " --master " + master.string());
  for (int i = 0; i <= 20; ++i) EXPECT_TRUE(Contains(lines, "Dewlet/SpeechBubble/" + dewlets_test::Pad3(i) + ".png")) << i;
  std::filesystem::remove_all(master);
}

// std::system returns a wait status, not the exit code itself, so WEXITSTATUS has to extract it:
// on Linux an exit code of 2 arrives as 512. The sound generator is started with no options at
// all, which must count as bad use too.
TEST(GeneratorRun, BadOptionsExitWithStatusTwo) {
  EXPECT_EQ(WEXITSTATUS(std::system((std::string(ARTGEN_EXE) + " --no-such-option 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((std::string(SOUNDGEN_EXE) + " 2>/dev/null").c_str())), 2);
}

}  // namespace
