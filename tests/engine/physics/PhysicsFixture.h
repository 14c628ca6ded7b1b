#pragma once
// Shared set-up of the physics tests: an app on the virtual clock, a sieve rim on the layer
// "Sieve", balls with bodies, and a handler that records the contact callbacks it receives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ICollisionHandler2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

struct Report {
  std::string kind;   // "enter", "exit", "trigger-enter", "trigger-exit"
  std::string other;  // the other object's name
  std::string layer;  // the other object's layer name
  bool operator==(const Report&) const = default;
  friend void PrintTo(const Report& r, std::ostream* os) { *os << r.kind << "/" << r.other << "/" << r.layer; }
};

class Recorder : public Behaviour, public ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c); }
  void OnTriggerEnter2D(const Collision2D& c) override { Add("trigger-enter", c); }
  void OnTriggerExit2D(const Collision2D& c) override { Add("trigger-exit", c); }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& r : reports) n += r.kind == kind ? 1 : 0;
    return n;
  }
  std::vector<Report> reports;

 private:
  void Add(const char* kind, const Collision2D& c) {
    reports.push_back({kind, c.gameObject() ? c.gameObject()->name() : "", c.layerName()});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PhysicsLayers::ResetToDefaults();
    sieveLayer = PhysicsLayers::AddLayer("Sieve");
  }
  void TearDown() override { PhysicsLayers::ResetToDefaults(); }

  /// The sieve rim: a 64-sided loop of radius 3 around the origin on the layer "Sieve".
  GameObject* MakeRim(float radius = 3.0f) {
    auto* rim = GameObject::Create("Rim");
    rim->SetLayer(sieveLayer);
    rim->AddComponent<ChainCollider2D>()->SetCircle(radius, 64);
    return rim;
  }
  /// A ball with a dynamic body of mass 1 and a circle collider.
  GameObject* MakeBall(const std::string& name, Vector2 at, float radius = 0.25f) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return go;
  }
  /// One frame of exactly one fixed physics step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app.Step(0.02f);
  }

  App app;
  int sieveLayer = -1;
};

}  // namespace physics_test
