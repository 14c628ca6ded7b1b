// Cost of the Home aquarium with five favourites, every decoration and the rising bubbles:
//
//  1. The software-rendered frame (BM_HomeFrameDraw) next to bare SDL copies of the same pictures
//     at the same places on the same kind of renderer (BM_BareSdlHomeFrame). Target (release
//     build): at most 1.5 ×.
//  2. Heap allocations of an idle Home — nothing touched for 60 s while the creatures swim, bob,
//     turn and emote and the bubbles rise — counted per frame after its first second, with every
//     frame updated and drawn (BM_IdleHomeAllocations, counter allocs_per_frame). Target: 0.
//     DEWLETS_ALLOC_TRACE=N prints the call stacks of the first N allocations counted.
//
//   build/<release dir>/bench/game/home/bench_home
#include <cstdlib>
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/api/AccessSystem.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppWebAccess.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/home/HomeDewletManager.h"
#include "game/home/HomeScene.h"
#include "game/menus/TutorialDefine.h"
#include "server/Crypto.h"
#include "server/GameServer.h"
#include "server/Storage.h"
#include "vantic/net/AccessManager.h"
#include "vantic/sound/SoundManager.h"

#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// CTest's short run (DEWLETS_BENCH_SHORT set) only proves the benchmarks still work: a few frames
// and a few idle seconds instead of the full measurement.
bool ShortRun() { return std::getenv("DEWLETS_BENCH_SHORT") != nullptr; }
// With the 60 warm-up frames the full run makes 60 s: 59 * 60 = 3540 counted frames. The short run
// counts 4 * 60 = 240.
int IdleFrames() { return (ShortRun() ? 4 : 59) * 60; }
// These ids lie within the 1 to 53 that the constructor grants, and the aquarium counts as ready
// only when the scene holds as many creatures as this list has entries.
const std::vector<int> kFavourites = {3, 17, 26, 38, 50};

// A player on an embedded server who owns every species (so every decoration is earned and
// already shown) with five favourites, and an app showing "Home" with a headless display.
struct Aquarium {
  // Carries the process id, so two runs at the same time do not wipe each other's data.
  std::filesystem::path dir;
  std::unique_ptr<server::GameServer> server;
  std::unique_ptr<engine::App> app;
  engine::RenderSystem* render = nullptr;
  // Stays false when the constructor returns early, so a benchmark must test it before it touches
  // render or the scene.
  bool ready = false;

