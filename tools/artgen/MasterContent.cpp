/*
 * Builds the species, emotion and stage tables the pictures are drawn from. LoadMasterContent
 * starts with the built-in tables, gathers rows from the JSON files into separate containers and
 * only then lays them over the built-in ones, so a table found nowhere keeps its built-in content.
 * The field helpers turn bad or absent values into fallbacks instead of failing. Species, Stage
 * and EmotionType then search the finished tables from the front, and the first match wins.
 */
#include "tools/artgen/MasterContent.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace artgen {

namespace {

// The built-in table: six species of each ordinary type per stage band, rarity rising within the
// band, the five rarest species legendary and the king last.
SpeciesInfo BuiltInSpecies(int id) {
  SpeciesInfo s;
  s.id = id;
  if (id >= 49) {
    s.type = kLegend;
    s.rare = id == kKingDewlet ? 5 : (id <= 50 ? 4 : 5);
    s.albumStage = 3;
    return s;
  }
  // Zero-based, so that division gives the band and the remainder the place in it. For id 33, i is
  // 32: type 2, band 2, place 0, rarity 1 + 1 = 2, album stage 3.
  int i = id - 1;
  s.type = i % 6;
  int band = i / 16;  // 0, 1, 2: ids 1-16, 17-32, 33-48
  int inBand = i % 16;
  static const int kRareInBand[16] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5};
  s.rare = std::min(5, kRareInBand[inBand] + (band == 2 && inBand < 6 ? 1 : 0));
  s.albumStage = band + 1;
  return s;
}

// Takes an integer, or a string that starts with one, since stoi ignores trailing text. A float,
// boolean or null, or a string that stoi rejects, gives the fallback.
int IntField(const nlohmann::json& o, const char* key, int fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_string()) {
    try {
      return std::stoi(it->get<std::string>());
    } catch (const std::exception&) {
      return fallback;
    }
  }
  return fallback;
}

std::string StringField(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Finds the array for `table` in a parsed file: the file itself when it is named after the
// table, or a key of that name at the top level or under "action".
const nlohmann::json* FindTable(const nlohmann::json& doc, const std::string& stem,
                                const std::string& table) {
  if (doc.is_array() && stem == table) return &doc;
  if (!doc.is_object()) return nullptr;
  // The empty entry stands for the top level, which is tried first, so a table there wins over one
  // under "action". The result points into doc and is good only while doc lives.
  for (const char* outer : {"", "action"}) {
    const nlohmann::json* base = &doc;
    if (*outer) {
      auto it = doc.find(outer);
      if (it == doc.end() || !it->is_object()) continue;
      base = &*it;
    }
    auto it = base->find(table);
    if (it != base->end() && it->is_array()) return &*it;
  }
  return nullptr;
}

}  // namespace

MasterContent BuiltInMasterContent() {
  MasterContent m;
  for (int id = 1; id <= kSpeciesCount; ++id) m.species.push_back(BuiltInSpecies(id));
  // Four bubbles per type: numbers 1..20 shared out so every type has its own mix.
  for (int t = 0; t < kDewletTypeCount; ++t)
    m.emotions[t] = {1 + (t * 3) % 20, 1 + (t * 3 + 7) % 20, 1 + (t * 3 + 13) % 20,
                     1 + (t * 5 + 2) % 20};
  m.stages = {{1, "ステージ1", false, {{1, "スポット1"}, {2, "スポット2"}, {3, "スポット3"}, {4, "スポット4"}}},
              {2, "ステージ2", false, {{1, "スポット1"}, {2, "スポット2"}, {3, "スポット3"}, {4, "スポット4"}}},
              {3, "ステージ3", true,
               {{1, "スポット1"}, {2, "スポット2"}, {3, "スポット3"}, {4, "スポット4"}, {5, "スポット5"}}}};
  return m;
}

