#pragma once
// A resting place of the aquarium: which origin spot it is and where it lies in the space the
// creatures move in.
#include "engine/core/Vector3.h"

namespace Home {

struct Spot {
  int id = 0;                 // 1-based position in the scene's list of origin spots
  engine::Vector3 position;   // local position of that origin spot
};

}  // namespace Home
