/*
 * Keeps the parsed server replies and the loaded pictures in one State for the whole process.
 * Reply text goes through ParseReply, which yields a complete SaverData or nothing, and the
 * setters build new objects from it. Common and user data are replaced by later replies, while
 * master data taken from a reply stays until it is set directly or cleared. Pictures are loaded
 * when first asked for and kept in a table for their kind.
 */
#include "game/data/Cache.h"

#include <typeindex>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"
#include "engine/resources/Resources.h"

// The reply data is held by shared_ptr, so a caller that still holds an older object keeps it
// alive after a setter or Clear replaces it here.
struct Cache::State {
  std::shared_ptr<const ::MasterData> masterData;
  std::shared_ptr<::UserData> userData;
  std::shared_ptr<const ::Common> common;

  std::map<int, engine::SpritePtr> dewletSprites;
  std::map<int, engine::SpritePtr> speechBubbleSprites;
  std::map<int, engine::SpritePtr> typeIconSprites;
  std::map<int, SandSprites> nomalSandSprites;
  std::map<int, SandSprites> stageSandSprites;
  std::optional<SandSprites> dewletSandSprites;
};

Cache::State& Cache::S() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static State state;
  return state;
}

namespace {

constexpr const char* kMissingIcon = "アイコンのリソースがありません";

// Picture numbers are written with at least three digits: 7 → "007", 1234 → "1234".
std::string ThreeDigits(int id) { return fmt::format("{:03d}", id); }

bool Exists(const std::string& path) {
  return engine::Resources::FindFile(std::type_index(typeid(engine::Sprite)), path).has_value();
}

// Loads a picture that may legitimately be missing, without the loader's warning.
engine::SpritePtr LoadIfPresent(const std::string& path) {
  if (!Exists(path)) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}

// The getters keyed by id: a loaded picture is kept in its table; a missing one is not.
engine::SpritePtr Cached(std::map<int, engine::SpritePtr>& table, int id, const std::string& path,
                         bool logMissing) {
  if (auto it = table.find(id); it != table.end()) return it->second;
  engine::SpritePtr sprite = LoadIfPresent(path);
  if (!sprite) {
    if (logMissing) engine::Debug::LogError(kMissingIcon);
    // Nothing is stored for a missing picture, so a later call looks again and finds it if it has
    // become available since.
    return nullptr;
  }
  table.emplace(id, sprite);
  return sprite;
}

// Goes straight to the loader without the Exists test, so a missing size does bring the loader's
// warning.
Cache::SandSprites LoadSand(const std::string& small, const std::string& medium, const std::string& big) {
  return {engine::Resources::Load<engine::Sprite>(small), engine::Resources::Load<engine::Sprite>(medium),
          engine::Resources::Load<engine::Sprite>(big)};
}

}  // namespace

namespace {

// The first table of `promised` that `doc` (a success reply) lacks, or null when it has them all.
const char* MissingTable(const nlohmann::json& doc, Cache::ReplyTables promised) {
  using T = Cache::ReplyTables;
  // The demands build up: Status needs nothing, Records needs the user tables, Round adds
  // action.chara_ids, and what remains needs a non-empty auth_token and the master tables instead
  // of chara_ids.
  if (promised == T::Status) return nullptr;
  // kind is a type test such as is_array, so one call covers both presence and type. A key holding
  // null fails too, since null is neither an array, an object nor a string.
  auto has = [](const nlohmann::json& object, const char* key, bool (nlohmann::json::*kind)() const noexcept) {
    auto it = object.find(key);
    return it != object.end() && ((*it).*kind)();
  };
  // On a const document operator[] requires the key to exist. ParseReply has already found common,
  // and the other keys are indexed only after has accepted them.
  const auto& common = doc["common"];
  if (!has(common, "user_data", &nlohmann::json::is_object)) return "common.user_data";
  for (const char* table : {"u_chara", "u_spot", "u_favorite", "u_ad"})
    if (!has(common["user_data"], table, &nlohmann::json::is_array)) return table;
  if (promised == T::Records) return nullptr;
  if (!has(doc, "action", &nlohmann::json::is_object)) return "action";
  const auto& action = doc["action"];
  if (promised == T::Round) return has(action, "chara_ids", &nlohmann::json::is_array) ? nullptr : "chara_ids";
  if (!has(action, "auth_token", &nlohmann::json::is_string) || action["auth_token"].get_ref<const std::string&>().empty())
    return "auth_token";
  for (const char* table : {"m_chara", "m_target_value", "m_talk", "m_emotion", "m_time_limit"})
    if (!has(action, table, &nlohmann::json::is_array)) return table;
  return nullptr;
}

}  // namespace

// The tests run from the outside in: body, JSON, top-level object, status code, field types, then
// the promised tables. Each relies on those before it, so their order matters.
std::optional<SaverData> Cache::ParseReply(std::string_view jsonData, ReplyTables promised) {
  if (jsonData.empty()) {
    engine::Debug::LogWarning("reply: the body is empty");
    return std::nullopt;
  }
  auto doc = engine::JsonUtility::Parse(jsonData);
  if (!doc) return std::nullopt;  // Parse said why
  if (!doc->is_object()) {
    engine::Debug::LogWarningFormat("reply: the top level is {}, not an object", engine::JsonKindName(*doc));
    return std::nullopt;
  }
  // Every reply carries its status; a body without one is not an answer of the game server.
  auto common = doc->find("common");
  if (common == doc->end() || !common->is_object()) {
    engine::Debug::LogWarning("reply: there is no \"common\" object");
    return std::nullopt;
  }
  auto code = common->find("code");
  if (code == common->end() || !code->is_number_integer()) {
    engine::Debug::LogWarning("reply: \"common.code\" is missing or not an integer");
    return std::nullopt;
  }
  // A field of the wrong type means the body is not what the server writes: taking the rest
  // would act on defaults (an empty token, a dropped record) as if the server had sent them.
  SaverData reply;
  engine::JsonPath path;
  engine::ReadJsonValue(*doc, reply, path);
  if (path.warnings() > 0) {
    engine::Debug::LogWarningFormat("reply: {} field(s) of the wrong type; the reply is not used", path.warnings());
    return std::nullopt;
  }
  // Only code 200 owes the promised tables. A reply with another code is returned without that
  // test, so a value from here means a well-formed reply, not a successful one.
  if (reply.common.code == 200)
    if (const char* missing = MissingTable(*doc, promised)) {
      engine::Debug::LogWarningFormat("reply: the success reply has no \"{}\" of the right kind", missing);
      return std::nullopt;
    }
  return reply;
}

