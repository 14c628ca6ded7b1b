#pragma once
// The master content the server hands out and plays by, loaded from JSON files in one folder
// (server/data/) and validated as a whole at start: a server with broken content refuses to run
// instead of sending broken tables to every phone.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/SaverData.h"
#include "server/StageTable.h"

namespace server {

/// Thrown by MasterContent::Load; what() lists every problem found.
class MasterContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MasterContent {
 public:
  /// Reads m_chara.json, m_target_value.json, m_talk.json, m_emotion.json, m_time_limit.json and
  /// stages.json from `dir`; throws MasterContentError when a file is missing, unreadable, of the
  /// wrong shape, or the content breaks a rule (see Validate).
  static MasterContent Load(const std::string& dir);

  /// Every rule the content breaks, one line each; empty when it is sound.
  std::vector<std::string> Validate() const;

  const std::vector<m_chara>& charas() const { return charas_; }
  const std::vector<m_target_value>& target_values() const { return target_values_; }
  const std::vector<m_talk>& talks() const { return talks_; }
  const std::vector<m_emotion>& emotions() const { return emotions_; }
  const std::vector<m_time_limit>& time_limits() const { return time_limits_; }
  const StageTable& stage_table() const { return stages_; }

  /// The species, or nullptr.
  const m_chara* FindChara(int chara_id) const;
  /// The spot of a stage, or nullptr.
  const SpotInfo* FindSpot(int stage_id, int spot_id) const;
  /// Number of species.
  int species_count() const { return static_cast<int>(charas_.size()); }
  /// The five master tables as reply values, keyed "m_chara" ... "m_time_limit" (built once).
  const nlohmann::json& tables_json() const { return tables_json_; }

  // Filled by Load; public so tests can build content in memory and validate it.
  std::vector<m_chara> charas_;
  std::vector<m_target_value> target_values_;
  std::vector<m_talk> talks_;
  std::vector<m_emotion> emotions_;
  std::vector<m_time_limit> time_limits_;
  StageTable stages_;

  /// Rebuilds the lookup maps and the reply values after the tables changed.
  void Index();

 private:
  std::map<int, size_t> chara_index_;
  nlohmann::json tables_json_;
};

}  // namespace server
