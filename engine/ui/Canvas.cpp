/*
 * Fits a canvas to the screen and draws its hierarchy, one draw per visible graphic. On enabling,
 * a root canvas runs its scaler before the fit, because the fit divides by the scale factor. Draw
 * walks the nodes, moves each graphic's mesh into world space in shared scratch buffers, culls
 * what cannot be seen, and changes the renderer's clip only when the next drawn graphic needs
 * another one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Last number handed out. Counting starts at 1, so a canvas holding 0 has not been enabled yet.
uint64_t g_enableSeq = 0;

// Scratch buffers shared by every canvas: drawing is single-threaded and not re-entrant.
struct DrawScratch {
  UIMesh mesh;
  std::vector<Vertex> vertices;
};
DrawScratch& Scratch() {
  static DrawScratch s;
  return s;
}
}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Zero and negative factors become 1, since FitToScreen divides by this value.
void Canvas::SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1.0f; }

bool Canvas::isRootCanvas() const {
  if (overrideSorting_) return true;
  // Starting at the parent keeps this canvas itself out of the search.
  GameObject* p = gameObject()->parentObject();
  return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
  // A canvas is a rectangle; builders normally add the rectangle transform first.
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  // Enabling again takes a new number, which moves the canvas in front of others with the same
  // sorting order.
  enableSeq_ = ++g_enableSeq;
  CanvasUpdateSystem::Instance().Add(this);
  EventSystem::Instance();  // a screen with a canvas answers the pointer without further set-up
  if (isRootCanvas()) {
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Handle();
    FitToScreen(Screen::width(), Screen::height());
  }
}

void Canvas::OnDisable() {
  if (App::Current()) CanvasUpdateSystem::Instance().Remove(this);
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float s = scaleFactor_;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // At 1920x1080 and a factor of 1.5 the rectangle is 1280x720 units, and the scale below brings
  // it back to 1920x1080 pixels.
  rt->SetSizeDelta({static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s});
  Vector3 scale{s, s, 1};
  // This and the next two checks skip the write when the transform already holds the value.
  if (rt->localScale() != scale) rt->SetLocalScale(scale);
  Vector3 centre{static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f, 0};
  if (rt->position() != centre) rt->SetPosition(centre);
  if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
}

void Canvas::Draw(Renderer& renderer) {
  DrawScratch& s = Scratch();
  Rect screen(0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height()));
  // At most one clip is pushed from here at a time; it stays on across graphics, so neighbours
  // with the same clip share one push.
  bool pushed = false;
  Rect pushedClip;
  WalkCanvas(*this, [&](const CanvasNode& n) {
    if (n.alpha <= 0.0f) return;
    for (auto& comp : n.object->components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
      s.mesh.Clear();
      g->PopulateMesh(s.mesh);
      if (s.mesh.empty()) continue;
      Color tint = g->tintColor();
      s.vertices.resize(s.mesh.vertices.size());
      // The bounds start inside out, so the first vertex sets all four sides.
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      bool visible = false;
      for (size_t i = 0; i < s.mesh.vertices.size(); ++i) {
        const UIVertex& v = s.mesh.vertices[i];
        Vector3 p = n.world.MultiplyPoint(Vector3{v.position.x, v.position.y, 0});
        Color c = v.color * tint;
        // Node opacity scales alpha alone: a tinted alpha of 0.8 under a node alpha of 0.5 becomes
        // 0.4.
        c.a *= n.alpha;
        // One vertex with some opacity is enough, so a fade to transparent still draws.
        visible = visible || c.a > 0.0f;
        s.vertices[i] = Vertex{{p.x, p.y}, c, v.uv};
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      if (!visible) continue;
      Rect bounds = Rect::MinMax(x0, y0, x1, y1);
      // Zero-area bounds (a hair-line) still draw; only what lies wholly outside is culled.
      auto outside = [&bounds](const Rect& r) {
        return bounds.xMax() < r.x || bounds.x > r.xMax() || bounds.yMax() < r.y || bounds.y > r.yMax();
      };
      // Culling comes before the clip change, so a graphic that is not drawn causes no push or
      // pop.
      if (outside(screen) || (n.clipped && outside(n.clip))) continue;
      if (n.clipped) {
        if (!pushed || !(pushedClip == n.clip)) {
          // The old clip is popped first so that the new one replaces it instead of nesting inside
          // it.
          if (pushed) renderer.PopClip();
          renderer.PushClip(n.clip);
          pushed = true;
          pushedClip = n.clip;
        }
      } else if (pushed) {
        renderer.PopClip();
        pushed = false;
      }
      const MaterialPtr& mat = g->material();
      if (mat && mat->shader()) {
        // The material's shader takes over the whole draw, with vertices already transformed and
        // tinted. The buffers behind them are refilled for the next graphic.
        mat->shader()(ShaderContext{renderer, *g, s.vertices, s.mesh.indices, bounds}, *mat);
      } else {
        renderer.DrawGeometry(g->mainTexture(), s.vertices, s.mesh.indices);
      }
    }
  });
  // The last clip may still be on after the walk; popping it keeps pushes and pops balanced for
  // whatever draws next.
  if (pushed) renderer.PopClip();
}

}  // namespace engine
