#pragma once
// Random identifiers (GUIDs) and a small helper that keeps one under "uuid".
#include <string>

class Uuid {
 public:
  /// Saves `uuid` under "uuid".
  static void SaveUuid(const std::string& uuid);
  /// The identifier under "uuid" ("false" when none is stored).
  static std::string LoadUuid();
  /// Saves the first 12 characters of a new GUID in its hyphenated form ("1a2b3c4d-5e6") under
  /// "uuid".
  static void CreateUuid();

  /// A new random (version 4) GUID from the system's cryptographic random source, in lower-case
  /// hexadecimal: 32 digits without hyphens, or the 8-4-4-4-12 form with them.
  static std::string NewGuid(bool hyphens = false);
};
