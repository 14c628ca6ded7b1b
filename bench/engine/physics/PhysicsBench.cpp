// Cost of one physics step of the sifting field: N circle bodies (grains) inside the sieve rim,
// pushed by a tilt impulse every third step, next to a plain Box2D loop with the same bodies
// that reads every pose back as a renderer would. Target (release build): the engine's step
// ≤ 1.2 × the plain loop, for 50 and 500 bodies.
//   bench_physics   (release build; compare BM_EngineStep with BM_PlainBox2DStep of the same size)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kRimSegments = 64;  // as the game's rim
constexpr float kRimRadius = 3.0f;
constexpr float kGrainRadius = 0.1f;
constexpr int kWarmUpSteps = 100;

struct Grain {
  float x, y, drag;
};

// The same seeded layout for both loops.
std::vector<Grain> Layout(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::vector<Grain> out;
  for (int i = 0; i < n; ++i) {
    float a = u(rng) * 6.2831855f;
    float r = std::sqrt(u(rng)) * 2.7f;
    out.push_back({r * std::cos(a), r * std::sin(a), static_cast<float>(3 + static_cast<int>(u(rng) * 4))});
  }
  return out;
}

// The tilt of step `i`: a slowly turning push, as a player circling the phone gives.
b2Vec2 Tilt(int i) {
  float a = static_cast<float>(i) * 0.05f;
  return {1.2f * std::cos(a), 1.2f * std::sin(a)};
}

// The sieve rim as the engine builds it (the chain and its backstop), copied into `world`.
void CopyEngineRim(b2World& world, float backstop) {
  App app;
  auto* rim = GameObject::Create("Rim");
  auto* chain = rim->AddComponent<ChainCollider2D>();
  chain->SetBackstop(backstop);
  chain->SetCircle(kRimRadius, kRimSegments);
  b2BodyDef rimDef;
  b2Body* copy = world.CreateBody(&rimDef);
  // Box2D lists fixtures newest first; copying them oldest first keeps the same proxy order.
  std::vector<b2Fixture*> fixtures;
  for (b2Body* b = PhysicsWorld::Get().box2d().GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
  for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
    b2FixtureDef fd;
    fd.shape = (*it)->GetShape();
    fd.friction = (*it)->GetFriction();
    copy->CreateFixture(&fd);
  }
}

// Where the bodies ended up, to show that both loops simulated the same thing.
template <class F>
std::string Checksum(size_t n, F position) {
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    b2Vec2 p = position(i);
    sum += p.x * static_cast<double>(i + 1) + p.y;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, " [end state %.6f]", sum);
  return buf;
}

void BM_PlainBox2DStep(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  float backstop = static_cast<float>(state.range(1));
  b2World world(b2Vec2(0, 0));
  CopyEngineRim(world, backstop);

  std::vector<b2Body*> bodies;
  for (const Grain& g : Layout(n)) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(g.x, g.y);
    bd.linearDamping = g.drag;
    bd.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = kGrainRadius;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
    b2MassData md;
    b->GetMassData(&md);
    md.I *= 1.0f / md.mass;
    md.mass = 1.0f;
    b->SetMassData(&md);
    bodies.push_back(b);
  }
  struct Pose {
    float x, y, angle;
  };
  std::vector<Pose> poses(bodies.size());
  int step = 0;
  auto one = [&] {
    if (step % 3 == 0)
      for (b2Body* b : bodies) b->ApplyLinearImpulseToCenter(Tilt(step), true);
    world.Step(kDt, 8, 3);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const b2Vec2& p = bodies[i]->GetPosition();
      poses[i] = {p.x, p.y, bodies[i]->GetAngle()};
    }
    ++step;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) one();
  for (auto _ : state) {
    one();
    benchmark::DoNotOptimize(poses.data());
  }
  state.SetLabel(std::to_string(n) + " bodies, plain Box2D" + (backstop > 0 ? "" : ", rim without backstop") +
                 Checksum(bodies.size(), [&](size_t i) { return bodies[i]->GetPosition(); }));
}

void BM_EngineStep(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  bool nested = state.range(1) != 0;
  float backstop = static_cast<float>(state.range(2));
  App app;
  PhysicsWorld& world = PhysicsWorld::Get();
  auto* rim = GameObject::Create("Rim");
  auto* chain = rim->AddComponent<ChainCollider2D>();
  chain->SetBackstop(backstop);
  chain->SetCircle(kRimRadius, kRimSegments);
  // In the game the grains are children of the sand manager.
  auto* manager = GameObject::Create("SandManager");
  std::vector<Rigidbody2D*> bodies;
  for (const Grain& g : Layout(n)) {
    // Set up while inactive, as a template copy is, so the body gets its final shape at once.
    auto* go = GameObject::Create("Grain", nested ? manager->transform() : nullptr);
    go->SetActive(false);
    go->transform()->SetPosition({g.x, g.y});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetDrag(g.drag);
    go->AddComponent<CircleCollider2D>()->SetRadius(kGrainRadius);
    go->SetActive(true);
    bodies.push_back(rb);
  }
  int step = 0;
  auto one = [&] {
    if (step % 3 == 0) {
      b2Vec2 t = Tilt(step);
      for (Rigidbody2D* rb : bodies) rb->AddForce({t.x, t.y}, ForceMode2D::Impulse);
    }
    world.Simulate(kDt);
    ++step;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) one();
  for (auto _ : state) one();
  state.SetLabel(std::to_string(n) + (nested ? " bodies under a parent" : " root bodies") +
                 (backstop > 0 ? "" : ", rim without backstop") + Checksum(bodies.size(), [&](size_t i) {
                   Vector2 p = bodies[i]->position();
                   return b2Vec2(p.x, p.y);
                 }));
}

}  // namespace

// Arguments: bodies, backstop depth (plain); bodies, under a parent, backstop depth (engine).
// A fixed number of steps, so that every run simulates the same stretch of the same scene.
BENCHMARK(BM_PlainBox2DStep)->Args({50, 1})->Args({50, 0})->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBox2DStep)->Args({500, 1})->Args({500, 0})->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Args({50, 1, 1})->Args({50, 0, 1})->Args({50, 1, 0})->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Args({500, 1, 1})->Args({500, 0, 1})->Args({500, 1, 0})->Iterations(100)->Unit(benchmark::kMicrosecond);
