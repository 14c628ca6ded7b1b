#pragma once
// Plays catalogue sounds by name (or clips directly) on a channel; the shared body of BGMPlayer,
// SEPlayer and VoicePlayer. A name the catalogue does not list is loaded as a file of that name
// from the group's resource folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "vantic/sound/SoundData.h"

namespace Vantic::Sound {

class SoundObject;

/// Receives the started sound, or null when nothing played.
using PlayCallback = std::function<void(SoundObject*)>;

class SoundPlayerUtility {
 public:
  /// Sets the channel volume of `soundType` (nothing without a sound manager).
  static void SetVolume(const std::string& soundType, float playerVolume);
  /// Plays the catalogue sound `soundName` of `soundType`; `playCallback` receives the sound or
  /// null. Cue-sheet entries play nothing.
  static void Play(const std::string& soundType, const std::string& soundName, float volume, float pitch,
                   const PlayCallback& playCallback);
  /// Plays `clip` on `soundType` with the group's priority; null without a clip.
  static SoundObject* Play(const std::string& soundType, std::shared_ptr<engine::AudioClip> clip, float volume,
                           float pitch, std::optional<SoundData::Loop> loopData);
  /// The cue-sheet form: always null (cue sheets are not part of this game).
  static SoundObject* Play(const std::string& soundType, const std::string& filePath, const std::string& sheetName,
                           const std::string& cueName, float volume, float pitch,
                           std::optional<SoundData::Loop> loopData);
  /// Loads `fileName` from the group's resource folder and plays it; `playCallback` receives the
  /// sound or null.
  static void LoadAndPlay(const std::string& soundType, const std::string& fileName, float volume, float pitch,
                          std::optional<SoundData::Loop> loopData, const PlayCallback& playCallback);

  /// Loads the clip of catalogue sound `soundName` of `soundType` now and returns it (null for a
  /// cue-sheet entry, a missing file, or a clip that arrives later from a bundle). Holding it keeps
  /// the clip decoded, so a later Play of that sound starts without decoding inside its frame.
  static std::shared_ptr<engine::AudioClip> Preload(const std::string& soundType, const std::string& soundName);

  /// Where a name of `soundType` is loaded from: the group's folder + "/" (added only when
  /// missing) + the name; the bare name without a group.
  static std::string ResourcePath(const std::string& soundType, const std::string& fileName);
};

}  // namespace Vantic::Sound
