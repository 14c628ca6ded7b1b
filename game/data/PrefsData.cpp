/*
 * Moves the game's settings between memory and the scrambling preference store. Single values go
 * straight to the store, and each save ends in a flush. Volumes and the two badge lists also live
 * in one process-wide State: volumes are filled by LoadUserVolume or SetUserVolume, lists on first
 * use. List changes alter the copy in memory first and then write the whole list as text, through
 * Serialize and SaveStringData.
 */
#include "game/data/PrefsData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Base64.h"
#include "game/data/NrbfIntList.h"
#include "game/data/PrefsDeffine.h"

// An empty optional means the list has not been read yet, which differs from a list that was read
// and holds nothing.
struct PrefsData::State {
  float bgmVolume = MaxVolume;
  float seVolume = MaxVolume;
  std::optional<std::vector<int>> newDewlet;
  std::optional<std::vector<int>> featureDewlet;
};

PrefsData::State& PrefsData::S() {
  static State state;
  return state;
}

namespace {
engine::SecurePrefs& Store() { return engine::Prefs::secure(); }

// A stored volume is outside input: keep it in 0..1, and a value that is not a number is full.
float CheckedVolume(float v, std::string_view key) {
  // Tested first because a NaN would pass through the clamp unchanged. Infinity also ends as full
  // volume, while 1.7 is held to 1 and -0.2 to 0.
  if (!std::isfinite(v)) {
    engine::Debug::LogWarningFormat("stored {} is not a number; full volume is used", key);
    return PrefsData::MaxVolume;
  }
  if (v < 0.0f || v > PrefsData::MaxVolume)
    engine::Debug::LogWarningFormat("stored {} lies outside 0..1; it is held to that range", key);
  return std::clamp(v, 0.0f, PrefsData::MaxVolume);
}
}  // namespace

void PrefsData::Flush() { Store().Save(); }

bool PrefsData::IsKey(std::string_view key) {
  // The engine store holds the scrambled name, so the test goes through the transformed key.
  return engine::Prefs::store().HasKey(Store().TransformKey(key));
}

std::string PrefsData::LoadStringData(std::string_view key) { return Store().GetString(key, kMissingString); }
int PrefsData::LoadIntData(std::string_view key) { return Store().GetInt(key, 0); }
float PrefsData::LoadFloatData(std::string_view key) { return Store().GetFloat(key, 0.0f); }
bool PrefsData::LoadBoolUserData(std::string_view key) { return LoadIntData(key) != 0; }

std::vector<int> PrefsData::LoadListData(std::string_view key) {
  // A missing key is answered here, so it is not logged as a damaged list.
  if (!Store().HasKey(key)) return {};
  std::string why;
  auto list = Deserialize(Store().GetString(key), &why);
  if (!list) {
    // A damaged list only costs badges; the game goes on with none.
    engine::Debug::LogErrorFormat("stored list '{}' could not be read ({}); it is treated as empty", key, why);
    return {};
  }
  return std::move(*list);
}

void PrefsData::SaveStringData(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
  Flush();
}

void PrefsData::SaveIntData(std::string_view key, int value) {
  Store().SetInt(key, value);
  Flush();
}

void PrefsData::SaveFloatData(std::string_view key, float value) {
  Store().SetFloat(key, value);
  Flush();
}

void PrefsData::SaveListData(std::string_view key, const std::vector<int>& value) {
  SaveStringData(key, Serialize(value));
}

std::string PrefsData::Serialize(const std::vector<int>& list) { return Base64::Encode(NrbfIntList::Write(list)); }

// Fails in two stages, the text encoding and then the stream, and `why` tells which one.
std::optional<std::vector<int>> PrefsData::Deserialize(std::string_view text, std::string* why) {
  auto bytes = Base64::Decode(text);
  if (!bytes) {
    if (why) *why = "the text is not Base64";
    return std::nullopt;
  }
  return NrbfIntList::Read(*bytes, why);
}

void PrefsData::DeleteUserData(std::string_view key) {
  // Goes to the engine store directly, so the key must be transformed first, as in IsKey.
  engine::Prefs::store().DeleteKey(Store().TransformKey(key));
  Flush();
}

