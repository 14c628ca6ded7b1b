#pragma once
// The sound types (channel names) the players use. The engine accepts any other string too.
namespace Vantic::Sound {

struct SoundType {
  static constexpr const char* BGM = "BGM";
  static constexpr const char* SE = "SE";
  static constexpr const char* VOICE = "VOICE";
  /// Known to the catalogue; no player plays it.
  static constexpr const char* JINGLE = "JINGLE";
};

}  // namespace Vantic::Sound
