/*
 * Reads the master tables and the stage table from JSON files in one folder and hands them out
 * only when the whole set is consistent. Load reads the files and collects what went wrong; if
 * nothing did, Index builds the species lookup and the reply values, and Validate then checks the
 * tables against each other. Problems from either step end in one exception. Validate needs Index
 * to have run since the species table last changed, because it finds species through the map Index
 * fills.
 */
#include "server/MasterContent.h"

#include <fstream>
#include <iterator>
#include <set>

#include <fmt/format.h>

#include "engine/json/JsonUtility.h"

namespace server {

namespace {

constexpr int kKingId = 53;  // the client names the king Dewlet by this id
constexpr int kMaxType = 6;  // chara_type runs 0..6
// Both the number of rarities and the highest one: rare runs 1..5 and indexes weight lists as rare
// - 1. Validate's messages spell some of these bounds out as text, so they have to change along
// with the constants.
constexpr int kRarities = 5;

// Failures are added to `problems` instead of being thrown, so Load can go on to the remaining
// files and report everything at once.
template <class T>
void ReadFile(const std::string& dir, const std::string& file, T& out, std::vector<std::string>& problems) {
  std::string path = dir + "/" + file;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back(fmt::format("{}: cannot be read", path));
    return;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto doc = engine::JsonUtility::Parse(text);
  if (!doc) {
    problems.push_back(fmt::format("{}: is not valid JSON", path));
    return;
  }
  engine::JsonPath where;
  // Decided at compile time: a record type needs a JSON object at the root, while any other T
  // leaves the shape to ReadJsonValue.
  if constexpr (engine::JsonRecord<T>) {
    if (!doc->is_object()) {
      problems.push_back(fmt::format("{}: should hold an object", path));
      return;
    }
  }
  // Either a false result or a counted warning is a failure. If the read fails with a count of 0,
  // max makes the message say 1 value.
  if (!engine::ReadJsonValue(*doc, out, where) || where.warnings() > 0)
    problems.push_back(fmt::format("{}: {} value(s) of the wrong type (named in the log above)", path,
                                   std::max(1, where.warnings())));
}

}  // namespace

MasterContent MasterContent::Load(const std::string& dir) {
  MasterContent m;
  std::vector<std::string> problems;
  ReadFile(dir, "m_chara.json", m.charas_, problems);
  ReadFile(dir, "m_target_value.json", m.target_values_, problems);
  ReadFile(dir, "m_talk.json", m.talks_, problems);
  ReadFile(dir, "m_emotion.json", m.emotions_, problems);
  ReadFile(dir, "m_time_limit.json", m.time_limits_, problems);
  ReadFile(dir, "stages.json", m.stages_, problems);
  // Index must come first, since Validate finds species through chara_index_. Both are skipped
  // after a failed read, as an unfilled table would bring a flood of follow-on messages such as
  // missing rarities.
  if (problems.empty()) {
    m.Index();
    problems = m.Validate();
  }
  if (!problems.empty()) {
    std::string text = fmt::format("master content in {} is not usable:", dir);
    for (auto& p : problems) text += "\n  " + p;
    throw MasterContentError(text);
  }
  return m;
}

// The map holds positions in charas_, not pointers, so it stays right when the whole object is
// copied or moved. For a repeated id, emplace keeps the first row. The JSON values are built from
// the tables as they are now, so later edits show only after another call.
void MasterContent::Index() {
  chara_index_.clear();
  for (size_t i = 0; i < charas_.size(); ++i) chara_index_.emplace(charas_[i].chara_id, i);
  tables_json_ = nlohmann::json::object();
  tables_json_["m_chara"] = engine::JsonUtility::ToJsonValue(charas_);
  tables_json_["m_target_value"] = engine::JsonUtility::ToJsonValue(target_values_);
  tables_json_["m_talk"] = engine::JsonUtility::ToJsonValue(talks_);
  tables_json_["m_emotion"] = engine::JsonUtility::ToJsonValue(emotions_);
  tables_json_["m_time_limit"] = engine::JsonUtility::ToJsonValue(time_limits_);
}

// The pointer leads into charas_ and lasts only until that vector changes. After rows are added or
// removed Index must run first, as a stale position could name another row or lie past the end.
const m_chara* MasterContent::FindChara(int chara_id) const {
  auto it = chara_index_.find(chara_id);
  return it == chara_index_.end() ? nullptr : &charas_[it->second];
}

const SpotInfo* MasterContent::FindSpot(int stage_id, int spot_id) const {
  for (const auto& stage : stages_.stages)
    if (stage.stage_id == stage_id)
      for (const auto& spot : stage.spots)
        if (spot.spot_id == spot_id) return &spot;
  return nullptr;
}

// Each broken rule adds a line and checking goes on, so later rules cannot assume that earlier
// ones held and must repeat the guards they need.
std::vector<std::string> MasterContent::Validate() const {
  std::vector<std::string> p;
  auto bad = [&p]<class... A>(fmt::format_string<A...> f, A&&... a) { p.push_back(fmt::format(f, std::forward<A>(a)...)); };

  // Species.
  std::set<int> ids;
  for (const auto& c : charas_) {
    if (c.chara_id <= 0) bad("m_chara: species id {} is not positive", c.chara_id);
    if (!ids.insert(c.chara_id).second) bad("m_chara: species id {} appears twice", c.chara_id);
    if (c.rare < 1 || c.rare > kRarities) bad("m_chara {}: rarity {} is outside 1..5", c.chara_id, c.rare);
    if (c.chara_type < 0 || c.chara_type > kMaxType)
      bad("m_chara {}: type {} is outside 0..6", c.chara_id, c.chara_type);
    const std::pair<const char*, const std::string*> texts[] = {
        {"name", &c.name},           {"stage_text", &c.stage_text}, {"spot_text", &c.spot_text},
        {"statement1", &c.statement1}, {"statement2", &c.statement2}, {"statement3", &c.statement3},
        {"hint_text", &c.hint_text}};
    for (auto& [field, text] : texts)
      if (text->empty()) bad("m_chara {}: {} is empty", c.chara_id, field);
  }
  const m_chara* king = FindChara(kKingId);
  if (!king) bad("m_chara: the king Dewlet (species {}) is missing", kKingId);
  else if (king->rare != kRarities) bad("m_chara: the king Dewlet (species {}) must have rarity 5", kKingId);

  // Thresholds, time limits: one per rarity.
  auto per_rarity = [&](const char* table, auto& rows, auto check) {
    // Rows 1, 2, 2, 4, 5 give two lines: rarity 2 appears twice and rarity 3 is missing. The
    // table's own check runs on each row, even one with a bad rarity.
    std::set<int> seen;
    for (const auto& r : rows) {
      if (r.rare < 1 || r.rare > kRarities) bad("{}: rarity {} is outside 1..5", table, r.rare);
      else if (!seen.insert(r.rare).second) bad("{}: rarity {} appears twice", table, r.rare);
      check(r);
    }
    for (int r = 1; r <= kRarities; ++r)
      if (!seen.count(r)) bad("{}: rarity {} is missing", table, r);
  };
  per_rarity("m_target_value", target_values_, [&](const m_target_value& t) {
    if (t.target_value1 <= 0 || t.target_value2 <= t.target_value1)
      bad("m_target_value {}: thresholds must satisfy 0 < target_value1 < target_value2", t.rare);
  });
  per_rarity("m_time_limit", time_limits_, [&](const m_time_limit& t) {
    if (t.time_limit <= 0) bad("m_time_limit {}: time limit must be positive", t.rare);
  });

  // Talk lines: two to four per species.
  std::set<int> talk_ids;
  std::map<int, int> lines;
  for (const auto& t : talks_) {
    if (!talk_ids.insert(t.talk_id).second) bad("m_talk: talk id {} appears twice", t.talk_id);
    if (!FindChara(t.chara_id)) bad("m_talk {}: species {} does not exist", t.talk_id, t.chara_id);
    if (t.text.empty()) bad("m_talk {}: text is empty", t.talk_id);
    ++lines[t.chara_id];
  }
  for (const auto& c : charas_) {
    int n = lines.count(c.chara_id) ? lines[c.chara_id] : 0;
    if (n < 2 || n > 4) bad("m_talk: species {} has {} lines (2 to 4 wanted)", c.chara_id, n);
  }

  // Emotions: one set per type.
  std::set<int> types;
  for (const auto& e : emotions_) {
    if (e.chara_type < 0 || e.chara_type > kMaxType) bad("m_emotion: type {} is outside 0..6", e.chara_type);
    else if (!types.insert(e.chara_type).second) bad("m_emotion: type {} appears twice", e.chara_type);
    if (e.emotion_id1 <= 0 || e.emotion_id2 <= 0 || e.emotion_id3 <= 0 || e.emotion_id4 <= 0)
      bad("m_emotion {}: every emotion id must be positive", e.chara_type);
  }
  for (int t = 0; t <= kMaxType; ++t)
    if (!types.count(t)) bad("m_emotion: type {} is missing", t);

  // Stages and spots.
  const auto& w = stages_.rarity_weights;
  if (w.normal.size() != kRarities || w.advert.size() != kRarities)
    bad("stages: rarity_weights.normal and .advert need one weight per rarity (5 each)");
  for (int v : w.normal) if (v < 0) bad("stages: negative rarity weight");
  for (int v : w.advert) if (v < 0) bad("stages: negative rarity weight");
  if (stages_.count_weights.size() != 3) bad("stages: count_weights needs 3 weights (1, 2 and 3 Dewlets)");
  int count_total = 0;
  for (int v : stages_.count_weights) {
    if (v < 0) bad("stages: negative count weight");
    count_total += v;
  }
  if (count_total <= 0) bad("stages: count_weights must not all be 0");
  std::set<int> stage_ids, spawned;
  int special = 0;
  for (const auto& s : stages_.stages) {
    if (s.stage_id <= 0 || !stage_ids.insert(s.stage_id).second)
      bad("stages: stage id {} is not positive or appears twice", s.stage_id);
    if (s.name.empty()) bad("stage {}: name is empty", s.stage_id);
    if (s.spots.empty()) bad("stage {}: has no spots", s.stage_id);
    special += s.special;
    // Spot ids need to be unique only within their stage.
    std::set<int> spot_ids;
    for (const auto& sp : s.spots) {
      if (sp.spot_id <= 0 || !spot_ids.insert(sp.spot_id).second)
        bad("stage {}: spot id {} is not positive or appears twice", s.stage_id, sp.spot_id);
      if (sp.name.empty()) bad("stage {} spot {}: name is empty", s.stage_id, sp.spot_id);
      if (sp.unlock == kUnlockOwned) {
        // These spots are the player's u_spot flags spot1..spot4.
        if (!s.special || sp.spot_id < 1 || sp.spot_id > 4)
          bad("stage {} spot {}: only spots 1 to 4 of the special stage open by owned count", s.stage_id, sp.spot_id);
        if (sp.unlock_owned < 1 || sp.unlock_owned > species_count())
          bad("stage {} spot {}: unlock_owned {} is outside 1..{}", s.stage_id, sp.spot_id, sp.unlock_owned,
              species_count());
      } else if (sp.unlock == kUnlockAllButOne) {
        if (!s.special) bad("stage {} spot {}: only the special stage has a spot that opens last", s.stage_id, sp.spot_id);
      } else if (sp.unlock != kUnlockAlways) {
        bad("stage {} spot {}: unknown unlock rule \"{}\"", s.stage_id, sp.spot_id, sp.unlock);
      }
      // With the branches above, this leaves a special-stage spot two valid rules, kUnlockOwned
      // and kUnlockAllButOne, and an ordinary stage only kUnlockAlways.
      if (s.special && sp.unlock == kUnlockAlways)
        bad("stage {} spot {}: every spot of the special stage opens by a rule", s.stage_id, sp.spot_id);
      if (sp.spawn.empty()) bad("stage {} spot {}: spawn table is empty", s.stage_id, sp.spot_id);
      int normal = 0, advert = 0;
      for (int id : sp.spawn) {
        const m_chara* c = FindChara(id);
        if (!c) {
          bad("stage {} spot {}: species {} does not exist", s.stage_id, sp.spot_id, id);
          continue;
        }
        spawned.insert(id);
        // Wrong list sizes and rarities were only recorded above, so they are tested again;
        // otherwise rare - 1 could index outside the weights.
        if (w.normal.size() == kRarities && w.advert.size() == kRarities && c->rare >= 1 && c->rare <= kRarities) {
          normal += w.normal[static_cast<size_t>(c->rare - 1)];
          advert += w.advert[static_cast<size_t>(c->rare - 1)];
        }
      }
      // Both sums must be positive. With advert weights 0, 0, 1, 1, 1, a spot holding only species
      // of rarity 1 and 2 has an advert sum of 0 and is reported, whatever its normal sum.
      if (!sp.spawn.empty() && (normal <= 0 || advert <= 0))
        bad("stage {} spot {}: every species of the spawn table has weight 0", s.stage_id, sp.spot_id);
    }
  }
  if (special > 1) bad("stages: more than one special stage");

  // Every species lives somewhere, and its habitat texts name that place.
  for (const auto& c : charas_) {
    // Each continue ends the checks for this species, so one obstacle is not reported again
    // through its consequences.
    if (!spawned.count(c.chara_id)) {
      bad("m_chara {}: appears in no spawn table, so it can never be caught", c.chara_id);
      continue;
    }
    const StageInfo* home = nullptr;
    for (const auto& s : stages_.stages)
      if (s.stage_id == c.stage_id_album) home = &s;
    if (!home) {
      bad("m_chara {}: stage_id_album {} is not a stage", c.chara_id, c.stage_id_album);
      continue;
    }
    // Keeps the first spot, in table order, that spawns the species. If it hides in two spots of
    // its album stage, spot_text has to name the one listed first.
    const SpotInfo* spot = nullptr;
    for (const auto& sp : home->spots)
      for (int id : sp.spawn)
        if (id == c.chara_id && !spot) spot = &sp;
    if (!spot) {
      bad("m_chara {}: does not hide anywhere in stage {}", c.chara_id, c.stage_id_album);
      continue;
    }
    if (c.stage_text != home->name || c.spot_text != spot->name)
      bad("m_chara {}: stage_text/spot_text should name \"{}\" / \"{}\"", c.chara_id, home->name, spot->name);
  }
  return p;
}

}  // namespace server
