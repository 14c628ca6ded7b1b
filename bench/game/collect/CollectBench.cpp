// Cost of the sifting round. Two comparisons, each on a round with three rarity-5 Dewlets (the
// most pieces a round has: 20 + 5 loose grains and 3 Dewlets) and a gentle swirl of the phone:
//
//  1. CPU time of 30 seconds of play through the real scene "Collect", nothing drawn
//     (BM_RoundPlay), next to a plain Box2D loop with the same bodies — copied from the scene's
//     physics world once play has begun — and the same impulses on the same frames, reading every
//     pose back (BM_PlainBox2DRound). Target (release build): at most 1.3 ×.
//  2. The software-rendered frame at the busiest moment of that round — every grain and Dewlet
//     moving, the masked silhouettes, the clock, the slots and the hint (BM_RoundFrameDraw) — next
//     to bare SDL copies of the same pictures at the same places on the same kind of renderer
//     (BM_BareSdlRoundFrame). Target (release build): at most 1.5 ×.
//
//   build/<release dir>/bench/game/collect/bench_collect
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/OfflineRound.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/CollectScene.h"
#include "game/collect/CollectTimeManager.h"
#include "game/collect/CollectUiManager.h"
#include "game/collect/FieldTuning.h"
#include "game/collect/GameController.h"
#include "game/collect/GyroSystem.h"
#include "game/collect/RoundSimulator.h"
#include "game/collect/SandData.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "server/GameServer.h"
#include "vantic/net/AccessManager.h"
#include "vantic/sound/SoundManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayFrames = 30 * 60;  // 30 seconds of play
const std::vector<int> kRound = {52, 53, 52};

// The master tables of the server's content, cached once, and a scratch preference folder.
void PrepareProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  spdlog::set_level(spdlog::level::err);
  engine::Prefs::SetFolder(std::filesystem::temp_directory_path() / ("dewlets-bench-" + std::to_string(::getpid())));
  auto read = [](const std::string& name) {
    std::ifstream in(std::filesystem::path(server::DefaultDataDir()) / name);
    return nlohmann::json::parse(in);
  };
  nlohmann::json reply = {
      {"action", {{"m_chara", read("m_chara.json")}, {"m_target_value", read("m_target_value.json")}, {"auth_token", "bench"}}},
      {"common", {{"code", 200}, {"user_data", nlohmann::json::object()}}}};
  Cache::SetSaverData(reply.dump());
  engine::Platform::Init(engine::PlatformOptions{true});
}

// An app with the scene registered and the system's sound and server-access managers, and a
// round of kRound played up to the start of play.
struct Round {
  std::unique_ptr<engine::App> app;
  CollectContoller* round = nullptr;
  CollectTimeManager* clock = nullptr;
  engine::RenderSystem* render = nullptr;
  RoundSimulator player{RoundSimulator::Policy::Gentle, 5};

  explicit Round(bool draw) {
    PrepareProcess();
    engine::AppOptions options;
    options.seed = 77;
    app = std::make_unique<engine::App>(options);
    engine::Input::Install();
    if (draw) {
      render = engine::RenderSystem::Install({});
      if (render) render->SetRenderingEnabled(false);  // frames are drawn by the benchmark itself
    }
    Dewlets::PrepareOfflineRound();
    PrefsData::SaveIntData("isInGame", 1);
    nlohmann::json ids = {{"action", {{"chara_ids", kRound}}}, {"common", {{"code", 200}, {"user_data", nlohmann::json::object()}}}};
    Cache::SetUserData(ids.dump());
    engine::Input::Scripted().SetTilt({0, 0});
    player.NewSwirl();
    engine::SceneManager::LoadScene(CollectScene::SCENE_NAME);
    for (int f = 0; f < 20 * 60; ++f) {
      app->Step(kFrame);
      round = engine::SceneManager::FindObjectOfType<CollectContoller>();
      auto* game = engine::SceneManager::FindObjectOfType<GameController>();
      if (round && game && round->IsUpdate && !round->IsAnimation &&
          game->currentState() == GameStates::InGameState::GAME_PLAY)
        break;
      round = nullptr;
    }
    if (round) clock = round->collectUiManager->collectTimeManager.Get();
  }
  // One frame of play with the gentle swirl.
  void Play() {
    engine::Input::Scripted().SetTilt(player.Tilt(clock->timeCount(), {}));
    app->Step(kFrame);
  }
};

