#pragma once
// Background music on the "BGM" channel. Switching music fades the old music out over
// STOP_FADEOUT_SEC while the new one starts at once at full volume; asking for the music that
// already plays keeps it running without a restart.
#include <memory>
#include <optional>
#include <string>

#include "vantic/sound/SoundPlayerUtility.h"

namespace Vantic::Sound {

class BGMPlayer {
 public:
  /// Fade-out of the music being replaced, in seconds.
  inline static float STOP_FADEOUT_SEC = 0.5f;

  /// The music channel's volume.
  static void SetVolume(float playerVolume);
  /// Plays catalogue music `soundName` with the catalogue's loop setting.
  static void Play(const std::string& soundName, float volume = 1, float pitch = 1,
                   const PlayCallback& playCallback = nullptr);
  /// Plays catalogue music `soundName`, looping the whole clip when `loop`, else once.
  static void Play(const std::string& soundName, bool loop, float volume = 1, float pitch = 1,
                   const PlayCallback& playCallback = nullptr);
  /// Plays `clip` as music, looping the whole clip when `loop`.
  static SoundObject* Play(std::shared_ptr<engine::AudioClip> clip, bool loop, float volume = 1, float pitch = 1);
  /// Plays `clip` as music with the given loop region (none: once).
  static SoundObject* Play(std::shared_ptr<engine::AudioClip> clip, float volume = 1, float pitch = 1,
                           std::optional<SoundData::Loop> loopData = std::nullopt);
  /// Loads catalogue music `soundName` ahead of its Play; keep the result while the music may start.
  static std::shared_ptr<engine::AudioClip> Preload(const std::string& soundName);
  /// Fades out every music except one whose clip is named `nextBgmName`, which is returned (the
  /// latest such one) to be kept; "" fades out all music.
  static SoundObject* StopCurrentBGM(const std::string& nextBgmName = "");

 private:
  /// Brings kept music back to what was asked for.
  static void Keep(SoundObject* current, float volume, float pitch, std::optional<SoundData::Loop> loopData);
  static SoundObject* PlayClip(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch,
                               std::optional<SoundData::Loop> loopData);
};

}  // namespace Vantic::Sound
