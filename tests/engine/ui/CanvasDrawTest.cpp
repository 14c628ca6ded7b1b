/*
 * Draws canvases into a software-rendered frame and reads single pixels back to check order,
 * transparency, clipping, fills, materials and texture parts. Each test builds its objects, runs
 * Frame and then samples points chosen to lie inside one known region. A change to an object shows
 * only after another Frame. Colour checks use wide margins or a background pixel from the same
 * frame, so they do not depend on exact blending or on the clear colour.
 */
#include "tests/engine/render/RenderTestFixture.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

using engine::test::Rgba;

// A software-rendered 1334 x 750 screen with canvases drawn over it.
class CanvasDrawTest : public engine::test::RenderTest {
 protected:
  Canvas* MakeCanvas(int order) {
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<CanvasScaler>();
    auto* c = go->AddComponent<Canvas>();
    // The order decides which canvas lies on top when several overlap; the larger one is drawn
    // later.
    c->SetSortingOrder(order);
    return c;
  }
  // An image with its lower-left corner at screen pixel `at` (the canvas is 1:1 with the screen).
  Image* MakeImage(Transform* parent, Vector2 at, Vector2 size, Color color) {
    auto* go = GameObject::Create("Image", parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With anchors and pivot all at the lower left, the anchored position is the distance from the
    // parent's lower-left corner to the image's own, and sizeDelta is the plain size.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    auto* img = go->AddComponent<Image>();
    img->SetColor(color);
    return img;
  }
  void Frame() { app->Step(1 / 60.0f); }
};

TEST_F(CanvasDrawTest, DrawsInSiblingOrderWithGroupAlphaAndMasks) {
  Canvas* c = MakeCanvas(0);
  MakeImage(c->transform(), {100, 100}, {200, 200}, {1, 0, 0, 1});
  // Spans x 200 to 400 and the red image 100 to 300, so x = 250 lies in both and x = 150 in red
  // alone.
  auto* over = MakeImage(c->transform(), {200, 100}, {200, 200}, {0, 0, 1, 1});
  auto* faded = MakeImage(c->transform(), {600, 100}, {100, 100}, {1, 1, 1, 1});
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // Fully transparent, so it adds no colour of its own; its rectangle serves only as the viewport
  // of the mask.
  auto* view = MakeImage(c->transform(), {800, 100}, {100, 100}, {0, 0, 0, 0});
  view->gameObject()->AddComponent<RectMask2D>();
  MakeImage(view->transform(), {0, 0}, {100, 400}, {0, 1, 0, 1});  // taller than its viewport
  Frame();

  Rgba red = Pixel(150, 150), blue = Pixel(250, 150);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.b, 50);
  EXPECT_GT(blue.b, 200);  // the later sibling covers the earlier one
  EXPECT_LT(blue.r, 50);
  Rgba half = Pixel(650, 150);
  Rgba background = Pixel(650, 300);
  // White at half alpha gives the mean of 255 and what lies behind it. The background is sampled
  // above the image at the same x, and the tolerance of 3 leaves room for rounding.
  EXPECT_NEAR(half.r, (255 + background.r) / 2, 3);
  EXPECT_GT(Pixel(850, 150).g, 200);
  // The child reaches from y = 100 to 500, but its viewport ends at 200, so y = 300 must show
  // plain background.
  EXPECT_EQ(Pixel(850, 300).g, background.g);  // clipped above the viewport
  over->gameObject()->SetActive(false);
  Frame();
  EXPECT_GT(Pixel(250, 150).r, 200);
}

