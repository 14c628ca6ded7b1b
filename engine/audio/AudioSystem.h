#pragma once
// The audio service of the running app: owns the mixer and its output, and keeps the output in
// step with the app. Chooses the sound card unless the app or the platform runs headless (or
// there is no device); then, or when the device goes away, the null output plays on the frame
// clock instead. The application pause (focus lost, sent to the background) holds the output;
// coming back resumes it where it was.
#include <functional>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class App;
class AudioOutput;

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The audio system of the running app, installed on first use.
  static AudioSystem& Require();
  /// The audio system of the running app, or nullptr.
  static AudioSystem* Find();

  /// Follows the application pause; the null output mixes the time that passed.
  void OnBeginFrame() override;
  /// After input (-90), before the game's per-frame code reads positions.
  int Order() const override { return -80; }

  AudioMixer& mixer() { return *mixer_; }
  /// True when output goes to the null device.
  bool nullOutput() const { return null_ != nullptr; }
  /// Drops the sound card (if any) and continues on the null output from now on.
  void UseNullOutput();
  /// Watches the null output's mixed blocks (tests, recordings); no effect on the sound card.
  void SetOutputTap(NullAudioOutput::Tap tap);
  /// Samples mixed by the null output so far (0 on the sound card).
  int64_t nullSamplesMixed() const { return null_ ? null_->samplesMixed() : 0; }

 private:
  App* app_ = nullptr;
  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioOutput> device_;  // the sound card, or null
  std::unique_ptr<NullAudioOutput> null_;
  NullAudioOutput::Tap tap_;
  double lastClock_ = 0;
  unsigned deviceId_ = 0;
  int listener_ = 0;
  bool paused_ = false;
};

}  // namespace engine
