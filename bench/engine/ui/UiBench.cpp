// Software-rendered frame cost of a busy screen: 1,000 world sprites and 200 interface elements
// (100 panels, 100 Japanese labels) at 1334 x 750, headless, next to the same textures drawn with
// bare SDL calls on the same kind of renderer. Target (release build): the engine frame costs at
// most 1.5 times the bare frame; a frame where no text changed rasterises no text; the peak
// resident memory of the run stays at or below 100 MB.
//
//   build/<dir>/bench/engine/ui/bench_ui
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kSprites = 1000;
constexpr int kPanels = 100;  // each with one label: 200 interface elements
constexpr float kPixelsPerUnit = 100;

// Peak resident set size of the process in megabytes (VmHWM), or -1 when unreadable.
double PeakResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

TexturePtr Disc(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
  float rad = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = static_cast<float>(x) + 0.5f - rad, dy = static_cast<float>(y) + 0.5f - rad;
      float a = std::min(1.0f, std::max(0.0f, rad - std::sqrt(dx * dx + dy * dy)));
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  return Texture::FromPixels(size, size, px.data(), 0, "disc");
}

TexturePtr Panel(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[(static_cast<size_t>(y) * w + x) * 4 + 3] = (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) ? 255 : 200;
  return Texture::FromPixels(w, h, px.data(), 0, "panel");
}

// Where everything goes, shared by the engine scene and the bare SDL frame.
struct Layout {
  std::vector<TexturePtr> discs;
  TexturePtr panel;
  struct SpriteAt {
    int texture;
    float x, y;  // world units, centre
  };
  std::vector<SpriteAt> sprites;
  struct PanelAt {
    float x, y;  // screen pixels, lower-left
    std::string label;
  };
  std::vector<PanelAt> panels;
  static constexpr float kPanelW = 120, kPanelH = 40;

  Layout() {
    discs = {Disc(48, 255, 150, 190), Disc(56, 255, 225, 120), Disc(64, 160, 235, 200), Disc(40, 200, 170, 255)};
    panel = Panel(static_cast<int>(kPanelW), static_cast<int>(kPanelH));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> wx(-6.4f, 6.4f), wy(-3.5f, 3.5f);
    for (int i = 0; i < kSprites; ++i) sprites.push_back({i % 4, wx(rng), wy(rng)});
    for (int i = 0; i < kPanels; ++i) {
      int col = i % 10, row = i / 10;
      panels.push_back({20.0f + col * 130.0f, 20.0f + row * 70.0f, "デューレット " + std::to_string(i + 1)});
    }
  }
};

Layout& SharedLayout() {
  static Layout l;
  return l;
}

// The engine scene: a camera, the sprites, and a canvas with the panels and their labels.
struct EngineScene {
  std::unique_ptr<App> app;
  RenderSystem* rs = nullptr;
  std::vector<Text*> labels;

  EngineScene() {
    if (!Platform::Init(PlatformOptions{true})) return;
    app = std::make_unique<App>();
    rs = RenderSystem::Install(DisplayOptions{});
    if (!rs) return;
    Layout& L = SharedLayout();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(kHeight * 0.5f / kPixelsPerUnit);
    std::vector<SpritePtr> sprites;
    for (auto& t : L.discs) sprites.push_back(Sprite::Create(t));
    for (auto& s : L.sprites) {
      auto* g = GameObject::Create("Grain");
      g->transform()->SetPosition({s.x, s.y, 0});
      g->AddComponent<SpriteRenderer>()->SetSprite(sprites[static_cast<size_t>(s.texture)]);
    }
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<CanvasScaler>();
    canvasObj->AddComponent<Canvas>();
    SpritePtr panelSprite = Sprite::Create(L.panel);
    for (auto& p : L.panels) {
      auto* go = GameObject::Create("Panel", canvasObj->transform());
      auto* rt = go->AddComponent<RectTransform>();
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetPivot({0, 0});
      rt->SetSizeDelta({Layout::kPanelW, Layout::kPanelH});
      rt->SetAnchoredPosition({p.x, p.y});
      go->AddComponent<Image>()->SetSprite(panelSprite);
      auto* lo = GameObject::Create("Label", go->transform());
      auto* lrt = lo->AddComponent<RectTransform>();
      lrt->SetAnchors({0, 0}, {1, 1});
      lrt->SetSizeDelta({0, 0});
      auto* t = lo->AddComponent<Text>();
      t->SetText(p.label);
      t->SetFontSize(16);
      t->SetColor(Color::FromBytes(60, 50, 90));
      t->SetAlignment(TextAnchor::MiddleCenter);
      labels.push_back(t);
    }
    app->Step(1.0f / 60);  // first frame: layout, text rasterised once, textures uploaded
  }
  bool ok() const { return rs != nullptr; }
};

