#pragma once
// The four speech-bubble pictures of one Dewlet type.
#include <string>

#include "engine/json/JsonFields.h"

struct m_emotion {
  int chara_type = 0;  // key
  int emotion_id1 = 0;
  int emotion_id2 = 0;
  int emotion_id3 = 0;
  int emotion_id4 = 0;
  std::string created_at;
  std::string updated_at;
  ENGINE_JSON_FIELDS(chara_type, emotion_id1, emotion_id2, emotion_id3, emotion_id4, created_at, updated_at)
};
