#pragma once
// The master tables of the process, keyed for look-up. Built once from the first successful
// reply and never changed afterwards, so screens may keep references into it.
#include <map>
#include <vector>

#include "protocol/SaverData.h"

class MasterData {
 public:
  MasterData() = default;
  /// The tables of `reply`'s "action", in the order species, target values, talk lines, time
  /// limits, emotions. An absent table leaves its map empty. A key repeated within a table keeps
  /// its first row (the later ones are logged and dropped).
  explicit MasterData(const SaverData& reply);

  /// Species by chara_id.
  const std::map<int, m_chara>& masterCharas() const { return masterCharas_; }
  /// Species ids in the order the reply listed them (each once).
  const std::vector<int>& masterCharaOrder() const { return masterCharaOrder_; }
  /// Description thresholds by rarity.
  const std::map<int, m_target_value>& masterTargetValues() const { return masterTargetValues_; }
  /// Talk lines by speaking species, each list in reply order.
  const std::map<int, std::vector<m_talk>>& masterTalks() const { return masterTalks_; }
  /// Time limits by rarity.
  const std::map<int, m_time_limit>& masterTimeLimit() const { return masterTimeLimit_; }
  /// Emotion bubble pictures by Dewlet type.
  const std::map<int, m_emotion>& masterEmotion() const { return masterEmotion_; }

 private:
  std::map<int, m_chara> masterCharas_;
  std::vector<int> masterCharaOrder_;
  std::map<int, m_target_value> masterTargetValues_;
  std::map<int, std::vector<m_talk>> masterTalks_;
  std::map<int, m_time_limit> masterTimeLimit_;
  std::map<int, m_emotion> masterEmotion_;
};