// Where the bodies ended up, so both loops can be seen to simulate alike.
std::string EndState(double sum) {
  char buf[48];
  std::snprintf(buf, sizeof buf, " [end state %.3f]", sum);
  return buf;
}

void BM_RoundPlay(benchmark::State& state) {
  double sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Round r(false);
      if (!r.round) {
        state.SkipWithError("the round did not start");
        return;
      }
      state.ResumeTiming();
      for (int f = 0; f < kPlayFrames; ++f) r.Play();
      state.PauseTiming();
      sum = 0;
      for (b2Body* b = engine::PhysicsWorld::Get().box2d().GetBodyList(); b; b = b->GetNext())
        sum += b->GetPosition().x + b->GetPosition().y;
    }
    state.ResumeTiming();
  }
  state.SetLabel("30 s of play through the scene, 28 bodies" + EndState(sum));
}
BENCHMARK(BM_RoundPlay)->Iterations(3)->Unit(benchmark::kMillisecond);

// A copy of every body of the round's physics world (rim and backstop, grains, Dewlets).
struct BodyCopy {
  b2BodyDef def;
  b2MassData mass{};
  std::vector<b2FixtureDef> fixtures;
  std::vector<std::unique_ptr<b2Shape>> shapes;
  float impulseFactor = 0;  // the tilt impulse factor of the piece (0 for the rim)
};

std::vector<BodyCopy> CopyRoundBodies() {
  Round r(false);
  std::vector<BodyCopy> out;
  if (!r.round) return out;
  for (b2Body* b = engine::PhysicsWorld::Get().box2d().GetBodyList(); b; b = b->GetNext()) {
    BodyCopy c;
    c.def.type = b->GetType();
    c.def.position = b->GetPosition();
    c.def.angle = b->GetAngle();
    c.def.linearDamping = b->GetLinearDamping();
    c.def.angularDamping = b->GetAngularDamping();
    c.def.fixedRotation = b->IsFixedRotation();
    c.def.bullet = b->IsBullet();
    c.def.gravityScale = b->GetGravityScale();
    b->GetMassData(&c.mass);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2Shape* s = f->GetShape();
      std::unique_ptr<b2Shape> copy;
      switch (s->GetType()) {
        case b2Shape::e_circle: copy = std::make_unique<b2CircleShape>(*static_cast<b2CircleShape*>(s)); break;
        case b2Shape::e_polygon: copy = std::make_unique<b2PolygonShape>(*static_cast<b2PolygonShape*>(s)); break;
        case b2Shape::e_edge: copy = std::make_unique<b2EdgeShape>(*static_cast<b2EdgeShape*>(s)); break;
        case b2Shape::e_chain: {
          auto* chain = static_cast<b2ChainShape*>(s);
          auto loop = std::make_unique<b2ChainShape>();
          loop->CreateLoop(chain->m_vertices, chain->m_count - 1);
          copy = std::move(loop);
          break;
        }
        default: continue;
      }
      b2FixtureDef fd;
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.density = f->GetDensity();
      fd.filter = f->GetFilterData();
      fd.shape = copy.get();
      c.fixtures.push_back(fd);
      if (s->GetType() == b2Shape::e_circle && c.def.type == b2_dynamicBody)
        c.impulseFactor = s->m_radius > FieldTuning::SandRadius + 0.01f ? 8.0f  // a Dewlet
                                                                         : SandData::sandDatas[SandData::BigState].moveValue;
      c.shapes.push_back(std::move(copy));
    }
    out.push_back(std::move(c));
  }
  return out;
}