void PrefsData::DeleteAllUserData() {
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  // The lists read before belong to the player just wiped; the next write must not bring them
  // back. Emptied in place (the store now holds none), so references handed out stay valid.
  for (auto* list : {&S().newDewlet, &S().featureDewlet})
    if (*list) (*list)->clear();
}

void PrefsData::LoadUserVolume() {
  auto load = [](const char* key, float& volume) {
    if (IsKey(key)) {
      // A value that is there but cannot be read (another type, a value that does not open) is
      // no reason to start muted: it counts as missing.
      const float stored = Store().GetFloat(key, std::numeric_limits<float>::quiet_NaN());
      // NaN is the default passed to GetFloat, so it marks a failed read. Infinity gets past this
      // test and is handled by CheckedVolume.
      if (!std::isnan(stored)) {
        volume = CheckedVolume(stored, key);
        return;
      }
      engine::Debug::LogWarningFormat("stored {} cannot be read; full volume is used", key);
    }
    // Storing the default means the next launch finds the key. A stored value that was merely out
    // of range is corrected in memory only.
    volume = MaxVolume;
    SaveFloatData(key, volume);
  };
  load(PrefsDeffine::BGM_VOLUME, S().bgmVolume);
  load(PrefsDeffine::SE_VOLUME, S().seVolume);
}

void PrefsData::SetUserVolume(float bgmVolume, float seVolume) {
  S().bgmVolume = bgmVolume;
  S().seVolume = seVolume;
  // Both values are set before a single flush, where SaveFloatData would write to disk twice.
  Store().SetFloat(PrefsDeffine::BGM_VOLUME, bgmVolume);
  Store().SetFloat(PrefsDeffine::SE_VOLUME, seVolume);
  Flush();
}

float PrefsData::BgmVolume() { return S().bgmVolume; }
float PrefsData::SeVolume() { return S().seVolume; }

std::vector<int>& PrefsData::List(std::optional<std::vector<int>>& cache, const char* key) {
  // A missing or unreadable list still fills the cache, as an empty one, so the store is not read
  // again on the next call.
  if (!cache) cache = LoadListData(key);
  return *cache;
}

void PrefsData::Add(std::optional<std::vector<int>>& cache, const char* key, int content) {
  auto& list = List(cache, key);
  // With 3, 5 in the list, adding 5 stops here, while adding 8 saves 3, 5, 8.
  if (std::find(list.begin(), list.end(), content) != list.end()) return;
  list.push_back(content);
  SaveListData(key, list);
}

void PrefsData::Remove(std::optional<std::vector<int>>& cache, const char* key, int content) {
  auto& list = List(cache, key);
  // Erasing keeps the order of the remaining ids. The list is saved even when the id was not
  // found.
  if (auto it = std::find(list.begin(), list.end(), content); it != list.end()) list.erase(it);
  SaveListData(key, list);
}

// Each cache must be passed with its own key here and in the calls below; a mixed pair would save
// one list over the other.
const std::vector<int>& PrefsData::NewDewletUserData() { return List(S().newDewlet, PrefsDeffine::NEW_DEWLET_ID); }
void PrefsData::AddNewDewletUserData(int content) { Add(S().newDewlet, PrefsDeffine::NEW_DEWLET_ID, content); }
void PrefsData::RemoveNewDewletUserData(int content) {
  Remove(S().newDewlet, PrefsDeffine::NEW_DEWLET_ID, content);
}

const std::vector<int>& PrefsData::FeatureDewletUserData() {
  return List(S().featureDewlet, PrefsDeffine::FEATURE_DEWLET_ID);
}
void PrefsData::AddFeatureDewletUserData(int content) {
  Add(S().featureDewlet, PrefsDeffine::FEATURE_DEWLET_ID, content);
}
void PrefsData::RemoveFeatureDewletUserData(int content) {
  Remove(S().featureDewlet, PrefsDeffine::FEATURE_DEWLET_ID, content);
}

// Replaces the whole State, so references to the lists obtained earlier are no longer valid,
// unlike after DeleteAllUserData. The volumes return to full until they are loaded again.
void PrefsData::ForgetLoadedState() { S() = State{}; }
