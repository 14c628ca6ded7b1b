/*
 * Builds a demonstration scene wholly in code, without image files: a camera, layered sprites with
 * a masked silhouette, and a user interface with gauges, a button and a scrolling list. The
 * pictures are painted pixel by pixel into a buffer that is turned into a sprite, and several
 * objects share one sprite. Small behaviours then move the objects or react to taps; they get
 * their references right after being added, before their first Start. Registration only ties the
 * builder to the scene name "Demo".
 */
#include "DemoScene.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Color;

// --- pictures made in code ---

struct PixelCanvas {
  // px holds four bytes per pixel, red, green, blue and alpha, row after row. It starts as all
  // zeros, so a pixel that is never set stays fully transparent; the round shapes rely on that for
  // their outside.
  int w, h;
  std::vector<uint8_t> px;
  PixelCanvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4, 0) {}
  // Writes a pixel; y counts from the top, as image rows are stored.
  void Set(int x, int y, Color c) {
    // There is no bounds check: x must lie in 0..w-1 and y in 0..h-1, as the loops of the painters
    // guarantee. In a 10 pixel wide canvas, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    // Clamped first, because converting a float outside 0..255 to a byte is undefined. The
    // fraction is cut off, so 0.5 becomes 127.
    p[0] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.r) * 255);
    p[1] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.g) * 255);
    p[2] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.b) * 255);
    p[3] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.a) * 255);
  }
  engine::SpritePtr ToSprite(const char* name) const {
    return engine::Sprite::Create(engine::Texture::FromPixels(w, h, px.data(), 0, name));
  }
};

// Vertical gradient from `top` to `bottom`.
engine::SpritePtr Gradient(int w, int h, Color top, Color bottom) {
  // Needs h of at least 2, since the blend divides by h - 1. That divisor makes the first row
  // exactly top and the last row exactly bottom.
  PixelCanvas c(w, h);
  for (int y = 0; y < h; ++y) {
    Color col = Color::LerpUnclamped(top, bottom, static_cast<float>(y) / static_cast<float>(h - 1));
    for (int x = 0; x < w; ++x) c.Set(x, y, col);
  }
  return c.ToSprite("gradient");
}

// A disc with a soft one-pixel edge and a light spot at the top-left (a candy grain).
engine::SpritePtr Disc(int size, Color col, bool shine) {
  PixelCanvas c(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances are taken from the pixel's centre, hence the 0.5; this keeps the disc symmetric
      // for even and odd sizes.
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      float d = std::sqrt(dx * dx + dy * dy);
      // Coverage falls from 1 to 0 over the last pixel before the radius. With size 50 the radius
      // is 25, so a pixel 24.6 from the centre gets 0.4.
      float a = engine::Mathf::Clamp01(r - d);
      if (a <= 0) continue;
      Color p = col;
      if (shine) {
        // The light spot is centred 0.35 r to the left of and above the middle (y grows downwards)
        // and fades out at 0.45 r. For r = 25 that is 8.75 pixels each way and a reach of 11.25.
        // At its centre the colour goes 60% of the way to white.
        float sx = dx + r * 0.35f, sy = dy + r * 0.35f;
        float glow = engine::Mathf::Clamp01(1.0f - std::sqrt(sx * sx + sy * sy) / (r * 0.45f));
        p = Color::LerpUnclamped(col, Color::white(), glow * 0.6f);
      }
      // Set after the blend, which also mixes the alpha of white into p; the edge must depend only
      // on coverage and the given colour's own alpha.
      p.a = a * col.a;
      c.Set(x, y, p);
    }
  return c.ToSprite("disc");
}

// A ring (the sieve's rim) around a translucent floor.
engine::SpritePtr Sieve(int size) {
  PixelCanvas c(size, size);
  const float r = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      // The rim is 14 pixels wide at any size: for 600 the radius is 300, and pixels farther than
      // 286 belong to it. The floor's alpha of 230 lets a little of the background through.
      bool rim = d > r - 14;
      c.Set(x, y, rim ? Color::FromBytes(196, 150, 104) : Color::FromBytes(250, 236, 205, 230));
    }
  return c.ToSprite("sieve");
}

