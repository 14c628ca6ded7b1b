#pragma once
// The engine preference store: string, int and float values by key, kept in memory and written
// to one file on Save. The file is loaded when the store opens; a file that cannot be read back
// (bad magic, wrong checksum, truncated) opens as an empty store with an error logged, and the
// file is kept aside as "<name>.corrupt" so nothing is silently destroyed.
//
// One store per file and per process; the store is used from the main thread only.
//
// File layout (little-endian):
//   magic "DWPREFS\n" (8 bytes) | format version u32 (1) | entry count u32 | body length u64 |
//   SHA-256 of the body (32 bytes) | body
//   body = entries, each: type u8 (1 int, 2 float, 3 string) | key length u32 | key bytes |
//          value: int32, or float bits u32, or string length u32 + bytes
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType : uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

class PreferenceStore {
 public:
  /// Name of the store's file inside the user data folder.
  static constexpr const char* kFileName = "prefs.dat";
  /// Largest store file that is read (anything bigger is treated as damaged).
  static constexpr size_t kMaxFileBytes = 64u << 20;

  /// Opens the store kept in `file` and loads it (a missing file is an empty store).
  explicit PreferenceStore(std::filesystem::path file);

  /// The file the store saves to.
  const std::filesystem::path& file() const { return file_; }

  /// True when a value of any type is held under `key`.
  bool HasKey(std::string_view key) const;
  /// Type of the value under `key` (None when absent).
  PrefType TypeOf(std::string_view key) const;
  /// The string under `key`, or `defaultValue` when absent or not a string.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// The int under `key`, or `defaultValue` when absent or not an int.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The float under `key`, or `defaultValue` when absent or not a float.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

  /// Sets a value in memory (replacing any value of any type under the key); Save makes it last.
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  /// Removes one key (in memory).
  void DeleteKey(std::string_view key);
  /// Removes every key (in memory).
  void DeleteAll();
  /// Every key, sorted.
  std::vector<std::string> Keys() const;

  /// Writes the whole store to its file atomically. False (logged) when the disk refused; the
  /// previous file is then unchanged and the values stay in memory.
  bool Save();
  /// Drops unsaved changes and loads the file again.
  void Reload();

  /// True when the last load found a damaged file (it was kept aside and the store started empty).
  bool loadedDamagedFile() const { return damaged_; }

  /// The file image of a set of values (exposed for tests of the format).
  std::vector<uint8_t> Serialize() const;

 private:
  using Value = std::variant<int32_t, float, std::string>;
  static std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::vector<uint8_t>& bytes,
                                                                       std::string& why);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool damaged_ = false;
};

}  // namespace engine
