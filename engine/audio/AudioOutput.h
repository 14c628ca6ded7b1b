#pragma once
// Where the mixer's output goes: the sound card (SdlAudioOutput) or nowhere, advanced by the
// frame clock (NullAudioOutput).
namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Holds or resumes output (the application went to the background or came back).
  virtual void SetPaused(bool paused) = 0;
  virtual bool paused() const = 0;
  /// Short name for logs.
  virtual const char* name() const = 0;
};

}  // namespace engine
