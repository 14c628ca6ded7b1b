#pragma once
// The engine-internal side of channels and sound objects: starting a sound and setting its
// channel volume are reached only through these interfaces, so game code does neither by accident.
#include <memory>

namespace Vantic::Sound {

class SoundObject;

class SoundPrivate {
 public:
  class ISoundPlayer {
   public:
    virtual ~ISoundPlayer() = default;
    /// Puts the sound on the channel and starts it.
    virtual void Play(SoundObject* obj) = 0;
  };

  class ISoundObject {
   public:
    virtual ~ISoundObject() = default;
    /// Starts the sound.
    virtual void Play() = 0;
    /// The channel volume copied into the sound.
    virtual float MasterVolume() const = 0;
    virtual void SetMasterVolume(float volume) = 0;
  };
};

}  // namespace Vantic::Sound
