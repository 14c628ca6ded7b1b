#pragma once
// The scrambling preference store: keeps keys and values unreadable in the engine store's file.
//
//   key   → lower-case hex of HMAC-SHA-256(name key, key)          (64 characters)
//   value → Base64 of  version u8 (1) | type u8 | nonce (12) | AES-256-GCM ciphertext | tag (16)
//           associated data = "DWSP" | version | type | original key, so a value copied to
//           another key or relabelled as another type fails to open.
// The name key and the value key are derived from the per-install secret with HMAC-SHA-256
// under distinct labels. A fresh random nonce is drawn for every value written.
//
// A value that fails to open or parse reads as missing (the caller's default) with an error in
// the log, never a crash. Asking for a type other than the one stored also gives the default.
#include <string>
#include <string_view>

#include "engine/prefs/InstallSecret.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

class SecurePrefs {
 public:
  /// Scrambles into `store` (which must outlive this object) with the given install secret.
  SecurePrefs(PreferenceStore& store, const InstallSecret& secret);
  ~SecurePrefs();
  SecurePrefs(const SecurePrefs&) = delete;
  SecurePrefs& operator=(const SecurePrefs&) = delete;

  /// The name under which the engine store holds `key`, so callers can test and delete keys in
  /// the engine store directly.
  std::string TransformKey(std::string_view key) const;

  /// True when the engine store holds the transformed key.
  bool HasKey(std::string_view key) const;
  /// The stored string, or `defaultValue` when missing, unreadable or not a string.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// The stored int, or `defaultValue` when missing, unreadable or not an int.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The stored float, or `defaultValue` when missing, unreadable or not a float.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// Sets a scrambled value in the engine store (in memory; Save makes it last).
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  /// Removes the transformed key from the engine store.
  void DeleteKey(std::string_view key);
  /// Writes the engine store to disk (see PreferenceStore::Save).
  bool Save();

  PreferenceStore& store() { return store_; }

 private:
  std::string Seal(std::string_view key, PrefType type, std::string_view plain) const;
  bool Open(std::string_view key, PrefType type, std::string& plain) const;

  PreferenceStore& store_;
  unsigned char nameKey_[32];
  unsigned char valueKey_[32];
};

}  // namespace engine
