// Cost of the sifting round. Two comparisons, each on a round with three rarity-5 Dewlets (the
// most pieces a round has: 20 + 5 loose grains and 3 Dewlets) and a gentle swirl of the phone:
//
//  1. CPU time of 30 seconds of play through the real scene "Collect", nothing drawn
//     (BM_RoundPlay), next to a plain Box2D loop with the same bodies — copied from the scene's
//     physics world once play has begun — and the same impulses on the same frames, reading every
//     pose back (BM_PlainBox2DRound). Target (release build): at most 1.3 ×.
//  2. The software-rendered frame at the busiest moment of that round — every grain and Dewlet
//     moving, the masked silhouettes, the clock, the slots and the hint (BM_RoundFrameDraw) — next
//     to the very same draw submissions of that frame sent with bare SDL calls on the same kind of
//     renderer (BM_BareSdlRoundFrame; both report draw_calls_per_frame, which match). Target
//     (release build): at most 1.5 ×.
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
#include <map>
#include <memory>
#include <span>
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
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameSetup.h"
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
    options.identity = Dewlets::Identity();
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

// One draw submission of the engine's frame, as bare SDL takes it.
struct Submission {
  SDL_Texture* texture = nullptr;  // null: plain colour
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Rect clip{};
  bool clipped = false;
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_BlendMode SdlBlend(engine::BlendMode b) {
  switch (b) {
    case engine::BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case engine::BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case engine::BlendMode::None: return SDL_BLENDMODE_NONE;
    case engine::BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// The same frame as BM_RoundFrameDraw with bare SDL: the engine draws the busiest moment once
// while its renderer reports each submission; those very submissions (same textures, vertices,
// blends and clips, so the same list of pictures) are then sent straight to SDL_RenderGeometry on
// the same kind of renderer. The difference to the engine's frame is what the engine spends
// walking the scene and building the vertices.
void BM_BareSdlRoundFrame(benchmark::State& state) {
  const int w = 1334, h = 750;  // the headless display's size
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::vector<Submission> frame;
  std::map<engine::Texture*, SDL_Texture*> textures;
  {
    Round round(true);
    if (!round.round || !round.render) {
      state.SkipWithError("no round or no headless display");
      return;
    }
    for (int f = 0; f < 10 * 60; ++f) round.Play();
    round.render->DrawFrame();  // textures uploaded, text rasterised
    engine::Renderer& engineRenderer = round.render->renderer();
    const float height = static_cast<float>(engineRenderer.height());
    const engine::Rect whole(0, 0, static_cast<float>(engineRenderer.width()), height);
    engineRenderer.SetDrawObserver([&](engine::Texture* tex, std::span<const engine::Vertex> vertices,
                                       std::span<const int> indices, engine::BlendMode blend, const engine::Rect& clip) {
      Submission s;
      if (tex) {
        auto [it, fresh] = textures.try_emplace(tex, nullptr);
        if (fresh) it->second = SDL_CreateTextureFromSurface(r, const_cast<SDL_Surface*>(tex->surface()));
        s.texture = it->second;
      }
      for (const engine::Vertex& v : vertices)
        s.vertices.push_back({{v.position.x, height - v.position.y},
                              {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                              {v.uv.x, 1.0f - v.uv.y}});
      s.indices.assign(indices.begin(), indices.end());
      s.blend = SdlBlend(blend);
      s.clipped = !(clip == whole);
      s.clip = {static_cast<int>(std::lround(clip.xMin())), static_cast<int>(std::lround(height - clip.yMax())),
                std::max(1, static_cast<int>(std::lround(clip.width))),
                std::max(1, static_cast<int>(std::lround(clip.height)))};
      frame.push_back(std::move(s));
    });
    round.render->DrawFrame();
    engineRenderer.SetDrawObserver({});
  }
  for (auto _ : state) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 250, 236, 214, 255);
    SDL_RenderClear(r);
    for (const Submission& s : frame) {
      SDL_RenderSetClipRect(r, s.clipped ? &s.clip : nullptr);
      if (s.texture) SDL_SetTextureBlendMode(s.texture, s.blend);
      else SDL_SetRenderDrawBlendMode(r, s.blend);
      SDL_RenderGeometry(r, s.texture, s.vertices.data(), static_cast<int>(s.vertices.size()),
                         s.indices.empty() ? nullptr : s.indices.data(), static_cast<int>(s.indices.size()));
    }
    SDL_RenderFlush(r);
  }
  for (auto& [tex, sdl] : textures) SDL_DestroyTexture(sdl);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  state.counters["draw_calls_per_frame"] = static_cast<double>(frame.size());
  state.SetLabel("the engine's own draw submissions of that frame, sent with SDL_RenderGeometry on a software renderer");
}
BENCHMARK(BM_BareSdlRoundFrame)->Unit(benchmark::kMillisecond);

}  // namespace
