/*
 * Keeps a fixed array of voices and sums the sounding ones into stereo blocks. Start claims a slot
 * and returns its index and generation; later calls compare that generation, so a handle whose
 * slot was reused has no effect. Settings and positions written by the main thread are read and
 * advanced by Mix or Skip, with mutex_ guarding both sides. A voice that reaches its end only
 * becomes inactive and keeps its clip until Stop or a new Start takes it, so mixing does not free
 * sample memory.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// std::clamp passes NaN through, so values that are not finite are replaced first: volume becomes
// 0 and pitch 1. Pitch 0 is allowed and holds the position still.
VoiceSettings Clamped(VoiceSettings s) {
  s.volume = std::clamp(std::isfinite(s.volume) ? s.volume : 0.0f, 0.0f, 1.0f);
  s.pitch = std::clamp(std::isfinite(s.pitch) ? s.pitch : 1.0f, 0.0f, 3.0f);
  s.priority = std::clamp(s.priority, 0, 256);
  return s;
}
}  // namespace

// At least one voice exists, because the search for a victim in Start reads element 0.
AudioMixer::AudioMixer(int maxVoices) : voices_(static_cast<size_t>(std::max(1, maxVoices))) {}

// Call with mutex_ held, and use the result only while it stays held. Ended voices give null too,
// even if the generation still matches.
AudioMixer::Voice* AudioMixer::Get(VoiceHandle h) {
  if (h.index < 0 || h.index >= static_cast<int>(voices_.size())) return nullptr;
  Voice& v = voices_[static_cast<size_t>(h.index)];
  return v.active && v.generation == h.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Get(VoiceHandle h) const {
  return const_cast<AudioMixer*>(this)->Get(h);
}

VoiceHandle AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double position) {
  if (!clip) return {};
  VoiceSettings s = Clamped(settings);
  // Must stay declared above the lock guard: locals are destroyed in reverse order, so the mutex
  // is released before the old clip may be freed.
  std::shared_ptr<const AudioClip> released;  // freed after the lock, on this thread
  std::lock_guard lock(mutex_);
  int slot = -1;
  for (size_t i = 0; i < voices_.size() && slot < 0; ++i)
    if (!voices_[i].active) slot = static_cast<int>(i);
  if (slot < 0) {
    // Every voice is busy: the least important one gives way, the oldest among equals.
    size_t victim = 0;
    for (size_t i = 1; i < voices_.size(); ++i) {
      const Voice& a = voices_[i];
      const Voice& b = voices_[victim];
      // With priorities 128, 200, 200 and serials 5, 9, 7, the choice moves from the first to the
      // second, then to the third as the older of the two.
      if (a.settings.priority > b.settings.priority || (a.settings.priority == b.settings.priority && a.serial < b.serial))
        victim = i;
    }
    // Only a strictly less important newcomer is refused. One of equal priority replaces the
    // chosen voice.
    if (s.priority > voices_[victim].settings.priority) return {};
    slot = static_cast<int>(victim);
  }
  Voice& v = voices_[static_cast<size_t>(slot)];
  released = std::move(v.clip);
  v.clip = std::move(clip);
  v.settings = s;
  v.position = std::clamp(position, 0.0, static_cast<double>(v.clip->samples()));
  // Starting at the target gain means no ramp, so the opening of the sound is not faded in.
  v.gain = s.mute ? 0.0f : s.volume;
  v.serial = nextSerial_++;
  // Makes handles from the slot's earlier use stale.
  v.generation += 1;
  v.active = true;
  v.paused = false;
  return {slot, v.generation};
}

void AudioMixer::Stop(VoiceHandle h) {
  std::shared_ptr<const AudioClip> released;  // freed after the lock, on this thread
  std::lock_guard lock(mutex_);
  // Checks the handle itself instead of calling Get, which returns null for an ended voice whose
  // clip still has to be released.
  if (h.index < 0 || h.index >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<size_t>(h.index)];
  if (v.generation != h.generation) return;  // the voice went to another sound meanwhile
  v.active = false;
  released = std::move(v.clip);  // also lets go of a clip that played to its end
}

void AudioMixer::SetPaused(VoiceHandle h, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Get(h)) v->paused = paused;
}

void AudioMixer::Configure(VoiceHandle h, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Get(h)) v->settings = Clamped(settings);
}

void AudioMixer::Seek(VoiceHandle h, double position) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Get(h)) v->position = std::clamp(position, 0.0, static_cast<double>(v->clip->samples()));
}

VoiceStatus AudioMixer::Status(VoiceHandle h) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Get(h);
  if (!v) return {};
  return {true, v->paused, v->position};
}

int AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.active && !v.paused) MixVoice(v, out, frames);
  // The master volume is applied before the clamp: two voices at 0.8 sum to 1.6, which at master
  // 0.5 becomes 0.8 and is not clipped.
  if (master_ != 1.0f)
    for (int i = 0; i < frames * kChannels; ++i) out[i] *= master_;
  for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Skip(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.active && !v.paused) SkipVoice(v, frames);
}

// Needs the lock held and a voice with a clip, as MixVoice does.
void AudioMixer::SkipVoice(Voice& v, int frames) {
  // The same positions, end and wrap as MixVoice reaches one frame at a time.
  const auto n = static_cast<double>(v.clip->samples());
  double pos = v.position;
  if (n == 0 || (!v.settings.loop && pos >= n)) {
    v.active = false;
    return;
  }
  if (pos >= n) pos = std::fmod(pos, n);
  // One multiplication replaces the per-frame steps. At pitch 1.5, 480 frames move 720 samples;
  // from 900 in a looping clip of 1000 that is 1620, wrapped to 620.
  pos += v.settings.pitch * frames;
  if (pos >= n) {
    if (!v.settings.loop) {
      v.active = false;
      pos = n;
    } else {
      pos = std::fmod(pos, n);
    }
  }
  v.position = pos;
  // A ramp would have finished within the block, so the gain goes straight to its target.
  v.gain = v.settings.mute ? 0.0f : v.settings.volume;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int64_t n = clip.samples();
  const int ch = clip.channels();
  const float* d = clip.data();
  const bool loop = v.settings.loop;
  double pos = v.position;
  if (n == 0 || (!loop && pos >= static_cast<double>(n))) {
    v.active = false;  // an empty clip, or seeked to its very end: over at once
    return;
  }
  if (pos >= static_cast<double>(n)) pos = std::fmod(pos, static_cast<double>(n));
  const double step = v.settings.pitch;
  const float target = v.settings.mute ? 0.0f : v.settings.volume;
  float gain = v.gain;
  // The ramp fits inside this block even when it is short. Going from 1.0 to 0.5 over 64 frames
  // changes the gain by -0.0078125 per frame.
  const int ramp = gain == target ? 0 : std::min(frames, kGainRamp);
  const float gainStep = ramp > 0 ? (target - gain) / static_cast<float>(ramp) : 0.0f;

  for (int i = 0; i < frames; ++i) {
    gain = i < ramp ? gain + gainStep : target;
    // Splits the position into a sample index and a fraction: 10.25 mixes three quarters of sample
    // 10 with one quarter of sample 11.
    const auto i0 = static_cast<int64_t>(pos);
    const auto frac = static_cast<float>(pos - static_cast<double>(i0));
    int64_t i1 = i0 + 1;
    if (i1 >= n) i1 = loop ? 0 : -1;  // past the end: the loop's start, or silence
    float l0, r0, l1 = 0, r1 = 0;
    if (ch == 1) {
      l0 = r0 = d[i0];
      if (i1 >= 0) l1 = r1 = d[i1];
    } else {
      l0 = d[2 * i0];
      r0 = d[2 * i0 + 1];
      if (i1 >= 0) {
        l1 = d[2 * i1];
        r1 = d[2 * i1 + 1];
      }
    }
    out[2 * i] += gain * (l0 + (l1 - l0) * frac);
    out[2 * i + 1] += gain * (r0 + (r1 - r0) * frac);
    pos += step;
    if (pos >= static_cast<double>(n)) {
      if (!loop) {
        v.active = false;  // played to its end; the clip stays referenced until the main thread lets go
        pos = static_cast<double>(n);
        break;
      }
      // One step can pass a very short loop more than once: 1.5 + 3 = 4.5 in a clip of 2 samples
      // wraps to 0.5, which a single subtraction would miss.
      pos = std::fmod(pos, static_cast<double>(n));
    }
  }
  v.position = pos;
  v.gain = target;
}

}  // namespace engine