TEST_F(CanvasDrawTest, HigherSortingCanvasDrawsOnTopAndPieFillsOnlyItsPart) {
  Canvas* back = MakeCanvas(0);
  Canvas* front = MakeCanvas(3);
  // Made before the red image, so creation order among the images would put it underneath; the
  // canvas order has to bring it on top.
  MakeImage(front->transform(), {100, 100}, {100, 100}, {0, 1, 0, 1});
  MakeImage(back->transform(), {100, 100}, {100, 100}, {1, 0, 0, 1});
  auto* pie = MakeImage(back->transform(), {400, 100}, {200, 200}, {1, 1, 0, 1});
  pie->SetType(Image::Type::Filled);
  pie->SetFillMethod(Image::FillMethod::Radial360);
  pie->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  pie->SetFillAmount(0.25f);  // the upper-right quarter
  Frame();
  EXPECT_GT(Pixel(150, 150).g, 200);
  EXPECT_LT(Pixel(150, 150).r, 50);
  // The pie's centre is at (500, 200). A quarter turn clockwise from the top covers the upper
  // right, where (550, 250) lies, and leaves (450, 250) at the upper left empty.
  Rgba filled = Pixel(550, 250), empty = Pixel(450, 250);
  EXPECT_GT(filled.r, 200);
  EXPECT_GT(filled.g, 200);
  // Compares against the filled pixel instead of black, since the empty part shows whatever the
  // background is.
  EXPECT_LT(empty.r + empty.g, filled.r + filled.g - 200);
}

TEST_F(CanvasDrawTest, MaterialShaderDrawsFromItsFloatProperty) {
  Canvas* c = MakeCanvas(0);
  // A white sheet over the whole screen, so the sampled pixel is dark only while the cover hides
  // it.
  MakeImage(c->transform(), {0, 0}, {1334, 750}, {1, 1, 1, 1});
  // A cover that is opaque at 0 and gone at 15, like a screen fade.
  const int fadeSize = Material::PropertyToID("_FadeSize");
  // The id is captured by value, so the shader does not depend on this scope. It reads the
  // property at each draw, so SetFloat alone changes the next frame: 0 gives alpha 1, 7.5 gives
  // 0.5 and 15 gives 0.
  auto mat = std::make_shared<Material>("Fade", [fadeSize](const ShaderContext& ctx, const Material& m) {
    float open = std::clamp(m.GetFloat(fadeSize) / 15.0f, 0.0f, 1.0f);
    ctx.renderer.FillRect(ctx.screenRect, Color(0, 0, 0, 1.0f - open));
  });
  // Asking for the same name again must give the same id, or values set through one id would not
  // be found through another.
  EXPECT_EQ(Material::PropertyToID("_FadeSize"), fadeSize);
  auto* cover = MakeImage(c->transform(), {0, 0}, {1334, 750}, {1, 1, 1, 1});
  cover->SetMaterial(mat);
  mat->SetFloat(fadeSize, 0);
  Frame();
  EXPECT_LT(Pixel(600, 300).r, 10);
  mat->SetFloat(fadeSize, 15);
  Frame();
  EXPECT_GT(Pixel(600, 300).r, 245);
}

TEST_F(CanvasDrawTest, RawImageShowsThePartOfItsTextureNamedByItsUvRect) {
  Canvas* c = MakeCanvas(0);
  // Two pixels: red on the left, blue on the right.
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  auto* go = GameObject::Create("Raw", c->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({100, 100});
  auto* raw = go->AddComponent<RawImage>();
  raw->SetTexture(Texture::FromPixels(2, 1, pixels));
  raw->SetNativeSize();
  EXPECT_EQ(rt->sizeDelta(), (Vector2{2, 1}));
  // Stretches the two pixels to 100 units each: x from 100 to 200 shows the red one and 200 to 300
  // the blue one.
  rt->SetSizeDelta({200, 100});
  Frame();
  EXPECT_GT(Pixel(120, 150).r, 200);  // left half red
  EXPECT_GT(Pixel(280, 150).b, 200);  // right half blue

  raw->SetUvRect({0.5f, 0, 0.5f, 1});  // only the right pixel, over the whole rectangle
  Frame();
  EXPECT_GT(Pixel(120, 150).b, 200);
  EXPECT_LT(Pixel(120, 150).r, 50);
  // The preferred width follows the part shown, not the whole texture: 0.5 of 2 pixels is 1.
  EXPECT_FLOAT_EQ(raw->preferredWidth(), 1);
}

}  // namespace