void BM_PlainBox2DRound(benchmark::State& state) {
  const std::vector<BodyCopy> copies = CopyRoundBodies();
  if (copies.empty()) {
    state.SkipWithError("the round did not start");
    return;
  }
  double sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b2World world(b2Vec2(0, 0));
    std::vector<std::pair<b2Body*, float>> pushed;
    std::vector<b2Body*> bodies;
    for (const BodyCopy& c : copies) {
      b2Body* b = world.CreateBody(&c.def);
      for (const b2FixtureDef& fd : c.fixtures) b->CreateFixture(&fd);
      if (c.def.type == b2_dynamicBody) b->SetMassData(&c.mass);
      if (c.impulseFactor > 0) pushed.push_back({b, c.impulseFactor});
      bodies.push_back(b);
    }
    struct Pose {
      float x, y, angle;
    };
    std::vector<Pose> poses(bodies.size());
    RoundSimulator player(RoundSimulator::Policy::Gentle, 5);
    player.NewSwirl();
    state.ResumeTiming();
    // The game's frame loop: a tilt push on every third frame, 50 Hz physics steps on a 60 Hz clock.
    double accumulator = 0;
    for (int f = 0; f < kPlayFrames; ++f) {
      if (f % 3 == 0) {
        const engine::Vector2 tilt = player.Tilt(static_cast<float>(f) * kFrame, {}) * GyroSystem::CutShakeRate;
        for (auto& [b, factor] : pushed) b->ApplyLinearImpulseToCenter(b2Vec2(tilt.x * factor, tilt.y * factor), true);
      }
      accumulator += kFrame;
      while (accumulator >= 0.02 - 1e-9) {
        world.Step(0.02f, 8, 3);
        for (size_t i = 0; i < bodies.size(); ++i) {
          const b2Vec2& p = bodies[i]->GetPosition();
          poses[i] = {p.x, p.y, bodies[i]->GetAngle()};
        }
        accumulator -= 0.02;
      }
    }
    benchmark::DoNotOptimize(poses.data());
    state.PauseTiming();
    sum = 0;
    for (b2Body* b : bodies) sum += b->GetPosition().x + b->GetPosition().y;
    state.ResumeTiming();
  }
  state.SetLabel("the same bodies and impulses, plain Box2D" + EndState(sum));
}
BENCHMARK(BM_PlainBox2DRound)->Iterations(3)->Unit(benchmark::kMillisecond);