// The creature: a round body with two ears, eyes and cheeks (its outline is also its mask).
engine::SpritePtr Creature(int size) {
  PixelCanvas c(size, size);
  const float s = static_cast<float>(size);
  // Tests against the squared radius, which saves a square root for each of the many circles tried
  // per pixel.
  auto inCircle = [](float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      // All centres and radii are fractions of the size, so the figure scales as a whole. y grows
      // downwards, so the ears at 0.2 sit above the body at 0.58, and they overlap it enough to
      // make one outline.
      bool body = inCircle(fx, fy, s * 0.5f, s * 0.58f, s * 0.38f);
      bool ears = inCircle(fx, fy, s * 0.25f, s * 0.2f, s * 0.14f) || inCircle(fx, fy, s * 0.75f, s * 0.2f, s * 0.14f);
      if (!body && !ears) continue;
      Color col = Color::FromBytes(140, 210, 235);
      // Eyes and cheeks lie inside the body and do not touch each other, so they change colour but
      // never the outline, which matters because the same picture serves as a mask.
      if (inCircle(fx, fy, s * 0.36f, s * 0.52f, s * 0.05f) || inCircle(fx, fy, s * 0.64f, s * 0.52f, s * 0.05f))
        col = Color::FromBytes(40, 40, 60);
      else if (inCircle(fx, fy, s * 0.28f, s * 0.66f, s * 0.06f) || inCircle(fx, fy, s * 0.72f, s * 0.66f, s * 0.06f))
        col = Color::FromBytes(250, 160, 180);
      c.Set(x, y, col);
    }
  return c.ToSprite("creature");
}

// --- behaviours ---

// Turns its object slowly, so the masked silhouette visibly follows its mask.
class DemoSpinner final : public engine::Behaviour {
 public:
  float degreesPerSecond = 30.0f;
  void Update() override {
    auto e = transform()->localEulerAngles();
    // Scaled by the frame time, so the speed does not depend on the frame rate: at 30 degrees per
    // second a full turn takes 12 seconds.
    e.z += degreesPerSecond * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(e);
  }
};

// Sways a grain around its start position.
class DemoSway final : public engine::Behaviour {
 public:
  float phase = 0;
  // The position must be set before Start runs, since all later movement is measured from this
  // point. AddSprite() places the object before the behaviour is added.
  void Start() override { origin_ = transform()->localPosition(); }
  void Update() override {
    float t = engine::Time::time() * 1.5f + phase;
    // Computed afresh from the origin rather than added to the last position, so no error builds
    // up and the grain stays within 0.15 units sideways and 0.1 up and down. The factor 0.7 gives
    // the two axes different periods, so the path is not a plain ellipse.
    transform()->SetLocalPosition(origin_ + engine::Vector3{std::sin(t) * 0.15f, std::cos(t * 0.7f) * 0.1f, 0});
  }

 private:
  engine::Vector3 origin_;
};

// pos is relative to parent when one is given. The sorting orders used in this scene run from back
// to front: background -10, sieve -5, grains 1, silhouette 2, found creature 3, badge 4.
engine::SpriteRenderer* AddSprite(const char* name, engine::SpritePtr sprite, engine::Vector3 pos, int order,
                                  engine::Transform* parent = nullptr) {
  auto* g = engine::GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(pos);
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  r->SetSortingOrder(order);
  return r;
}

// --- the interface layer ---

// A white rounded rectangle (tinted by the image colour).
engine::SpritePtr RoundedBox(int w, int h, int radius) {
  PixelCanvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      // The nearest point of the box shrunk by radius on every side. Along a straight edge only
      // one coordinate is moved, in a corner both are, which gives the round corner without a
      // separate case. radius may be at most half the shorter side, or the clamp limits would
      // cross; the 460 x 30 bars with radius 15 are exactly at that limit.
      float cx = engine::Mathf::Clamp(fx, static_cast<float>(radius), static_cast<float>(w - radius));
      float cy = engine::Mathf::Clamp(fy, static_cast<float>(radius), static_cast<float>(h - radius));
      float d = std::sqrt((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy));
      // For radius 24 the corner pixel centre (0.5, 0.5) is about 33.2 from (24, 24) and stays
      // transparent, while an edge pixel at x = 0.5 is 23.5 away and comes out fully solid.
      float a = engine::Mathf::Clamp01(static_cast<float>(radius) - d + 0.5f);
      if (a > 0) c.Set(x, y, Color(1, 1, 1, a));
    }
  return c.ToSprite("rounded box");
}

