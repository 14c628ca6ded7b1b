#pragma once
// One trip of a Home creature and the stay after it. A new record has no target, no flags and
// zero times.
#include <optional>

#include "game/home/Spot.h"

namespace Home {

struct MoveData {
  std::optional<Spot> targetSpot;  // where the creature swims to
  bool emotionFlag = false;        // show an emotion bubble during the trip
  float emotionWaitTime = 0;       // seconds from the start of the trip to that bubble
  bool wordFlag = false;           // after arriving, signal that the creature wants to talk
  float stayTime = 0;              // seconds of rest at the spot
};

}  // namespace Home
