// The Library's busiest frame — the grid of 53 tiles scrolling every frame, headless at
// 1334 x 750 — next to bare SDL drawing the same pictures (every image the frame shows, from
// the same textures and regions) on the same kind of renderer. Target (release build): the
// Library frame costs at most 1.5 times the bare frame. The texture binds of a frame are counted
// as changes of texture between consecutive draws.
//
//   build/release/bench/game/library/bench_library
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/api/ApiAccess.h"
#include "game/app/GameSetup.h"
#include "game/data/PrefsData.h"
#include "game/menus/TutorialDefine.h"
#include "game/nav/Initialize.h"
#include "game/nav/SceneController.h"
#include "server/ServerConfig.h"
#include "vantic/net/AccessManager.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;

struct LibraryScene {
  std::filesystem::path folder;
  std::unique_ptr<Dewlets::Game> game;
  std::unique_ptr<engine::App> app;
  engine::RenderSystem* rs = nullptr;
  engine::RectTransform* content = nullptr;

  LibraryScene() {
    folder = std::filesystem::temp_directory_path() / ("dewlets-bench-library-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    if (!engine::Platform::Init(engine::PlatformOptions{true})) return;
    engine::Prefs::SetFolder(folder / "prefs");
    Dewlets::SetupOptions options;
    options.dataFolder = folder.string();
    options.tuneServer = [](server::ServerConfig& c) { c.log_requests = false; };
    game = Dewlets::Setup(options);
    app = std::make_unique<engine::App>();
    rs = engine::RenderSystem::Install(engine::DisplayOptions{});
    if (!rs) return;
    engine::SceneManager::LoadScene("Title");
    Initialize::RuntimeInitializeApplication();
    Step();
    bool in = false;
    ApiAccess::Title([&in] { in = true; });
    for (int i = 0; i < 3000 && !in; ++i) Step();
    PrefsData::SaveIntData(TutorialDefine::ISLIBRARY, 1);
    if (auto* c = SceneController::Instance()) c->NextScene("Library");
    for (int i = 0; i < 120; ++i) Step();
    if (auto* go = engine::GameObject::Find("Content")) content = dynamic_cast<engine::RectTransform*>(go->transform());
  }
  ~LibraryScene() {
    app.reset();
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Step() {
    if (Vantic::AccessManager::IsRequesting()) std::this_thread::sleep_for(std::chrono::microseconds(300));
    app->Step(1 / 60.0f);
  }
  bool ok() const { return rs && content; }
  // Moves the grid by 7 px a frame, up and back, inside its range.
  float offset = 0, dir = 1, baseY = 0;
  void Scroll() {
    if (offset == 0 && dir > 0) baseY = content->localPosition().y;
    offset += dir * 7;
    if (offset > 1500 || offset < 0) dir = -dir;
    auto p = content->localPosition();
    content->SetLocalPosition({p.x, baseY + offset, p.z});
  }
};

LibraryScene& Shared() {
  static LibraryScene s;
  return s;
}

void BM_LibraryScrollingFrame(benchmark::State& state) {
  LibraryScene& s = Shared();
  if (!s.ok()) {
    state.SkipWithError("the Library did not open (no headless display or no server)");
    return;
  }
  s.rs->renderer().ResetStats();
  for (auto _ : state) {
    s.Scroll();
    s.app->Step(1 / 60.0f);
    s.rs->renderer().Flush();
  }
  state.counters["draw_calls_per_frame"] = s.rs->renderer().drawCalls() / static_cast<double>(state.iterations());
  state.SetLabel("53 tiles, section labels, bars; the grid moves every frame");
}
BENCHMARK(BM_LibraryScrollingFrame)->Unit(benchmark::kMillisecond);

// Every image the Library frame shows (the same textures and regions at the same places), drawn
// with bare SDL calls onto a software renderer of the same size.
void BM_BareSdlSameSprites(benchmark::State& state) {
  LibraryScene& s = Shared();
  if (!s.ok()) {
    state.SkipWithError("the Library did not open");
    return;
  }
  struct Quad {
    engine::Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
  };
  std::vector<Quad> quads;
  std::vector<engine::Image*> images;
  if (auto* canvas = engine::GameObject::Find("Canvas")) images = canvas->GetComponentsInChildren<engine::Image>(false);
  auto* view = dynamic_cast<engine::RectTransform*>(engine::GameObject::Find("DewletScroll")->transform());
  const auto viewCorners = view->GetWorldCorners();
  for (auto* img : images) {
    const auto& sprite = img->activeSprite();
    if (!sprite || !img->isActiveAndEnabled() || img->color().a <= 0) continue;
    auto corners = img->rectTransform()->GetWorldCorners();
    // The grid is masked by its scroll view: what lies outside it is not drawn.
    if (img->transform()->IsChildOf(view->transform()) &&
        (corners[1].y < viewCorners[0].y || corners[0].y > viewCorners[1].y))
      continue;
    const auto r = sprite->rect();
    const int th = sprite->texture()->height();
    quads.push_back({sprite->texture().get(),
                     {static_cast<int>(r.x), th - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
                      static_cast<int>(r.height)},
                     {corners[0].x, kHeight - corners[1].y, corners[2].x - corners[0].x, corners[1].y - corners[0].y}});
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::vector<std::pair<engine::Texture*, SDL_Texture*>> uploaded;
  auto native = [&](engine::Texture* t) {
    for (auto& [k, v] : uploaded)
      if (k == t) return v;
    SDL_Texture* n = SDL_CreateTextureFromSurface(r, const_cast<SDL_Surface*>(t->surface()));
    SDL_SetTextureBlendMode(n, SDL_BLENDMODE_BLEND);
    uploaded.push_back({t, n});
    return n;
  };
  int binds = 0;
  engine::Texture* last = nullptr;
  for (auto& q : quads) {
    if (q.texture != last) ++binds;
    last = q.texture;
  }
  float offset = 0, dir = 1;
  for (auto _ : state) {
    offset += dir * 7;
    if (offset > 1500 || offset < 0) dir = -dir;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    for (auto& q : quads) {
      SDL_FRect d = q.dst;
      SDL_RenderCopyF(r, native(q.texture), &q.src, &d);
    }
    SDL_RenderFlush(r);
  }
  state.counters["images"] = static_cast<double>(quads.size());
  state.counters["texture_binds"] = binds;
  for (auto& [k, v] : uploaded) SDL_DestroyTexture(v);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  state.SetLabel("the frame's images with SDL_RenderCopyF (no text)");
}
BENCHMARK(BM_BareSdlSameSprites)->Unit(benchmark::kMillisecond);

}  // namespace