// Both anchors are the same point of the parent, so size is the real size and pos the offset from
// that point: {0.5, 1} with {0, -52} means 52 below the middle of the top edge.
engine::RectTransform* UiRect(const char* name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos,
                              engine::Vector2 size) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::Image* UiImage(const char* name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos,
                       engine::Vector2 size, engine::SpritePtr sprite, Color color) {
  auto* img = UiRect(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
  img->SetSprite(std::move(sprite));
  img->SetColor(color);
  return img;
}

engine::Text* UiText(const char* name, engine::Transform* parent, std::string text, int size, Color color,
                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  // Anchored to opposite corners with no size difference, the text covers its whole parent, so
  // callers size the parent and not the label.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  auto* t = go->AddComponent<engine::Text>();
  t->SetText(std::move(text));
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(align);
  // Labels stay out of hit testing, so a tap on the text reaches the button behind it.
  t->SetRaycastTarget(false);
  return t;
}

// Counts the button's taps on its label and gives the title a hop.
class DemoTapCounter final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Animator> title;
  int taps = 0;
  // Called from the button's click listener. Either reference may be unset or its object gone, and
  // the count goes on regardless. "Hop" must match the name bound on the title's animator in
  // BuildDemoUi().
  void Tapped() {
    ++taps;
    if (label) label->SetText("タップ " + std::to_string(taps) + " かい");
    if (title) title->SetTrigger("Hop");
  }
};

// Gives a scroll list a push shortly after the scene starts.
class DemoNudge final : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> scroll;
  void Start() override {
    // The delayed call captures its own copy of the reference rather than this, and tests it when
    // it fires, as the list may be gone after the 0.2 seconds. scroll has to be assigned before
    // Start runs.
    engine::Ref<engine::ScrollRect> s = scroll;
    Invoke([s] {
      if (s) s->SetVelocity({0, 900});
    }, 0.2f);
  }
};