void BM_EngineFrame(benchmark::State& state) {
  EngineScene scene;
  if (!scene.ok()) {
    state.SkipWithError("no headless display");
    return;
  }
  uint64_t rasterBefore = TextRenderer::Shared().rasterizations();
  scene.rs->renderer().ResetStats();
  for (auto _ : state) {
    scene.app->Step(1.0f / 60);
    scene.rs->renderer().Flush();
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["text_rasterisations_per_frame"] =
      static_cast<double>(TextRenderer::Shared().rasterizations() - rasterBefore) / frames;
  state.counters["draw_calls_per_frame"] = scene.rs->renderer().drawCalls() / frames;
  state.counters["peak_rss_MB"] = PeakResidentMB();
  state.SetLabel("1000 sprites + 100 panels + 100 labels, nothing changes");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The same screen where one label's text changes every frame: one rasterisation per frame.
void BM_EngineFrameOneLabelChanging(benchmark::State& state) {
  EngineScene scene;
  if (!scene.ok()) {
    state.SkipWithError("no headless display");
    return;
  }
  uint64_t rasterBefore = TextRenderer::Shared().rasterizations();
  static int n = 0;  // across the runs the library makes, so every text is new to the cache
  for (auto _ : state) {
    scene.labels[0]->SetText("のこり " + std::to_string(n++));
    scene.app->Step(1.0f / 60);
    scene.rs->renderer().Flush();
  }
  state.counters["text_rasterisations_per_frame"] =
      static_cast<double>(TextRenderer::Shared().rasterizations() - rasterBefore) / static_cast<double>(state.iterations());
  state.SetLabel("as above, one label's text changes each frame");
}
BENCHMARK(BM_EngineFrameOneLabelChanging)->Unit(benchmark::kMillisecond);

// The same textures drawn with bare SDL calls on a software renderer over a 1334 x 750 surface.
void BM_BareSdlFrame(benchmark::State& state) {
  if (!Platform::Init(PlatformOptions{true})) {
    state.SkipWithError("SDL could not start");
    return;
  }
  Layout& L = SharedLayout();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  auto upload = [r](const SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, const_cast<SDL_Surface*>(s));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  };
  std::vector<SDL_Texture*> discs;
  for (auto& t : L.discs) discs.push_back(upload(t->surface()));
  SDL_Texture* panel = upload(L.panel->surface());
  // The labels' pictures, made once by the same text renderer, as any bare program would cache them.
  std::vector<SDL_Texture*> labels;
  std::vector<SDL_FRect> labelRects;
  TextStyle style;
  style.size = 16;
  style.alignment = TextAlignment::Center;
  for (auto& p : L.panels) {
    auto img = TextRenderer::Shared().Render(p.label, style);
    SDL_Texture* t = upload(img->texture->surface());
    SDL_SetTextureColorMod(t, 60, 50, 90);
    labels.push_back(t);
    float w = static_cast<float>(img->texture->width()), h = static_cast<float>(img->texture->height());
    labelRects.push_back({p.x + (Layout::kPanelW - w) * 0.5f, kHeight - (p.y + (Layout::kPanelH + h) * 0.5f), w, h});
  }
  std::vector<SDL_FRect> spriteRects;
  for (auto& s : L.sprites) {
    float size = static_cast<float>(L.discs[static_cast<size_t>(s.texture)]->width());
    float cx = kWidth * 0.5f + s.x * kPixelsPerUnit, cy = kHeight * 0.5f - s.y * kPixelsPerUnit;
    spriteRects.push_back({cx - size * 0.5f, cy - size * 0.5f, size, size});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 30, 24, 48, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < spriteRects.size(); ++i)
      SDL_RenderCopyF(r, discs[static_cast<size_t>(L.sprites[i].texture)], nullptr, &spriteRects[i]);
    for (size_t i = 0; i < L.panels.size(); ++i) {
      SDL_FRect pr{L.panels[i].x, kHeight - L.panels[i].y - Layout::kPanelH, Layout::kPanelW, Layout::kPanelH};
      SDL_RenderCopyF(r, panel, nullptr, &pr);
      SDL_RenderCopyF(r, labels[i], nullptr, &labelRects[i]);
    }
    SDL_RenderFlush(r);
  }
  for (auto* t : labels) SDL_DestroyTexture(t);
  for (auto* t : discs) SDL_DestroyTexture(t);
  SDL_DestroyTexture(panel);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  state.SetLabel("same textures, SDL_RenderCopyF on a software renderer");
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

// Printed after the runs: the peak of the whole process.
struct PeakReport {
  ~PeakReport() { std::printf("peak resident memory (VmHWM): %.1f MB\n", PeakResidentMB()); }
} g_peakReport;

}  // namespace
