#pragma once
// The process-wide preference stores. `Prefs` is the engine preference store kept in the user
// data folder (Platform::UserDataPath(), or the folder given with SetFolder by the command line or
// a test); `Prefs::secure()` is the scrambling store over it, with the install secret in the same
// folder. Both open on first use.
//
//   Prefs::SetInt("runs", Prefs::GetInt("runs") + 1);
//   Prefs::secure().SetString("uuid", id);
//   Prefs::Save();
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SecurePrefs.h"

namespace engine {

class Prefs {
 public:
  /// Chooses the folder of the stores (before first use, or to switch: the open stores are
  /// closed without saving). An empty path returns to the user data folder.
  static void SetFolder(const std::filesystem::path& folder);
  /// The folder the stores live in.
  static std::filesystem::path folder();
  /// Forgets the open stores (unsaved changes are dropped); the next use loads them again.
  static void Close();

  /// The engine preference store.
  static PreferenceStore& store();
  /// The scrambling store over it.
  static SecurePrefs& secure();

  static bool HasKey(std::string_view key) { return store().HasKey(key); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return store().GetString(key, defaultValue);
  }
  static int GetInt(std::string_view key, int defaultValue = 0) { return store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return store().GetFloat(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
  static void SetInt(std::string_view key, int value) { store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
  static void DeleteKey(std::string_view key) { store().DeleteKey(key); }
  static void DeleteAll() { store().DeleteAll(); }
  /// Writes the store to disk atomically; false (logged) when the disk refused.
  static bool Save() { return store().Save(); }
};

}  // namespace engine
