#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Display> display) : display_(std::move(display)) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Install(const DisplayOptions& options) {
  App& app = App::Require();
  if (RenderSystem* existing = app.GetSystem<RenderSystem>()) return existing;
  if (!Platform::initialised() && !Platform::Init(PlatformOptions{options.headless})) return nullptr;
  auto display = Display::Open(options);
  if (!display) return nullptr;
  return app.AddSystem<RenderSystem>(std::move(display));
}

RenderSystem* RenderSystem::Current() {
  App* app = App::Current();
  return app ? app->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::RegisterLayer(IRenderLayer* layer, Object* owner) {
  if (!layer) return;
  for (auto& e : layers_)
    if (e.layer == layer) return;
  layers_.push_back({layer, Ref<Object>(owner), owner != nullptr, nextSeq_++});
}

void RenderSystem::UnregisterLayer(IRenderLayer* layer) {
  std::erase_if(layers_, [layer](const LayerEntry& e) { return e.layer == layer; });
}

const std::vector<RenderSystem::LayerEntry>& RenderSystem::LiveLayers() {
  // A layer whose owner was destroyed without unregistering is dropped before it is touched.
  std::erase_if(layers_, [](const LayerEntry& e) { return e.owned && !e.owner; });
  // The frame's copy reuses its storage and is sorted in place (a handful of layers), so a frame
  // that changes no layer allocates nothing here.
  frameLayers_.assign(layers_.begin(), layers_.end());
  auto before = [](const LayerEntry& a, const LayerEntry& b) {
    int oa = a.layer->SortingOrder(), ob = b.layer->SortingOrder();
    return oa != ob ? oa < ob : a.seq < b.seq;
  };
  for (size_t i = 1; i < frameLayers_.size(); ++i)
    for (size_t j = i; j > 0 && before(frameLayers_[j], frameLayers_[j - 1]); --j)
      std::swap(frameLayers_[j], frameLayers_[j - 1]);
  return frameLayers_;
}

int RenderSystem::layerCount() const {
  return static_cast<int>(
      std::count_if(layers_.begin(), layers_.end(), [](const LayerEntry& e) { return !e.owned || e.owner; }));
}

void RenderSystem::OnRender() {
  if (!enabled_) return;
  DrawFrame();
  display_->Present();
}

void RenderSystem::DrawFrame() {
  Renderer& r = renderer();
  Camera* cam = Camera::main();
  r.Clear(cam ? cam->backgroundColor() : Color::black());
  const std::vector<LayerEntry>& layers = LiveLayers();
  auto drawLayers = [&](bool behind) {
    for (const LayerEntry& e : layers) {
      // A layer may unregister itself or another one while drawing.
      bool still = std::any_of(layers_.begin(), layers_.end(), [&](const LayerEntry& l) {
        return l.seq == e.seq && (!l.owned || l.owner);
      });
      if (!still || e.layer->DrawsBehindWorld() != behind) continue;
      int depth = r.clipDepth();
      e.layer->Draw(r);
      if (r.clipDepth() != depth) {
        Debug::LogWarning("a render layer left clip rectangles pushed; they were removed");
        while (r.clipDepth() > depth) r.PopClip();
      }
    }
  };
  drawLayers(true);
  if (cam) WorldRenderer::Draw(r, *cam);
  drawLayers(false);
  ++frames_;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  // A window's back buffer is undefined after presenting, so draw the frame again and read it
  // before it is shown; the headless surface would still hold it, but redrawing costs little.
  DrawFrame();
  return renderer().SavePNG(path);
}

}  // namespace engine