  // The order matters: the scratch folder is emptied and the client state cleared before the
  // server starts, because several aquariums are built one after another in the same process. The
  // player is then created, enriched and given favourites before the Home scene loads. A failed
  // server call leaves the object half built, which the destructor can still take down.
  Aquarium() {
    spdlog::set_level(spdlog::level::err);
    dir = std::filesystem::temp_directory_path() / ("dewlets-bench-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "prefs");
    engine::Prefs::SetFolder(dir / "prefs");
    PrefsData::ForgetLoadedState();
    Cache::Clear();
    server = std::make_unique<server::GameServer>(server::EmbeddedConfig(dir.string()));
    server->Start();
    AppWebAccess::SetHostUrl(server->base_url());
    engine::Platform::Init(engine::PlatformOptions{true});
    engine::AppOptions options;
    options.seed = 99;
    app = std::make_unique<engine::App>(options);
    render = engine::RenderSystem::Install({});
    if (render) render->SetRenderingEnabled(false);  // frames are drawn by the benchmark itself
    HomeScene::Register();
    auto* system = engine::GameObject::Create("System");
    engine::GameObject::DontDestroyOnLoad(system);
    system->AddComponent<Vantic::Sound::SoundManager>();
    AccessSystem::Build(*system);

    if (!Call([](auto done) { ApiAccess::Title(done); })) return;
    // Read only after the first Title call has finished, because the storage lookup below finds
    // the player by the hash of this id.
    const std::string uuid = PrefsData::LoadStringData(PrefsDeffine::UUID);
    std::vector<int> all;
    for (int id = 1; id <= 53; ++id) all.push_back(id);
    // Writes straight into the server's own database instead of playing for the creatures. The
    // lambda returns false if the player is not found.
    server::OpenStorage(server->config().database)->Run([&](server::StorageTx& tx) {
      auto player = tx.FindPlayer(server::Sha256("id:" + uuid));
      if (player) tx.AddCounts(*player, all);
      return player.has_value();
    });
    // Asked again because the first reply was made before the counts above were stored.
    if (!Call([](auto done) { ApiAccess::Title(done); })) return;
    if (!Call([](auto done) { ApiAccess::Favorite(kFavourites, done); })) return;
    PrefsData::SaveIntData(PrefsDeffine::COLLECTION_RATE_STATE, 6);
    PrefsData::SaveIntData(TutorialDefine::ISHOME, 1);
    engine::SceneManager::LoadScene(HomeScene::SCENE_NAME);
    // One second of game time, so that the scene can load and create its creatures before they are
    // looked up.
    for (int f = 0; f < 60; ++f) app->Step(kFrame);
    auto* manager = engine::SceneManager::FindObjectOfType<Home::HomeDewletManager>();
    ready = render && manager && manager->homeDewlets().size() == kFavourites.size();
  }
  ~Aquarium() {
    // The app goes first, while the server it talks to still exists. Preferences are closed before
    // their folder is deleted, and the error_code form of remove_all keeps a failed delete from
    // throwing out of the destructor.
    app.reset();
    server.reset();
    AppWebAccess::SetHostUrl("");
    Cache::Clear();
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Runs a server call to its end.
  template <class F>
  bool Call(F&& start) {
    // Set by the callback while the loop below keeps stepping the app. Each pass advances game
    // time by 1/60 s however long it really takes, and the 15 s limit is real time, so a server
    // that does not answer ends in false and not in a hang.
    bool done = false;
    start([&done] { done = true; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
      app->Step(kFrame);
      // Both conditions are needed: the callback may run while a request is still marked as open,
      // and the next call should not start on top of it.
      if (done && !Vantic::AccessManager::IsRequesting()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

void BM_HomeFrameDraw(benchmark::State& state) {
  Aquarium a;
  if (!a.ready) {
    state.SkipWithError("the aquarium did not open");
    return;
  }
  // 600 frames, or 10 s, the same lead-in as the bare SDL benchmark, so both draw the scene at a
  // comparable moment.
  for (int f = 0; f < 10 * 60; ++f) a.app->Step(kFrame);
  a.render->DrawFrame();  // textures uploaded, text rasterised
  // Keeps the warm-up frame out of the draw calls, which are later divided by the number of
  // iterations.
  a.render->renderer().ResetStats();
  for (auto _ : state) {
    // The update is left out of the timing. Since rendering is disabled in the aquarium, the
    // explicit DrawFrame below is the one that is measured.
    state.PauseTiming();
    a.app->Step(kFrame);
    state.ResumeTiming();
    a.render->DrawFrame();
    a.render->renderer().Flush();
  }
  state.counters["draw_calls_per_frame"] = a.render->renderer().drawCalls() / static_cast<double>(state.iterations());
  state.SetLabel("Home, five favourites, six decorations, bubbles; software renderer, 1334 x 750");
}
// ShortRun is evaluated here during static initialisation, so the environment variable must be set
// before the program starts.
BENCHMARK(BM_HomeFrameDraw)->Iterations(ShortRun() ? 10 : 300)->Unit(benchmark::kMillisecond);

// What the frame shows, as plain pictures: texture, screen corners (bottom-left, bottom-right,
// top-right, top-left; bottom-left origin) and tint.
struct Quad {
  // Read after the aquarium has been destroyed, so the quad has to hold the texture itself.
  engine::TexturePtr texture;
  std::array<engine::Vector2, 4> corners;
  engine::Color tint;
};

// Walks the tree depth first and adds a parent before its children, and an image before the text
// on the same object, so the list can be painted from front to back of the vector. An inactive
// object drops its whole subtree.
void CollectUi(engine::GameObject* g, float alpha, std::vector<Quad>& out) {
  if (!g->activeInHierarchy()) return;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(g->transform())) {
    auto wc = rt->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    // Reordered to run anticlockwise from the bottom left, the order that the texture coordinates
    // and triangle indices further down rely on.
    std::array<engine::Vector2, 4> c = {wc[0].xy(), wc[3].xy(), wc[2].xy(), wc[1].xy()};
    auto* img = g->GetComponent<engine::Image>();
    if (img && img->isActiveAndEnabled() && img->activeSprite() && img->color().a * alpha > 0)
      out.push_back({img->activeSprite()->texture(), c, img->color()});
    if (auto* text = g->GetComponent<engine::Text>(); text && text->isActiveAndEnabled() && !text->text().empty()) {
      engine::TextStyle style;
      style.size = text->fontSize();
      auto image = engine::TextRenderer::Shared().Render(text->text(), style);
      if (image && image->texture) {
        // Text keeps the size of its rasterised picture and is centred on the rectangle, not
        // stretched to it. A rectangle from (100, 100) to (300, 200) with an 80 x 20 picture gives
        // corners from (160, 140) to (240, 160).
        const float w = static_cast<float>(image->texture->width()), h = static_cast<float>(image->texture->height());
        const engine::Vector2 mid = (c[0] + c[2]) * 0.5f;
        out.push_back({image->texture,
                       {engine::Vector2{mid.x - w / 2, mid.y - h / 2}, engine::Vector2{mid.x + w / 2, mid.y - h / 2},
                        engine::Vector2{mid.x + w / 2, mid.y + h / 2}, engine::Vector2{mid.x - w / 2, mid.y + h / 2}},
                       text->color()});
      }
    }
  }
  for (auto& ch : g->children()) CollectUi(ch.get(), alpha, out);
}

void BM_BareSdlHomeFrame(benchmark::State& state) {
  std::vector<Quad> quads;
  {
    // Lives only in this block: the pictures are gathered, then the app and server are gone before
    // anything is timed.
    Aquarium a;
    if (!a.ready) {
      state.SkipWithError("the aquarium did not open");
      return;
    }
    for (int f = 0; f < 10 * 60; ++f) a.app->Step(kFrame);
    for (engine::Canvas* c : engine::SceneManager::FindObjectsOfType<engine::Canvas>())
      if (c->isRootCanvas()) CollectUi(c->gameObject(), 1.0f, quads);
  }
  const int w = 1334, h = 750;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_FRect> rects;
  std::vector<bool> upright;
  std::vector<SDL_Vertex> vertices;
  static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
  for (const Quad& q : quads) {
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // SDL counts y downwards, so y = 700 becomes 750 - 700 = 50, and the bottom corners take v =
    // 1. Four vertices are added per quad, which is why quad i starts at i * 4.
    for (size_t k = 0; k < 4; ++k)
      vertices.push_back({{q.corners[k].x, static_cast<float>(h) - q.corners[k].y}, {255, 255, 255, 255}, {uv[k][0], uv[k][1]}});
    // Created before the timed loop, so uploading is not part of the measured frame. Quads that
    // share a picture each get their own copy, which keeps textures, rects, upright and quads
    // aligned by index.
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, const_cast<SDL_Surface*>(q.texture->surface()));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, static_cast<Uint8>(q.tint.r * 255), static_cast<Uint8>(q.tint.g * 255),
                           static_cast<Uint8>(q.tint.b * 255));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(q.tint.a * 255));
    textures.push_back(t);
    const engine::Vector2 across = q.corners[1] - q.corners[0], up = q.corners[3] - q.corners[0];
    const engine::Vector2 mid = (q.corners[0] + q.corners[2]) * 0.5f;
    const float qw = across.magnitude(), qh = up.magnitude();
    // The top-left corner in SDL's downward y. A picture between y = 100 and y = 200 has its
    // middle at 150 and a height of 100, so its top is 750 - 150 - 50 = 550.
    rects.push_back({mid.x - qw / 2, static_cast<float>(h) - mid.y - qh / 2, qw, qh});
    // Upright and unmirrored pictures take the plain copy; turned, leaning or mirrored ones
    // (shafts, plants, creatures mid-turn) two textured triangles.
    upright.push_back(std::fabs(across.y) < 0.01f && across.x > 0 && std::fabs(up.x) < 0.01f);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 20, 74, 140, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < textures.size(); ++i) {
      if (upright[i])
        SDL_RenderCopyF(r, textures[i], nullptr, &rects[i]);
      else
        SDL_RenderGeometry(r, textures[i], &vertices[i * 4], 4, kQuadIndices, 6);
    }
    // SDL may queue drawing commands; without the flush the rasterising could fall outside the
    // iteration that asked for it.
    SDL_RenderFlush(r);
  }
  // Textures belong to the renderer and the renderer draws into the surface, so they are released
  // in that order.
  for (auto* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  state.counters["pictures"] = static_cast<double>(quads.size());
  state.SetLabel("the same pictures at the same places, SDL_RenderCopyF / SDL_RenderGeometry on a software renderer");
}
BENCHMARK(BM_BareSdlHomeFrame)->Unit(benchmark::kMillisecond);

void BM_IdleHomeAllocations(benchmark::State& state) {
  Aquarium a;
  if (!a.ready) {
    state.SkipWithError("the aquarium did not open");
    return;
  }
  // Here each Step must draw as well, so that allocations made while drawing are counted.
  a.render->SetRenderingEnabled(true);
  long allocations = 0, frames = 0, worst = 0, framesWithAllocations = 0;
  for (auto _ : state) {
    for (int f = 0; f < 60; ++f) a.app->Step(kFrame);  // the first second
    for (int f = 0; f < IdleFrames(); ++f) {
      // Counting is on for the Step alone, and the difference of two readings gives this frame's
      // share. The counter is process-wide, so an allocation by another thread during the step is
      // included.
      const long before = AllocationCounter::Count();
      AllocationCounter::SetCounting(true);
      a.app->Step(kFrame);
      AllocationCounter::SetCounting(false);
      const long n = AllocationCounter::Count() - before;
      allocations += n;
      worst = std::max(worst, n);
      framesWithAllocations += n > 0 ? 1 : 0;
      ++frames;
    }
  }
  // A rare allocation nearly vanishes in the average: 7 in 3540 frames is about 0.002. The worst
  // frame and the number of affected frames show whether it came as one burst or was spread out.
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["worst_frame_allocs"] = static_cast<double>(worst);
  state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["allocations"] = static_cast<double>(allocations);
  state.SetLabel("60 s of an untouched Home, updated and drawn every frame; allocations after the first second");
}
// One iteration is already a whole idle minute, and a second would carry on with the same
// aquarium.
BENCHMARK(BM_IdleHomeAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
