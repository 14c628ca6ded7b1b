#pragma once
// The voices of the synthesiser. Each renders one note into a placement: additive and FM tones,
// a plucked string, a breathy flute, a soft pad, a round bass and a few soft drums.
#include "tools/common/Rng.h"
#include "tools/soundgen/AudioBuffer.h"

namespace soundgen {

enum class Voice { Bell, MusicBox, Marimba, Kalimba, Pluck, Flute, Pad, Bass, SoftSquare, Brass };
enum class Drum { Kick, Snare, Clap, Shaker, Hat, Tom };

struct NoteEvent {
  double start = 0;     // seconds
  double length = 0.5;  // seconds the note is held
  double midi = 60;
  double velocity = 0.8;
  double pan = 0;
};

// Renders a note; its release tail is written past `length`.
void PlayVoice(const Placement& out, Voice voice, const NoteEvent& note, tools::Rng& rng);
void PlayDrum(const Placement& out, Drum drum, double start, double velocity, double pan, tools::Rng& rng);

}  // namespace soundgen
