#pragma once
// The short effect cues: button presses, countdown, start and end, sand, alarms, creature sounds
// and the magical flourishes of the dialogs.
#include <functional>
#include <string>
#include <vector>

#include "tools/common/Rng.h"
#include "tools/soundgen/AudioBuffer.h"

namespace soundgen {

struct EffectRecipe {
  std::string name;
  std::function<void(const Placement&, tools::Rng&)> render;
  double room = 0;  // reverb wet level
};

// Every effect cue, in the order of the cue table.
std::vector<EffectRecipe> EffectRecipes();

// Renders a recipe: the sound, its room, and a trimmed, faded tail.
AudioBuffer RenderEffect(const EffectRecipe& recipe, tools::Rng& rng);

}  // namespace soundgen