// The round 10 s into play: the benchmark draws one frame after each frame of play.
void BM_RoundFrameDraw(benchmark::State& state) {
  Round r(true);
  if (!r.round || !r.render) {
    state.SkipWithError("no round or no headless display");
    return;
  }
  for (int f = 0; f < 10 * 60; ++f) r.Play();
  r.render->DrawFrame();  // textures uploaded, text rasterised
  r.render->renderer().ResetStats();
  for (auto _ : state) {
    state.PauseTiming();
    r.Play();
    state.ResumeTiming();
    r.render->DrawFrame();
    r.render->renderer().Flush();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["draw_calls_per_frame"] = r.render->renderer().drawCalls() / frames;
  state.counters["world_sprites"] = static_cast<double>(engine::WorldRenderer::CollectInDrawOrder().size());
  state.SetLabel("busiest moment of a round, software renderer, 1334 x 750");
}
BENCHMARK(BM_RoundFrameDraw)->Iterations(300)->Unit(benchmark::kMillisecond);

// The whole frame (update, physics and drawing) at the same moment, for reference.
void BM_RoundFrame(benchmark::State& state) {
  Round r(true);
  if (!r.round || !r.render) {
    state.SkipWithError("no round or no headless display");
    return;
  }
  r.render->SetRenderingEnabled(true);
  for (int f = 0; f < 10 * 60; ++f) r.Play();
  for (auto _ : state) {
    r.Play();
    r.render->renderer().Flush();
  }
  state.SetLabel("update, physics and drawing of one frame of play");
}
BENCHMARK(BM_RoundFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// What the frame shows, as plain pictures: texture, screen corners (bottom-left, bottom-right,
// top-right, top-left; bottom-left origin) and tint.
struct Quad {
  engine::TexturePtr texture;
  std::array<engine::Vector2, 4> corners;
  engine::Color tint;
};

void CollectUi(engine::GameObject* g, std::vector<Quad>& out) {
  if (!g->activeInHierarchy()) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
  if (rt) {
    auto wc = rt->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    std::array<engine::Vector2, 4> c = {wc[0].xy(), wc[3].xy(), wc[2].xy(), wc[1].xy()};
    if (auto* img = g->GetComponent<engine::Image>(); img && img->isActiveAndEnabled() && img->activeSprite())
      out.push_back({img->activeSprite()->texture(), c, img->color()});
    if (auto* text = g->GetComponent<engine::Text>(); text && text->isActiveAndEnabled() && !text->text().empty()) {
      engine::TextStyle style;
      style.size = text->fontSize();
      auto image = engine::TextRenderer::Shared().Render(text->text(), style);
      if (image && image->texture) {
        const float w = static_cast<float>(image->texture->width()), h = static_cast<float>(image->texture->height());
        const engine::Vector2 mid = (c[0] + c[2]) * 0.5f;
        out.push_back({image->texture,
                       {engine::Vector2{mid.x - w / 2, mid.y - h / 2}, engine::Vector2{mid.x + w / 2, mid.y - h / 2},
                        engine::Vector2{mid.x + w / 2, mid.y + h / 2}, engine::Vector2{mid.x - w / 2, mid.y + h / 2}},
                       text->color()});
      }
    }
  }
  for (auto& ch : g->children()) CollectUi(ch.get(), out);
}

void BM_BareSdlRoundFrame(benchmark::State& state) {
  std::vector<Quad> quads;
  {
    Round r(true);
    if (!r.round || !r.render) {
      state.SkipWithError("no round or no headless display");
      return;
    }
    for (int f = 0; f < 10 * 60; ++f) r.Play();
    engine::Camera* camera = engine::Camera::main();
    for (engine::SpriteRenderer* s : engine::WorldRenderer::CollectInDrawOrder()) {
      Quad q;
      if (!s->ScreenCorners(*camera, q.corners)) continue;
      q.texture = s->sprite()->texture();
      q.tint = s->color();
      quads.push_back(q);
    }
    for (engine::Canvas* c : engine::SceneManager::FindObjectsOfType<engine::Canvas>())
      if (c->isRootCanvas()) CollectUi(c->gameObject(), quads);
  }
  const int w = 1334, h = 750;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_FRect> rects;
  std::vector<double> angles;
  std::vector<SDL_Vertex> vertices;
  static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
  for (const Quad& q : quads) {
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
      vertices.push_back({{q.corners[static_cast<size_t>(k)].x, static_cast<float>(h) - q.corners[static_cast<size_t>(k)].y},
                          {255, 255, 255, 255},
                          {uv[k][0], uv[k][1]}});
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, const_cast<SDL_Surface*>(q.texture->surface()));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(q.tint.r * 255), static_cast<Uint8>(q.tint.g * 255),
                           static_cast<Uint8>(q.tint.b * 255));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(q.tint.a * 255));
    textures.push_back(t);
    const engine::Vector2 across = q.corners[1] - q.corners[0], up = q.corners[3] - q.corners[0];
    const float qw = across.magnitude(), qh = up.magnitude();
    const engine::Vector2 mid = (q.corners[0] + q.corners[2]) * 0.5f;
    rects.push_back({mid.x - qw / 2, static_cast<float>(h) - mid.y - qh / 2, qw, qh});
    angles.push_back(-std::atan2(across.y, across.x) * 57.29578);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 250, 236, 214, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < textures.size(); ++i) {
      // Upright pictures take the plain copy; turned ones (the grains) two textured triangles,
      // the cheapest way SDL's software renderer has to draw a turned picture.
      if (std::fabs(angles[i]) < 0.01)
        SDL_RenderCopyF(r, textures[i], nullptr, &rects[i]);
      else
        SDL_RenderGeometry(r, textures[i], &vertices[i * 4], 4, kQuadIndices, 6);
    }
    SDL_RenderFlush(r);
  }
  for (auto* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  state.counters["pictures"] = static_cast<double>(quads.size());
  state.counters["turned"] = static_cast<double>(std::count_if(angles.begin(), angles.end(), [](double a) {
    return std::fabs(a) >= 0.01;
  }));
  state.SetLabel("the same pictures at the same places, SDL_RenderCopyF / SDL_RenderGeometry on a software renderer");
}
BENCHMARK(BM_BareSdlRoundFrame)->Unit(benchmark::kMillisecond);

}  // namespace
