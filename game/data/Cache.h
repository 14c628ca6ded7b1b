#pragma once
// What the game knows for the whole process: the master data (fixed by the first successful
// reply), the player's records and the status of the last reply (replaced by each reply), and the
// pictures loaded for ids of those tables.
//
//   if (!Cache::SetCommonData(body)) ...          // not a reply at all
//   if (Cache::Common()->code == 200) Cache::SetSaverData(body);
//   auto sprite = Cache::GetDewletSprite(chara.chara_id);
//
// Main thread only.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/data/Common.h"
#include "game/data/MasterData.h"
#include "protocol/SaverData.h"
#include "game/data/UserData.h"

class Cache {
 public:
  /// The chara_type values.
  enum class DewletType { RED = 0, BULE = 1, YELLOW = 2, PURPLE = 3, GREEN = 4, PINK = 5, LEGEND = 6 };

  /// Three sand grain pictures: small, medium, big.
  using SandSprites = std::array<engine::SpritePtr, 3>;

  /// What a success reply carries besides its status, by what its endpoint promises.
  enum class ReplyTables {
    Status,   // nothing more is required
    Records,  // the player's records: common.user_data with u_chara, u_spot, u_favorite, u_ad
    Login,    // the records, a login token and the five master tables (login, registration)
    Round,    // the records and the Dewlets of the round just opened (action.chara_ids)
  };

  /// The reply `jsonData` read into the one reply format, or nullopt (logged) when it is not a
  /// reply of the shape promised: empty, not JSON, not an object, without a "common" object with
  /// an integer "code", with any field of the wrong type, or (for code 200) without a table of
  /// `promised`. A reply of the wrong shape is never read in part.
  static std::optional<SaverData> ParseReply(std::string_view jsonData, ReplyTables promised = ReplyTables::Status);

  /// A successful reply: master data if there is none yet, then Common and UserData.
  /// False (nothing changed) when the text is not a reply.
  static bool SetSaverData(std::string_view jsonData);
  /// Builds MasterData from `reply` only when there is none yet.
  static void SetMasterData(const SaverData& reply);
  /// Replaces Common only, to read a reply's status before acting on it. False (nothing changed)
  /// when the text is not a reply.
  static bool SetCommonData(std::string_view jsonData);
  /// Replaces Common, then UserData.
  static void SetCommonData(const SaverData& reply);
  /// Replaces Common and UserData. False (nothing changed) when the text is not a reply.
  static bool SetUserData(std::string_view jsonData);
  /// Replaces UserData with records built from `reply` (the login token rule applies).
  static void SetUserData(const SaverData& reply);

  /// The master data, or null before the first successful reply.
  static std::shared_ptr<const ::MasterData> MasterData();
  static void SetMasterData(std::shared_ptr<const ::MasterData> data);
  /// The player's records, or null before the first successful reply.
  static std::shared_ptr<::UserData> UserData();
  static void SetUserData(std::shared_ptr<::UserData> data);
  /// The status of the last reply that parsed, or null when none did.
  static std::shared_ptr<const ::Common> Common();
  static void SetCommon(std::shared_ptr<const ::Common> common);

  /// Species picture "Dewlet/Sprites/" + id in at least three digits; null (silently) when missing.
  static engine::SpritePtr GetDewletSprite(int id);
  /// Bubble picture "Dewlet/SpeechBubble/" + id in at least three digits; null (error logged)
  /// when missing.
  static engine::SpritePtr GetSpeechBubbleSprites(int id);
  /// Type icon "Dewlet/TypeIcon/" + id in at least three digits; null (error logged) when missing.
  static engine::SpritePtr GetTypeIconSprites(int id);
  /// Ordinary sand of variant `id`: "Collects/Sands/candy_{small,medium,big}_" + id. Missing
  /// pictures are empty entries.
  static const SandSprites& GetNomalSandSprite(int id);
  /// Sand of stage `id`: "Collects/Sands/stage" + id + "_sand_{small,medium,big}".
  static const SandSprites& GetStageSandSprite(int id);
  /// Sand that hides a Dewlet: "Collects/Sands/dewlet_candy_{small,medium,big}".
  static const SandSprites& GetDewletSandSprite();

  /// Forgets every table and picture: the state of a process that has not talked to the server.
  static void Clear();

 private:
  struct State;
  static State& S();
};
