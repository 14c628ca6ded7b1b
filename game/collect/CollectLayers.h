#pragma once
// The physics layers of the sifting field. Each call names the layer when it is not yet named
// (PhysicsLayers keeps the names for the whole process) and returns its index.
#include "engine/physics/PhysicsLayers.h"

class CollectLayers {
 public:
  static constexpr const char* SIEVE = "Sieve";
  static constexpr const char* SAND = "Sand";
  static constexpr const char* DEWLET = "Dewlet";

  static int Sieve() { return engine::PhysicsLayers::AddLayer(SIEVE); }
  static int Sand() { return engine::PhysicsLayers::AddLayer(SAND); }
  static int Dewlet() { return engine::PhysicsLayers::AddLayer(DEWLET); }
};