MasterContent LoadMasterContent(const std::filesystem::path& dir) {
  MasterContent m = BuiltInMasterContent();
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return m;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified. Sorting makes the result repeatable, and because emplace keeps
  // the first row for a key, the earliest path wins on a duplicate species id or emotion type.
  std::sort(files.begin(), files.end());
  std::map<int, SpeciesInfo> species;
  std::map<int, std::vector<int>> emotions;
  std::vector<StageInfo> stages;
  for (const auto& file : files) {
    nlohmann::json doc;
    try {
      std::ifstream in(file);
      doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
      std::cerr << "artgen: skipping unreadable master file " << file << ": " << e.what() << "\n";
      continue;
    }
    const std::string stem = file.stem().string();
    if (const auto* t = FindTable(doc, stem, "m_chara")) {
      for (const auto& row : *t) {
        if (!row.is_object()) continue;
        int id = IntField(row, "chara_id", 0);
        if (id <= 0) continue;
        // Absent fields keep the built-in values for known ids; an id above 53 starts as type 0,
        // rarity 1, album stage 1. Type and rarity are clamped, the album stage is taken as it
        // comes.
        SpeciesInfo s = id <= kSpeciesCount ? BuiltInSpecies(id) : SpeciesInfo{id, 0, 1, 1};
        s.type = std::clamp(IntField(row, "chara_type", s.type), 0, kDewletTypeCount - 1);
        s.rare = std::clamp(IntField(row, "rare", s.rare), 0, 5);
        s.albumStage = IntField(row, "stage_id_album", s.albumStage);
        species.emplace(id, s);
      }
    }
    if (const auto* t = FindTable(doc, stem, "m_emotion")) {
      for (const auto& row : *t) {
        if (!row.is_object()) continue;
        int type = IntField(row, "chara_type", -1);
        if (type < 0) continue;
        std::vector<int> ids;
        for (const char* key : {"emotion_id1", "emotion_id2", "emotion_id3", "emotion_id4"}) {
          int v = IntField(row, key, -1);
          // Absent or out-of-range numbers are dropped, so a list may hold fewer than four, or
          // none.
          if (v >= 0 && v < 1000) ids.push_back(v);
        }
        emotions.emplace(type, ids);
      }
    }
    if (const auto* t = FindTable(doc, stem, "stages")) {
      for (const auto& row : *t) {
        if (!row.is_object()) continue;
        StageInfo st;
        st.id = IntField(row, "stage_id", 0);
        if (st.id <= 0) continue;
        st.name = StringField(row, "name");
        st.special = row.contains("special") && row["special"].is_boolean() && row["special"].get<bool>();
        if (auto it = row.find("spots"); it != row.end() && it->is_array())
          for (const auto& spot : *it)
            if (spot.is_object() && IntField(spot, "spot_id", 0) > 0)
              st.spots.push_back({IntField(spot, "spot_id", 0), StringField(spot, "name")});
        if (st.name.empty()) st.name = "ステージ" + std::to_string(st.id);
        stages.push_back(st);
      }
    }
  }
  // Stages and emotions from the files replace the built-in tables whole, while species are merged
  // row by row.
  if (!stages.empty()) m.stages = stages;
  if (!species.empty()) {
    m.speciesFromServer = true;
    // Overwriting in place, then appending the higher ids in map order, keeps the vector sorted by
    // id with 1 to 53 present.
    for (auto& s : m.species)
      if (auto it = species.find(s.id); it != species.end()) s = it->second;
    for (const auto& [id, s] : species)
      if (id > kSpeciesCount) m.species.push_back(s);
  }
  if (!emotions.empty()) {
    m.emotionsFromServer = true;
    m.emotions = emotions;
  }
  return m;
}

std::vector<int> MasterContent::BubbleIds() const {
  // The set sorts the numbers and removes repeats. Built-in emotions give 0 to 20 in full,
  // including numbers that no type lists.
  std::set<int> ids{0};
  for (const auto& [type, list] : emotions) ids.insert(list.begin(), list.end());
  if (!emotionsFromServer)
    for (int i = 0; i <= 20; ++i) ids.insert(i);
  return {ids.begin(), ids.end()};
}

std::vector<int> MasterContent::AlbumStages() const {
  std::vector<int> out;
  for (const auto& s : species)
    if (std::find(out.begin(), out.end(), s.albumStage) == out.end()) out.push_back(s.albumStage);
  return out;
}

StageInfo MasterContent::Stage(int id) const {
  for (const auto& s : stages)
    if (s.id == id) return s;
  return {id, "ステージ" + std::to_string(id), false, {}};
}

// The map runs through the types in ascending order, so a shared number goes to the lowest: the
// built-in table lists 8 for types 0 and 1, and the answer is 0.
int MasterContent::EmotionType(int number) const {
  for (const auto& [type, ids] : emotions)
    if (std::find(ids.begin(), ids.end(), number) != ids.end()) return type;
  return -1;
}

// Unlike Stage, throws on an unknown id. The reference points into the species vector, so it must
// not outlive this MasterContent.
const SpeciesInfo& MasterContent::Species(int id) const {
  for (const auto& s : species)
    if (s.id == id) return s;
  throw std::out_of_range("no species " + std::to_string(id));
}

}  // namespace artgen
