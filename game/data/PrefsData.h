#pragma once
// The values the game keeps on the device between launches, all through one facade over the
// engine's scrambling preference store (engine::Prefs::secure()). Every save is flushed to disk at
// once. Key names are in PrefsDeffine.
//
// Value encodings: ints and flags (1 = set) with the store's int values, volumes with its float
// values, strings with its string values, and lists of ids as Base64 text of a .NET binary
// serialisation stream of a List<int> (NrbfIntList).
//
// The two badge lists are read from the store once per process and then kept in memory; every
// change is written through at once. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PrefsData {
 public:
  /// Volume of a fresh install, and the largest volume.
  static constexpr float MaxVolume = 1.0f;
  /// What LoadStringData answers for a key that is not stored.
  static constexpr const char* kMissingString = "false";

  /// True when the store holds `key` (of any type).
  static bool IsKey(std::string_view key);
  /// The stored string, or "false" when missing.
  static std::string LoadStringData(std::string_view key);
  /// The stored int, or 0.
  static int LoadIntData(std::string_view key);
  /// The stored float, or 0.
  static float LoadFloatData(std::string_view key);
  /// True when the stored int is not 0.
  static bool LoadBoolUserData(std::string_view key);
  /// The stored id list, or an empty list when the key is missing. A stored text that cannot be
  /// decoded logs an error and reads as an empty list.
  static std::vector<int> LoadListData(std::string_view key);
  /// The same as LoadListData.
  static std::vector<int> LoadListUserData(std::string_view key) { return LoadListData(key); }

  /// Sets a value and flushes the store to disk.
  static void SaveStringData(std::string_view key, std::string_view value);
  static void SaveIntData(std::string_view key, int value);
  static void SaveFloatData(std::string_view key, float value);
  /// Encodes the list, stores it as a string and flushes.
  static void SaveListData(std::string_view key, const std::vector<int>& value);

  /// The stored text of a list: Base64 of its serialisation stream.
  static std::string Serialize(const std::vector<int>& list);
  /// The list a stored text holds; nullopt (with `why`) when the text is not Base64 of a list of
  /// 32-bit integers. Trailing bytes after the stream (zero padding) are ignored.
  static std::optional<std::vector<int>> Deserialize(std::string_view text, std::string* why = nullptr);

  /// Removes one key and flushes.
  static void DeleteUserData(std::string_view key);
  /// Erases every key of the engine preference store (identifier, flags, lists and volumes
  /// alike) and flushes. The lists already read by this process are forgotten with them; the
  /// volumes in use stay as they are.
  static void DeleteAllUserData();

  /// Reads both volumes: a stored one is used (held to 0..1), a missing one, or one that cannot be
  /// read (logged), becomes MaxVolume and is stored.
  static void LoadUserVolume();
  /// Sets both volumes and stores them.
  static void SetUserVolume(float bgmVolume, float seVolume);
  /// The volumes in use (MaxVolume until LoadUserVolume or SetUserVolume ran).
  static float BgmVolume();
  static float SeVolume();

  /// Ids badged as new in the Library (read from "newDewletId" on first use).
  static const std::vector<int>& NewDewletUserData();
  /// Appends `content` and saves the list, unless the list already holds it (then nothing is
  /// written).
  static void AddNewDewletUserData(int content);
  /// Removes the first copy of `content` (if any) and saves the list.
  static void RemoveNewDewletUserData(int content);
  /// Ids with a newly revealed description (read from "featureDewletId" on first use).
  static const std::vector<int>& FeatureDewletUserData();
  static void AddFeatureDewletUserData(int content);
  static void RemoveFeatureDewletUserData(int content);

  /// Forgets what this process has read (the lists and volumes), as at a new start; the next
  /// use reads the store again.
  static void ForgetLoadedState();

 private:
  struct State;
  static State& S();
  static std::vector<int>& List(std::optional<std::vector<int>>& cache, const char* key);
  static void Add(std::optional<std::vector<int>>& cache, const char* key, int content);
  static void Remove(std::optional<std::vector<int>>& cache, const char* key, int content);
  static void Flush();
};
