#pragma once
// Background music: each track is a short seamless loop with a melody, chords, bass and (for
// the livelier screens) soft drums, composed from its style description and the seed.
#include <string>
#include <vector>

#include "tools/common/Rng.h"
#include "tools/soundgen/AudioBuffer.h"
#include "tools/soundgen/Instruments.h"

namespace soundgen {

enum class Accompaniment { Arpeggio, Offbeat, Broken };
enum class BassLine { RootFifth, Walking, Pulse, Long };
enum class Groove { None, Light, Pop, Busy };

struct MusicStyle {
  std::string name;
  int bpm = 100;               // beats of 60/bpm seconds; chosen so a beat is a whole number of frames
  int bars = 16;               // 4 beats each
  int root = 60;               // MIDI note of the tonic
  std::vector<int> scale;      // semitones of the seven scale degrees
  std::vector<int> chords;     // scale degree of each bar's chord
  std::string form;            // one letter per two bars: equal letters repeat a phrase
  Voice lead = Voice::Bell;
  Voice accompaniment = Voice::MusicBox;
  Accompaniment pattern = Accompaniment::Arpeggio;
  bool pad = true;
  BassLine bass = BassLine::RootFifth;
  Groove groove = Groove::Light;
  double density = 0.5;        // 0 calm .. 1 busy melody
  double reverb = 0.3;         // wet level
};

// The five screen tracks, in cue order: title, home, search, sieve, result.
std::vector<MusicStyle> MusicStyles();

// Renders one loop; its length is bars x 4 beats exactly, and its end flows into its start.
AudioBuffer RenderMusic(const MusicStyle& style, tools::Rng& rng);

}  // namespace soundgen
