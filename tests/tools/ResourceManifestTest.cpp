// The build's resources folder holds every file the game names, each listed in the manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/tools/GeneratedResources.h"

namespace {

using dewlets_test::FilesTheGameNames;
using dewlets_test::ReadLines;
using dewlets_test::ResourcesDir;

// Checks both directions: each name the game uses is in the manifest, and each manifest entry is a
// file on disk. Extra entries are accepted as long as their files exist.
TEST(ResourceManifest, ListsEveryFileTheGameNamesAndEachExists) {
  const auto manifest = ReadLines(ResourcesDir() / "manifest.txt");
  // Stops here because ReadLines also returns an empty list for a missing manifest, which would
  // report every name as missing and leave the last loop nothing to check.
  ASSERT_FALSE(manifest.empty()) << "no manifest in " << ResourcesDir();
  const std::set<std::string> listed(manifest.begin(), manifest.end());
  std::vector<std::string> missing;
  for (const auto& f : FilesTheGameNames())
    if (!listed.count(f)) missing.push_back(f);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing.front());
  for (const auto& f : manifest) EXPECT_TRUE(std::filesystem::is_regular_file(ResourcesDir() / f)) << f;
}

TEST(ResourceManifest, IsSortedWithoutRepeatsAndJoinsBothGenerators) {
  const auto manifest = ReadLines(ResourcesDir() / "manifest.txt");
  EXPECT_TRUE(std::is_sorted(manifest.begin(), manifest.end()));
  // Sorting alone lets equal neighbours through. In a sorted list repeats are always adjacent, so
  // this finds them all.
  EXPECT_EQ(std::adjacent_find(manifest.begin(), manifest.end()), manifest.end());
  const auto art = ReadLines(ResourcesDir() / "manifest_art.txt");
  const auto sound = ReadLines(ResourcesDir() / "manifest_sound.txt");
  // Compares counts only, not the names themselves.
  EXPECT_EQ(manifest.size(), art.size() + sound.size());
  // Pictures, and the name table of each sprite atlas beside its picture.
  const std::set<std::string> artSet(art.begin(), art.end());
  // A table needs a picture of the same stem: Library/Atlas/library.txt requires
  // Library/Atlas/library.png. Names must have at least four characters, or the unsigned
  // subtraction wraps and substr throws.
  for (const auto& f : art) {
    const std::string ext = f.substr(f.size() - 4);
    if (ext == ".txt")
      EXPECT_TRUE(artSet.count(f.substr(0, f.size() - 4) + ".png")) << f;
    else
      EXPECT_EQ(ext, ".png") << f;
  }
  for (const auto& f : sound) EXPECT_EQ(f.substr(f.size() - 4), ".wav") << f;
}

// The screens' own pictures (chosen by the scenes) are there too: one sieve background per
// stage, the four rarity frames, six decorations and their rewards.
TEST(ResourceManifest, HoldsTheScenePictures) {
  // Looks only at the listing; that listed files exist is checked by the first test.
  const auto manifest = ReadLines(ResourcesDir() / "manifest.txt");
  const std::set<std::string> listed(manifest.begin(), manifest.end());
  std::vector<std::string> wanted = {"Collects/Sieve/sieve.png", "Collects/UI/lost.png", "Collects/UI/clock.png",
                                     "Collects/Logos/start.png", "Collects/Logos/end.png",
                                     "Collects/UI/horizontal_alert.png", "Collects/UI/shake_alert.png",
                                     "Collects/Effects/sand_vanish.png", "Home/Background/aquarium.png",
                                     "Search/UI/cloud.png", "Search/UI/lock.png", "Library/UI/silhouette.png",
                                     "Title/logo.png", "Splash/logo.png", "AppIcon/icon.png"};
  for (int s = 1; s <= 3; ++s) wanted.push_back("Collects/Backgrounds/stage" + std::to_string(s) + ".png");
  // These words are parts of file names and must match the manifest letter for letter, as in
  // frame_nomal.png.
  for (const char* f : {"nomal", "blond", "gold", "rainbow"}) wanted.push_back(std::string("Collects/Frames/frame_") + f + ".png");
  for (int l = 1; l <= 6; ++l) {
    wanted.push_back("Home/Decorations/decoration" + std::to_string(l) + ".png");
    wanted.push_back("Home/Rewards/reward" + std::to_string(l) + ".png");
  }
  for (const auto& w : wanted) EXPECT_TRUE(listed.count(w)) << w;
}

}  // namespace
