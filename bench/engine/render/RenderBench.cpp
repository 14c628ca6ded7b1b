// Frame costs of the render module on the headless software renderer (1334 x 750):
//   text frames where nothing changed (must rasterise nothing), a frame with one changing label,
//   world frames of many sprites, and a turning masked sprite (its picture is made every frame).
// Run: build/<dir>/bench/engine/render/bench_render
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace engine;

// Each benchmark starts by building a fresh headless engine with a camera, adds its content and
// then times whole frames through App::Step. The text cases hand a stack-owned layer to the render
// system and must take it back before returning; the sprite cases use scene objects instead. Work
// counters are divided by the number of iterations, so the report shows how much was redone per
// frame beside the time it took.
struct Headless {
  std::unique_ptr<App> app;
  RenderSystem* rs = nullptr;
  Headless() {
    Platform::Init(PlatformOptions{true});
    app = std::make_unique<App>();
    rs = RenderSystem::Install(DisplayOptions{});
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
};

// Tests pixel centres, hence the 0.5, and leaves a hard edge. At size 60 the radius is 30: pixel
// (0, 30) lies at (-29.5, 0.5), 870.5 against 900, and is filled; corner (0, 0) gives 1740.5 and
// keeps the zero alpha it started with.
SpritePtr Disc(int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
  float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      if (dx * dx + dy * dy <= r * r) {
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        p[0] = 250, p[1] = 150, p[2] = 190, p[3] = 255;
      }
    }
  return Sprite::Create(Texture::FromPixels(size, size, px.data()));
}

// A layer of labels, like a screen of UI text.
class Labels final : public IRenderLayer {
 public:
  std::vector<std::string> texts;
  int SortingOrder() const override { return 0; }
  void Draw(Renderer& r) override {
    TextStyle style;
    style.size = 28;
    // Fifty labels stepping down by 14 end at y = 14, so all stay on the 750-pixel screen. Their
    // 40-pixel boxes overlap.
    float y = 700;
    for (auto& t : texts) {
      TextRenderer::Shared().Draw(r, t, style, Rect{20, y, 600, 40});
      y -= 14;
    }
  }
};

void BM_TextFrameUnchanged(benchmark::State& state) {
  Headless h;
  Labels labels;
  for (int i = 0; i < 50; ++i) labels.texts.push_back("ラベル " + std::to_string(i) + " デューレット");
  h.rs->RegisterLayer(&labels);
  h.app->Step(1.0f / 60);  // first frame rasterises every label
  auto& tr = TextRenderer::Shared();
  // Read after the first frame, so the initial rasterising of the labels is not counted.
  uint64_t before = tr.rasterizations();
  for (auto _ : state) h.app->Step(1.0f / 60);
  state.counters["rasterisations_per_frame"] =
      benchmark::Counter(static_cast<double>(tr.rasterizations() - before) / static_cast<double>(state.iterations()));
  // The layer was registered by address and labels is destroyed before h, so it has to be
  // withdrawn here.
  h.rs->UnregisterLayer(&labels);
}
BENCHMARK(BM_TextFrameUnchanged)->Unit(benchmark::kMillisecond);

void BM_TextFrameOneLabelChanging(benchmark::State& state) {
  Headless h;
  Labels labels;
  for (int i = 0; i < 50; ++i) labels.texts.push_back("ラベル " + std::to_string(i));
  h.rs->RegisterLayer(&labels);
  h.app->Step(1.0f / 60);
  auto& tr = TextRenderer::Shared();
  uint64_t before = tr.rasterizations();
  static int tick = 0;  // never repeats across runs, so every frame's clock text is new
  for (auto _ : state) {
    // Only this label changes; the other 49 keep their text, so the counter shows what a single
    // new text costs.
    labels.texts[0] = "残り " + std::to_string(tick++);
    h.app->Step(1.0f / 60);
  }
  state.counters["rasterisations_per_frame"] =
      benchmark::Counter(static_cast<double>(tr.rasterizations() - before) / static_cast<double>(state.iterations()));
  h.rs->UnregisterLayer(&labels);
}
BENCHMARK(BM_TextFrameOneLabelChanging)->Unit(benchmark::kMillisecond);

void BM_WorldSprites(benchmark::State& state) {
  Headless h;
  SpritePtr grain = Disc(60);
  for (int i = 0; i < state.range(0); ++i) {
    auto* g = GameObject::Create("Grain");
    // Fills rows of 20, 0.6 units apart, starting again at the first row after 15 rows. Sprite 47
    // is column 7, row 2, at (-1.8, -2.8); 200 sprites use ten rows.
    g->transform()->SetPosition({static_cast<float>(i % 20) * 0.6f - 6, static_cast<float>(i / 20 % 15) * 0.6f - 4, 0});
    g->AddComponent<SpriteRenderer>()->SetSprite(grain);
  }
  for (auto _ : state) h.app->Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldSprites)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_MaskedSpriteTurning(benchmark::State& state) {
  Headless h;
  auto* root = GameObject::Create("Dewlet");
  auto* mask = GameObject::Create("Mask", root->transform())->AddComponent<SpriteMask>();
  // The mask's radius is 80 pixels and the silhouette's 85, so the mask really cuts off a rim 5
  // pixels wide.
  mask->SetSprite(Disc(160));
  auto* sil = GameObject::Create("Silhouette", root->transform())->AddComponent<SpriteRenderer>();
  sil->SetSprite(Disc(170));
  sil->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  float angle = 0;
  for (auto _ : state) {
    angle += 3;
    // Turning the parent carries mask and silhouette round together, giving them a new angle in
    // each frame.
    root->transform()->SetLocalEulerAngles({0, 0, angle});
    h.app->Step(1.0f / 60);
  }
  // The silhouette is created anew in every run, so its count needs no starting value subtracted.
  state.counters["compositions_per_frame"] =
      benchmark::Counter(static_cast<double>(sil->maskCompositions()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MaskedSpriteTurning)->Unit(benchmark::kMillisecond);

}  // namespace
