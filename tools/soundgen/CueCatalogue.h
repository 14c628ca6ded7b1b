#pragma once
// The game's sound cues: every name the game plays, its channel group and the packaged-resource
// folder the cue's file lives in.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/AudioBuffer.h"
#include "tools/soundgen/Loudness.h"

namespace soundgen {

struct Cue {
  std::string name;    // the cue name, also the file name
  std::string group;   // "BGM" or "SE"
  std::string folder;  // resource folder, ending in "/"
  bool loop = false;
};

// Loudness targets per group, and the common peak ceiling.
constexpr double kMusicLufs = -18.0;
constexpr double kEffectLufs = -15.0;
constexpr double kCeilingDb = -1.1;

// Every cue of the game, music first.
std::vector<Cue> CueTable();
// Resource path of a cue's file without extension ("Sounds/SE/se_button").
std::string ResourcePath(const Cue& cue);

struct RenderedCue {
  AudioBuffer audio;
  Leveling leveling;
};

// Synthesises and levels one cue; the result depends only on the cue and the seed.
RenderedCue RenderCue(const Cue& cue, uint64_t seed);

}  // namespace soundgen
