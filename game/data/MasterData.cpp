#include "game/data/MasterData.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace {
// A well-formed reply names each key once; should one repeat, the first row stays so that the
// table never changes under a screen that already read it.
template <class Row, class Key>
void AddUnique(std::map<int, Row>& table, const std::vector<Row>& rows, Key key, const char* tableName) {
  for (const Row& row : rows) {
    int k = key(row);
    if (!table.emplace(k, row).second)
      engine::Debug::LogWarningFormat("master table {}: key {} repeats; the first row is kept", tableName, k);
  }
}
}  // namespace

MasterData::MasterData(const SaverData& reply) {
  const action& a = reply.action;
  AddUnique(masterCharas_, a.m_chara, [](const m_chara& r) { return r.chara_id; }, "m_chara");
  // The reply's order of the species (first row of a repeated id), which the picture book keeps.
  for (const m_chara& r : a.m_chara)
    if (std::find(masterCharaOrder_.begin(), masterCharaOrder_.end(), r.chara_id) == masterCharaOrder_.end())
      masterCharaOrder_.push_back(r.chara_id);
  AddUnique(masterTargetValues_, a.m_target_value, [](const m_target_value& r) { return r.rare; },
            "m_target_value");
  for (const m_talk& line : a.m_talk) masterTalks_[line.chara_id].push_back(line);
  AddUnique(masterTimeLimit_, a.m_time_limit, [](const m_time_limit& r) { return r.rare; }, "m_time_limit");
  AddUnique(masterEmotion_, a.m_emotion, [](const m_emotion& r) { return r.chara_type; }, "m_emotion");
}
