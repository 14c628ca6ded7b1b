#pragma once
// The one reply format of the game server: every endpoint answers one SaverData object.
// Client and server both read and write it through these declarations, so the wire format has
// one definition. Keys are the member names.
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "protocol/m_chara.h"
#include "protocol/m_emotion.h"
#include "protocol/m_talk.h"
#include "protocol/m_target_value.h"
#include "protocol/m_time_limit.h"
#include "protocol/u_ad.h"
#include "protocol/u_chara.h"
#include "protocol/u_favorite.h"
#include "protocol/u_spot.h"

/// The player's records after a call.
struct user_data {
  std::vector<::u_chara> u_chara;
  std::vector<::u_spot> u_spot;          // only the first element is used
  std::vector<::u_favorite> u_favorite;  // only the first element is used
  std::vector<::u_ad> u_ad;              // only the first element is used
  ENGINE_JSON_FIELDS(u_chara, u_spot, u_favorite, u_ad)
};

/// Status of the call, part of every reply.
struct common {
  int code = 0;             // 200 success; 6 wipe local data and register again; else an error
  std::string message;      // shown beside the code in the error dialog
  std::string server_time;  // server clock, carried
  ::user_data user_data;
  ENGINE_JSON_FIELDS(code, message, server_time, user_data)
};

/// Endpoint-specific payload.
struct action {
  std::vector<::m_chara> m_chara;
  std::vector<::m_target_value> m_target_value;
  std::vector<::m_talk> m_talk;
  std::vector<::m_emotion> m_emotion;
  std::vector<::m_time_limit> m_time_limit;
  std::string auth_token;      // login token, from the login and register endpoints
  std::vector<int> chara_ids;  // the Dewlets hidden in the round just opened
  ENGINE_JSON_FIELDS(m_chara, m_target_value, m_talk, m_emotion, m_time_limit, auth_token, chara_ids)
};

/// The top-level reply object.
struct SaverData {
  ::action action;
  ::common common;
  ENGINE_JSON_FIELDS(action, common)
};