void BuildDemoUi() {
  auto* canvasObj = engine::GameObject::Create("UI");
  canvasObj->AddComponent<engine::RectTransform>();
  canvasObj->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  // Higher than every sprite's order in the scene, the highest of which is 4.
  canvas->SetSortingOrder(10);
  engine::Transform* root = canvas->transform();
  // A filled white disc in spite of its name. The gauges, their backs and the clock share it, and
  // white lets each image's colour tint it.
  engine::SpritePtr ring = Disc(128, Color::white(), false);

  // Title across the top.
  auto* titleBar = UiImage("Title", root, {0.5f, 1}, {0, -52}, {620, 80}, RoundedBox(620, 80, 24),
                           Color::FromBytes(90, 70, 150, 220));
  UiText("Title Text", titleBar->transform(), "デューレットをさがそう", 40, Color::white());
  auto* titleAnim = titleBar->gameObject()->AddComponent<engine::Animator>();
  titleAnim->Bind("Hop", "bounce");

  // Fill gauges on the left: three pies at different amounts, one pie that runs like the round's
  // clock, and two bars.
  const float amounts[] = {0.25f, 0.6f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    // The centres fall at x 90, 210 and 330, so the clock at 450 continues the row in the same
    // steps of 120.
    auto* back = UiImage("Gauge Back", root, {0, 0.5f}, {90 + 120.0f * static_cast<float>(i), 30}, {100, 100}, ring,
                         Color(1, 1, 1, 0.35f));
    // The pie is a child at the middle of its back with the same size and sprite, so the pale back
    // shows just where the pie is not filled.
    auto* pie = UiImage("Gauge", back->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}, ring,
                        Color::FromBytes(255, 140, 180));
    pie->SetType(engine::Image::Type::Filled);
    pie->SetFillMethod(engine::Image::FillMethod::Radial360);
    pie->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
    pie->SetFillAmount(amounts[i]);
  }
  auto* clock = UiImage("Clock", root, {0, 0.5f}, {450, 30}, {100, 100}, ring, Color::FromBytes(120, 210, 255));
  clock->SetType(engine::Image::Type::Filled);
  clock->SetFillMethod(engine::Image::FillMethod::Radial360);
  clock->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
  // The tween below runs from this value down to 0, so it has to be full first.
  clock->SetFillAmount(1.0f);
  // Linear, so the pie empties evenly over 3 seconds; it then jumps back to full and repeats
  // without end.
  engine::DOFillAmount(clock, 0.0f, 3.0f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
  const float bars[] = {0.3f, 0.7f};
  for (int i = 0; i < 2; ++i) {
    // 270 is the middle of the gauge row (90 to 450), and 460 is that span of 360 plus one gauge's
    // width of 100, so the bars line up with the row.
    auto* back = UiImage("Bar Back", root, {0, 0.5f}, {270, -60 - 50.0f * static_cast<float>(i)}, {460, 30},
                         RoundedBox(460, 30, 15), Color(1, 1, 1, 0.35f));
    auto* bar = UiImage("Bar", back->transform(), {0.5f, 0.5f}, {0, 0}, {460, 30}, back->sprite(),
                        Color::FromBytes(255, 210, 90));
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(bars[i]);
  }

  // A button that counts its taps.
  auto* buttonImg =
      UiImage("Button", root, {0, 0}, {200, 90}, {260, 90}, RoundedBox(260, 90, 28), Color::FromBytes(110, 200, 140));
  auto* button = buttonImg->gameObject()->AddComponent<engine::Button>();
  auto* buttonLabel = UiText("Button Text", buttonImg->transform(), "さがす", 36, Color::white());
  auto* counterText = UiText("Counter", UiRect("Counter Box", root, {0, 0}, {200, 170}, {300, 50}), "タップしてね", 28,
                             Color::FromBytes(60, 50, 90));
  // The counter sits on the button's own object, while the label it writes to is a separate text
  // under the canvas.
  auto* counter = buttonImg->gameObject()->AddComponent<DemoTapCounter>();
  counter->label = counterText;
  counter->title = titleAnim;
  // The listener holds this reference instead of the raw pointer, so a click after the counter is
  // destroyed does nothing.
  engine::Ref<DemoTapCounter> counterRef(counter);
  button->onClick().AddListener([counterRef] {
    if (counterRef) counterRef->Tapped();
  });
  (void)buttonLabel;

  // A vertical list of twenty entries on the right, with a scrollbar.
  auto* view = UiImage("List", root, {1, 0.5f}, {-230, -30}, {380, 520}, RoundedBox(380, 520, 20),
                       Color::FromBytes(255, 255, 255, 200));
  // Clips the rows to the list's rectangle; the content is far taller than the 520 of the view.
  view->gameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  auto* content = UiRect("Content", view->transform(), {0, 1}, {0, 0}, {0, 0});
  // Stretched along the top edge with the pivot at the top, so the content keeps its start in
  // place and grows downwards as rows are added.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  // With stretched anchors the width is relative: 380 - 30 = 350. Moved 10 to the left, the
  // content covers 5 to 355 of the view and leaves the right side to the scrollbar. The height of
  // 0 is replaced by the size fitter.
  content->SetSizeDelta({-30, 0});
  content->SetAnchoredPosition({-10, 0});
  auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(8);
  layout->SetPadding({8, 8, 8, 8});
  // Rows keep their preferred height instead of sharing out spare space.
  layout->SetChildForceExpandHeight(false);
  // Makes the content as tall as its rows: 20 * 56, plus 19 gaps of 8, plus padding of 16, gives
  // 1288. The scroll range follows from this, so rows can be added without adjusting a height by
  // hand.
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(content);
  const Color rowColors[] = {Color::FromBytes(255, 228, 240), Color::FromBytes(228, 240, 255)};
  engine::SpritePtr rowBox = RoundedBox(326, 56, 14);
  for (int i = 1; i <= 20; ++i) {
    // Position and size are zero because the layout group places the rows; only the preferred
    // height below is given by the row itself.
    auto* row = UiImage("Row", content, {0, 1}, {0, 0}, {0, 0}, rowBox, rowColors[i % 2]);
    row->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(56);
    // Room for seven characters and the terminator; the numbers run from 01 to 20, and snprintf
    // would cut anything longer.
    char num[8];
    std::snprintf(num, sizeof num, "%02d", i);
    // The label would cover the whole row, so it is made 24 narrower afterwards to keep the
    // left-aligned text off the rounded edge.
    UiText("Row Text", row->transform(), std::string("No.") + num + "  デューレット", 26, Color::FromBytes(60, 50, 90),
           engine::TextAnchor::MiddleLeft)
        ->rectTransform()
        ->SetSizeDelta({-24, 0});
  }
  engine::SpritePtr pill = RoundedBox(14, 64, 7);
  // A child of the view and not of the content, so it stays in place while the rows move.
  auto* barArea = UiImage("Scrollbar", view->transform(), {1, 0.5f}, {-12, 0}, {14, 500}, pill, Color(0, 0, 0, 0.12f));
  auto* handleArea = UiRect("Sliding Area", barArea->transform(), {0, 0}, {0, 0}, {0, 0});
  handleArea->SetAnchors({0, 0}, {1, 1});
  // Starts without a size of its own inside the stretched sliding area, since the scrollbar takes
  // charge of its rectangle once it is set as the handle.
  auto* handle = UiImage("Handle", handleArea, {0, 0}, {0, 0}, {0, 0}, pill, Color::FromBytes(90, 70, 150, 200));
  auto* scrollbar = barArea->gameObject()->AddComponent<engine::Scrollbar>();
  scrollbar->SetDirection(engine::Scrollbar::Direction::BottomToTop);
  scrollbar->SetHandleRect(handle->rectTransform());
  scrollbar->SetTargetGraphic(handle);
  scroll->SetVerticalScrollbar(scrollbar);
  // A gentle push once the list is laid out, so a headless run shows it in motion.
  view->gameObject()->AddComponent<DemoNudge>()->scroll = scroll;
}

