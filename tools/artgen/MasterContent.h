#pragma once
// What the pictures need to know about the species: type (colour), rarity (how ornate), album
// stage (Library labels) and the emotion picture numbers. Read from the game server's master
// content when it is given, otherwise a built-in table that covers the 53 species.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

// Dewlet types, as the game numbers them.
enum DewletType { kRed = 0, kBlue = 1, kYellow = 2, kPurple = 3, kGreen = 4, kPink = 5, kLegend = 6 };
constexpr int kDewletTypeCount = 7;
constexpr int kKingDewlet = 53;
constexpr int kSpeciesCount = 53;
constexpr int kStageCount = 3;

struct SpeciesInfo {
  int id = 0;
  int type = 0;
  int rare = 1;
  int albumStage = 1;
};

struct SpotInfo {
  int id = 0;
  std::string name;
};

struct StageInfo {
  int id = 0;
  std::string name;
  bool special = false;
  std::vector<SpotInfo> spots;
};

struct MasterContent {
  std::vector<SpeciesInfo> species;        // ordered by id; always holds 1..53
  std::map<int, std::vector<int>> emotions;  // chara_type -> its four bubble numbers
  std::vector<StageInfo> stages;             // Search stages with their spots, in order
  bool speciesFromServer = false;   // species rows came from the master content
  bool emotionsFromServer = false;  // emotion rows came from the master content

  // Every speech-bubble number to draw: 0 (the plain speech bubble) and every emotion number.
  std::vector<int> BubbleIds() const;
  // Album stages in order of first appearance.
  std::vector<int> AlbumStages() const;
  const SpeciesInfo& Species(int id) const;
  // The stage of that id, or a stage named after its number when there is none.
  StageInfo Stage(int id) const;
  // The type whose emotion set lists bubble `number` (-1 when none does).
  int EmotionType(int number) const;
};

// Reads species, emotions and stages from the JSON files in `dir` (tables named "m_chara",
// "m_emotion" and "stages", as files of that name or as keys of a file); missing pieces come from
// the built-in table. An unreadable file is reported on stderr and skipped.
MasterContent LoadMasterContent(const std::filesystem::path& dir);
// The built-in table alone.
MasterContent BuiltInMasterContent();

}  // namespace artgen
