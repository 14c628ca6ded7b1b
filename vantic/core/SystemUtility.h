#pragma once
// Digests, random tokens, copies and type look-up by name.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantic {

class SystemUtility {
 public:
  /// MD5 of the UTF-8 bytes as 32 upper-case hex digits; "" for an empty string.
  static std::string ComputeHashMD5(std::string_view s);
  /// MD5 as 32 upper-case hex digits; "Empty" for missing bytes.
  static std::string ComputeHashMD5(const std::vector<unsigned char>* bytes);
  /// MD5 of a whole file as 32 upper-case hex digits, read in pieces (any size); nothing when it
  /// cannot be read, or when `cancel` becomes true on the way. `bytesRead` (when given) receives
  /// how many bytes were read.
  static std::optional<std::string> ComputeFileHashMD5(const std::string& path, const std::atomic<bool>* cancel = nullptr,
                                                       uint64_t* bytesRead = nullptr);
  /// SHA-512 as 128 upper-case hex digits; nothing for an empty string.
  static std::optional<std::string> ComputeHashSHA512(std::string_view s);
  /// SHA-512 as 128 upper-case hex digits; nothing for missing or empty bytes.
  static std::optional<std::string> ComputeHashSHA512(const std::vector<unsigned char>* bytes);
  /// tokenLength cryptographically random bytes as upper-case hex; nothing when tokenLength ≤ 0.
  static std::optional<std::string> CreateToken(int tokenLength = 32);
  /// A deep copy (C++ value semantics: the copy constructor of a value type).
  template <class T>
  static T Clone(const T& original) {
    return T(original);
  }

  /// A type known by name: creates a fresh default instance (nothing loads code by name).
  using Factory = std::function<std::shared_ptr<void>()>;
  struct TypeInfo {
    std::string fullName;   // "Game.Data.UserInfo" style, or the plain name
    std::string shortName;  // "UserInfo"
    std::string module;     // "game" or "vantic"
    Factory create;
  };
  /// Registers a named type (done by the code that defines it).
  static void RegisterType(TypeInfo info);
  /// Finds a registered type: by the name qualified with the game's module, by the plain name,
  /// by simple name in the game's module, then by simple name in the library (with shortName).
  static const TypeInfo* GetType(const std::string& name, bool shortName = false);
  /// Finds a registered type within one module (by simple name with shortName, else full name).
  static const TypeInfo* GetType(const std::string& module, const std::string& name, bool shortName);
  /// Every registered type of a module.
  static std::vector<const TypeInfo*> GetAssemblyTypes(const std::string& module);
  /// The application's data folder (a trailing "/Assets" cut off) joined with assetPath.
  static std::string GetLocalPath(const std::string& assetPath);
  /// Lower-case or upper-case hex of bytes.
  static std::string ToHex(const unsigned char* data, size_t n, bool upper = true);
};

}  // namespace Vantic
