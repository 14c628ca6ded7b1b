/*
 * Joins the music styles and effect recipes into one cue list, then renders a cue by looking its
 * recipe up again by name. The group set in CueTable decides which list RenderCue searches, and a
 * name not found there throws.
 */
#include "tools/soundgen/CueCatalogue.h"

#include <stdexcept>

#include "tools/common/Rng.h"
#include "tools/soundgen/MusicTrack.h"
#include "tools/soundgen/SoundEffect.h"

namespace soundgen {

std::vector<Cue> CueTable() {
  std::vector<Cue> cues;
  for (const auto& m : MusicStyles()) cues.push_back({m.name, "BGM", "Sounds/BGM/", true});
  for (const auto& e : EffectRecipes()) cues.push_back({e.name, "SE", "Sounds/SE/", false});
  return cues;
}

std::string ResourcePath(const Cue& cue) { return cue.folder + cue.name; }

RenderedCue RenderCue(const Cue& cue, uint64_t seed) {
  // The cue name picks the random stream, so renaming a cue changes its sound even if its recipe
  // stays the same.
  tools::Rng rng(tools::HashName(cue.name, seed));
  if (cue.group == "BGM") {
    for (const auto& m : MusicStyles())
      if (m.name == cue.name) {
        RenderedCue r{RenderMusic(m, rng), {}};
        r.leveling = Normalise(r.audio, kMusicLufs, kCeilingDb);
        return r;
      }
  } else {
    for (const auto& e : EffectRecipes())
      if (e.name == cue.name) {
        RenderedCue r{RenderEffect(e, rng), {}};
        r.leveling = Normalise(r.audio, kEffectLufs, kCeilingDb);
        return r;
      }
  }
  throw std::logic_error("no recipe for cue " + cue.name);
}

}  // namespace soundgen