void BuildDemo(engine::Scene) {
  auto* camObj = engine::GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  // The size is half the visible height, so the view is 7.5 units tall and 750 / 7.5 gives the 100
  // pixels per unit.
  cam->SetOrthographicSize(3.75f);  // 100 screen pixels per world unit at 1334 x 750
  cam->SetBackgroundColor(Color::FromBytes(30, 24, 48));

  AddSprite("Background", Gradient(1334, 750, Color::FromBytes(255, 214, 232), Color::FromBytes(186, 226, 255)),
            {0, 0, 0}, -10);
  AddSprite("Sieve", Sieve(600), {0, 0, 0}, -5);

  const Color candy[] = {Color::FromBytes(255, 150, 190), Color::FromBytes(255, 225, 120),
                         Color::FromBytes(160, 235, 200), Color::FromBytes(200, 170, 255)};
  const engine::Vector3 grainAt[] = {{-1.6f, 0.9f, 0}, {-0.7f, -1.4f, 0}, {0.4f, 1.7f, 0}, {-2.1f, -0.6f, 0},
                                     {1.9f, -1.3f, 0}, {0.9f, -0.3f, 0},  {-0.3f, 0.4f, 0}, {2.2f, 0.9f, 0}};
  for (int i = 0; i < 8; ++i) {
    // Sizes repeat every three grains (50, 68, 86) and colours every four, so none of the eight
    // grains looks like another. The loop's count must match the length of grainAt.
    int size = 50 + (i % 3) * 18;
    auto* r = AddSprite("Grain", Disc(size, candy[i % 4], true), grainAt[i], 1);
    // The different phases keep the grains from swaying in step.
    r->gameObject()->AddComponent<DemoSway>()->phase = static_cast<float>(i);
  }

  // A hidden creature: a dark silhouette that shows only inside the creature's outline.
  auto* dewlet = engine::GameObject::Create("Dewlet");
  dewlet->transform()->SetPosition({1.2f, 0.6f, 0});
  // The spinner is on the parent, so the mask and the silhouette below turn together.
  dewlet->AddComponent<DemoSpinner>();
  engine::SpritePtr picture = Creature(160);
  auto* maskObj = engine::GameObject::Create("Mask", dewlet->transform());
  maskObj->AddComponent<engine::SpriteMask>()->SetSprite(picture);
  // The gradient is a 160 x 160 square like the mask's picture and sits at the same place, so the
  // mask alone gives it its shape. Order 2 puts it in front of the grains.
  auto* silhouette =
      AddSprite("Silhouette", Gradient(160, 160, Color::FromBytes(70, 60, 110), Color::FromBytes(30, 25, 60)), {}, 2,
                dewlet->transform());
  silhouette->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);

  // The same creature, found, beside the sieve.
  AddSprite("Found Dewlet", picture, {-4.8f, 1.8f, 0}, 3);
  AddSprite("Badge", Disc(60, Color::FromBytes(255, 120, 120), false), {-4.2f, 2.4f, 0}, 4);

  BuildDemoUi();
}

}  // namespace

// Has to run before "Demo" is loaded by name. It creates no objects itself; BuildDemo does that
// when the scene is built.
void RegisterDemoScene() { engine::SceneManager::Register("Demo", BuildDemo); }