// Both parts come from one parsed reply, and nothing is stored until parsing succeeds, so a bad
// body leaves the earlier data in place.
bool Cache::SetSaverData(std::string_view jsonData) {
  auto reply = ParseReply(jsonData);
  if (!reply) return false;
  SetMasterData(*reply);
  SetCommonData(*reply);
  return true;
}

void Cache::SetMasterData(const SaverData& reply) {
  if (S().masterData) return;  // fixed by the first successful reply of the process
  S().masterData = std::make_shared<const ::MasterData>(reply);
}

// Replaces the common part alone; the SaverData overload below also rebuilds the user data.
bool Cache::SetCommonData(std::string_view jsonData) {
  auto reply = ParseReply(jsonData);
  if (!reply) return false;
  S().common = std::make_shared<const ::Common>(*reply);
  return true;
}

void Cache::SetCommonData(const SaverData& reply) {
  S().common = std::make_shared<const ::Common>(reply);
  SetUserData(reply);
}

// Goes through SetCommonData, which calls the SaverData overload of SetUserData, so common and
// user data change together.
bool Cache::SetUserData(std::string_view jsonData) {
  auto reply = ParseReply(jsonData);
  if (!reply) return false;
  SetCommonData(*reply);
  return true;
}

void Cache::SetUserData(const SaverData& reply) {
  static const std::string kNone;
  // The earlier token is passed to the new object, or an empty one on the first reply. The new
  // object is fully built before the assignment lets go of the old one, so previous can still be
  // read.
  const std::string& previous = S().userData ? S().userData->authToken() : kNone;
  S().userData = std::make_shared<::UserData>(reply, previous);
}

std::shared_ptr<const ::MasterData> Cache::MasterData() { return S().masterData; }
// Replaces whatever is there, unlike the reply overload, which keeps the first. Passing null lets
// the next reply set it again.
void Cache::SetMasterData(std::shared_ptr<const ::MasterData> data) { S().masterData = std::move(data); }
std::shared_ptr<::UserData> Cache::UserData() { return S().userData; }
void Cache::SetUserData(std::shared_ptr<::UserData> data) { S().userData = std::move(data); }
std::shared_ptr<const ::Common> Cache::Common() { return S().common; }
void Cache::SetCommon(std::shared_ptr<const ::Common> common) { S().common = std::move(common); }

// Id 7 loads "Dewlet/Sprites/007". A missing picture gives null without an error in the log,
// unlike the bubbles and type icons.
engine::SpritePtr Cache::GetDewletSprite(int id) {
  return Cached(S().dewletSprites, id, "Dewlet/Sprites/" + ThreeDigits(id), false);
}

engine::SpritePtr Cache::GetSpeechBubbleSprites(int id) {
  return Cached(S().speechBubbleSprites, id, "Dewlet/SpeechBubble/" + ThreeDigits(id), true);
}

engine::SpritePtr Cache::GetTypeIconSprites(int id) {
  return Cached(S().typeIconSprites, id, "Dewlet/TypeIcon/" + ThreeDigits(id), true);
}

// The reference points into the table. std::map keeps it valid while other ids are added, but
// Clear destroys the entry, so do not hold it across a Clear.
const Cache::SandSprites& Cache::GetNomalSandSprite(int id) {
  auto& table = S().nomalSandSprites;
  if (auto it = table.find(id); it != table.end()) return it->second;
  // These names use the plain number, not three digits: id 7 gives "candy_small_7".
  const std::string n = std::to_string(id);
  return table
      .emplace(id, LoadSand("Collects/Sands/candy_small_" + n, "Collects/Sands/candy_medium_" + n,
                            "Collects/Sands/candy_big_" + n))
      .first->second;
}

const Cache::SandSprites& Cache::GetStageSandSprite(int id) {
  auto& table = S().stageSandSprites;
  if (auto it = table.find(id); it != table.end()) return it->second;
  const std::string stage = "Collects/Sands/stage" + std::to_string(id);
  return table.emplace(id, LoadSand(stage + "_sand_small", stage + "_sand_medium", stage + "_sand_big"))
      .first->second;
}

const Cache::SandSprites& Cache::GetDewletSandSprite() {
  // One set without an id, so an optional takes the place of a table; empty means not loaded yet.
  auto& sprites = S().dewletSandSprites;
  if (!sprites)
    sprites = LoadSand("Collects/Sands/dewlet_candy_small", "Collects/Sands/dewlet_candy_medium",
                       "Collects/Sands/dewlet_candy_big");
  return *sprites;
}

// Assigning a fresh State empties the tables and releases the data pointers together, master data
// included, so the next reply can set that again.
void Cache::Clear() { S() = State{}; }
