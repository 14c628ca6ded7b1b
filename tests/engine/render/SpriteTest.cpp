/*
 * Builds small scenes of cameras, sprites and masks, steps the app one frame and compares screen
 * pixels with positions worked out by hand. A world point maps to a pixel through the main camera:
 * the screen centre (667, 375) is where the camera stands, and one unit is 75 pixels. SpriteTest
 * supplies the camera and the helpers, and MaskTest adds objects that pair a sprite with its own
 * mask. Solid and disc-shaped pictures come from TestTextures.h at 100 texture pixels per unit, so
 * a 2-unit sprite covers 150 screen pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderTestFixture.h"
#include "TestTextures.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace engine::test {
namespace {

const Color kRed = Color::FromBytes(255, 0, 0), kGreen = Color::FromBytes(0, 255, 0), kBlue = Color::FromBytes(0, 0, 255);

// Gives each test a tagged main camera on top of the render fixture. The base SetUp has to run
// first, because the camera object is created in the world it prepares.
class SpriteTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    // The camera stands 10 units in front of the z = 0 plane where sprites are placed by default,
    // looking towards larger z.
    camObj->transform()->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    // The view is 10 units high, hence 750 / 10 = 75 pixels per unit. The black background makes
    // an uncovered pixel read as 0 in each channel.
    cam->SetBackgroundColor(Color::black());  // 75 screen pixels per world unit
  }
  void TearDown() override {
    // Sorting layers are static state that outlives a test, so the list is put back for the next
    // one.
    SortingLayer::SetLayers({"Default"});
    RenderTest::TearDown();
  }
  // Creates an object with a solid square sprite. The position is local, so it is relative to
  // `parent` when one is given and equals the world position otherwise. The renderer belongs to
  // its game object, and callers destroy the object to get rid of it.
  SpriteRenderer* MakeSprite(const std::string& name, Color c, Vector3 pos = {}, float units = 2,
                             Transform* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(pos);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(SolidSprite(units, c));
    return r;
  }
  // Runs one whole frame and then reads a pixel. Further Pixel calls after it look at the same
  // frame, so changes to the scene show only after another DrawAndRead.
  Rgba DrawAndRead(int x, int y) {
    app->Step(1.0f / 60);
    return Pixel(x, y);
  }
  Camera* cam = nullptr;
};

TEST_F(SpriteTest, CameraConvertsBetweenWorldAndScreen) {
  cam->transform()->SetPosition({2, 1, -10});
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 75.0f);
  // A point straight ahead of the camera lands on the screen centre, and z carries its distance
  // from the camera: 0 - (-10) = 10.
  Vector3 s = cam->WorldToScreenPoint({2, 1, 0});
  EXPECT_FLOAT_EQ(s.x, 667.0f);
  EXPECT_FLOAT_EQ(s.y, 375.0f);
  EXPECT_FLOAT_EQ(s.z, 10.0f);
  // The corner lies 667 / 75 units left of the camera and 375 / 75 = 5 units below it. Depth 10
  // leads back to z = 0.
  Vector3 corner = cam->ScreenToWorldPoint({0, 0, 10});
  EXPECT_NEAR(corner.x, 2 - 667.0f / 75, 1e-4);
  EXPECT_NEAR(corner.y, 1 - 5.0f, 1e-4);
  EXPECT_NEAR(corner.z, 0, 1e-4);
  // Round trip, also with a turned camera and a different size.
  cam->transform()->SetEulerAngles({0, 0, 30});
  cam->SetOrthographicSize(3);
  // The points differ in depth as well, since the screen z must be enough to restore the world z.
  for (Vector3 w : {Vector3{0, 0, 0}, Vector3{-2.5f, 1.75f, 4}, Vector3{7, -3, 0}}) {
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
    EXPECT_NEAR(back.x, w.x, 1e-4);
    EXPECT_NEAR(back.y, w.y, 1e-4);
    EXPECT_NEAR(back.z, w.z, 1e-4);
  }
}

// Takes the candidates away one by one. Disabling the component and deactivating its object both
// rule a camera out, and with none left the result is null rather than a stale pointer. Enabling
// the tagged camera again brings it back.
TEST_F(SpriteTest, MainCameraPrefersTheTaggedOne) {
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  other->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->SetEnabled(true);
  EXPECT_EQ(Camera::main(), cam);
}

// Vertically the sprite spans -1 to 1 unit, pixels 300 to 450. The samples sit a few pixels inside
// and outside the edges, so a wrong scale or offset shows up.
TEST_F(SpriteTest, SpriteShowsAtItsWorldPositionAndSize) {
  MakeSprite("S", kRed, {2, 0, 0}, 2);  // x from 1 to 3 units: pixels 742 to 892
  EXPECT_EQ(DrawAndRead(817, 375).r, 255);
  EXPECT_EQ(Pixel(745, 440).r, 255);
  EXPECT_EQ(Pixel(735, 375).r, 0);
  EXPECT_EQ(Pixel(900, 375).r, 0);
  EXPECT_EQ(Pixel(817, 455).r, 0);
}

// Each case applies one change to two sprites that cover each other completely, then looks at the
// colour left at the centre. Later rows set two criteria against each other to show which one
// wins.
TEST_F(SpriteTest, DrawOrderFollowsLayerThenOrderThenDepthThenHierarchy) {
  // Names are listed from back to front, so "Front" is drawn over "Default".
  SortingLayer::SetLayers({"Back", "Default", "Front"});
  struct Case {
    const char* name;
    std::function<void(SpriteRenderer* first, SpriteRenderer* second)> setup;
    int topIsFirst;  // 1 when the first-created (earlier in hierarchy) sprite ends on top
  };
  const Case cases[] = {
      {"hierarchy order: later on top", [](SpriteRenderer*, SpriteRenderer*) {}, 0},
      {"sorting order beats hierarchy", [](SpriteRenderer* a, SpriteRenderer*) { a->SetSortingOrder(1); }, 1},
      {"nearer depth beats hierarchy",
       [](SpriteRenderer* a, SpriteRenderer* b) {
         // Smaller z is closer to the camera at z = -10, so the first sprite ends on top although
         // it was created earlier.
         a->transform()->SetLocalPosition({0, 0, -1});
         b->transform()->SetLocalPosition({0, 0, 1});
       },
       1},
      {"sorting order beats depth",
       [](SpriteRenderer* a, SpriteRenderer* b) {
         a->transform()->SetLocalPosition({0, 0, -5});
         b->SetSortingOrder(2);
       },
       0},
      {"sorting layer beats order",
       [](SpriteRenderer* a, SpriteRenderer* b) {
         // A layer difference settles the matter before the order is compared, so even 100 on the
         // other sprite does not help it.
         a->SetSortingLayerName("Front");
         b->SetSortingOrder(100);
       },
       1},
      {"back layer under default", [](SpriteRenderer*, SpriteRenderer* b) { b->SetSortingLayerName("Back"); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* a = MakeSprite("A", kRed);
    auto* b = MakeSprite("B", kBlue);
    c.setup(a, b);
    Rgba p = DrawAndRead(667, 375);
    EXPECT_EQ(p.r, c.topIsFirst ? 255 : 0);
    EXPECT_EQ(p.b, c.topIsFirst ? 0 : 255);
    // Both go at once, or the sprites of this case would cover those of the next.
    Object::DestroyImmediate(a->gameObject());
    Object::DestroyImmediate(b->gameObject());
  }
}

// All three share layer, order and depth, so only the hierarchy decides: a parent, then its child,
// then the next root object.
TEST_F(SpriteTest, ChildrenFollowTheirParentInHierarchyOrder) {
  auto* parent = MakeSprite("Parent", kRed);
  MakeSprite("Child", kGreen, {}, 1, parent->transform());
  auto* later = MakeSprite("Later", kBlue, {1.5f, 0, 0});
  auto order = WorldRenderer::CollectInDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0]->gameObject()->name(), "Parent");
  EXPECT_EQ(order[1]->gameObject()->name(), "Child");
  EXPECT_EQ(order[2], later);
  later->SetEnabled(false);
  // Deactivating the parent also takes the child out, although the child itself was not touched.
  parent->gameObject()->SetActive(false);
  EXPECT_TRUE(WorldRenderer::CollectInDrawOrder().empty());
}

TEST_F(SpriteTest, TintAndFlip) {
  // Left half red, right half blue; flipped, blue shows on the left.
  std::vector<uint8_t> px(200 * 100 * 4);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      // Four bytes per pixel; green stays 0 from the vector's initial value.
      uint8_t* p = &px[(y * 200 + x) * 4];
      p[0] = x < 100 ? 255 : 0;
      p[2] = x < 100 ? 0 : 255;
      p[3] = 255;
    }
  auto* r = MakeSprite("S", kRed);
  r->SetSprite(Sprite::Create(Texture::FromPixels(200, 100, px.data())));
  // The sprite is 2 units or 150 pixels wide, from 592 to 742, so 40 pixels either side of the
  // centre falls well within one half.
  EXPECT_EQ(DrawAndRead(667 - 40, 375).r, 255);
  r->SetFlipX(true);
  EXPECT_EQ(DrawAndRead(667 - 40, 375).b, 255);
  r->SetColor(Color(1, 1, 1, 0.5f));
  // The flip is still on, so the right half is now red, at half strength over black.
  EXPECT_NEAR(DrawAndRead(667 + 40, 375).r, 128, 2);
}

// Adds creatures whose mask and silhouette are siblings under one root. That shared root is what
// sets one creature's mask apart from another's.
class MaskTest : public SpriteTest {
 protected:
  // A creature: a green square silhouette (2 x 2 units) masked by a disc of diameter 2 units.
  SpriteRenderer* MakeCreature(const std::string& name, Vector3 pos, SpriteMask** maskOut = nullptr) {
    auto* root = GameObject::Create(name);
    root->transform()->SetPosition(pos);
    auto* maskObj = GameObject::Create("Mask", root->transform());
    auto* mask = maskObj->AddComponent<SpriteMask>();
    mask->SetSprite(Sprite::Create(DiscTexture(200)));
    // Callers that need no access to the mask leave `maskOut` null.
    if (maskOut) *maskOut = mask;
    auto* sil = MakeSprite("Silhouette", kGreen, {}, 2, root->transform());
    sil->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    return sil;
  }
};

TEST_F(MaskTest, MaskedSpriteShowsOnlyInsideTheMask) {
  SpriteMask* mask = nullptr;
  auto* sil = MakeCreature("Dewlet", {}, &mask);
  // Centre of the disc: drawn. Corner of the square (outside the disc): hidden.
  EXPECT_EQ(DrawAndRead(667, 375).g, 255);
  // The disc has a radius of 75 pixels. This corner is about 99 away from its centre and so
  // outside, but still within the square, which reaches 75 along each axis.
  EXPECT_EQ(Pixel(667 + 70, 375 + 70).g, 0);
  EXPECT_EQ(Pixel(667 + 70, 375).g, 255);  // inside the disc near its edge
  // A still frame reuses the masked picture.
  int made = sil->maskCompositions();
  // Called only to run another frame; the pixel does not matter.
  DrawAndRead(0, 0);
  EXPECT_EQ(sil->maskCompositions(), made);
  // Tint and alpha apply without making the picture again.
  sil->SetColor(Color(1, 1, 1, 0.5f));
  EXPECT_NEAR(DrawAndRead(667, 375).g, 128, 2);
  EXPECT_EQ(sil->maskCompositions(), made);
  // Back to full strength, since the next check expects 255.
  sil->SetColor(Color::white());
  // Without masking the whole square shows.
  sil->SetMaskInteraction(SpriteMaskInteraction::None);
  EXPECT_EQ(DrawAndRead(667 + 70, 375 + 70).g, 255);
  // A masked sprite whose mask is switched off shows nothing.
  sil->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  mask->SetEnabled(false);
  EXPECT_EQ(DrawAndRead(667, 375).g, 0);
  // Moving the mask moves the visible part: half a unit right leaves the left edge of the square hidden.
  mask->SetEnabled(true);
  // Half a unit is 37.5 pixels, so the disc now starts at about x = 629. Pixel 607 is left of it,
  // and 727 is inside both disc and square.
  mask->transform()->SetLocalPosition({0.5f, 0, 0});
  EXPECT_EQ(DrawAndRead(667 - 60, 375).g, 0);
  EXPECT_EQ(Pixel(667 + 60, 375).g, 255);
}

TEST_F(MaskTest, MaskCountsAlphaCutoffAndTurnsWithItsObject) {
  SpriteMask* mask = nullptr;
  MakeCreature("Dewlet", {}, &mask);
  // A mask over a half-transparent picture: below the cutoff it hides all, above it shows all.
  mask->SetSprite(SolidSprite(2, Color(1, 1, 1, 0.5f)));
  // The picture's alpha is about 0.5, so 0.6 rejects it everywhere and 0.4 accepts it everywhere,
  // corners included.
  mask->SetAlphaCutoff(0.6f);
  EXPECT_EQ(DrawAndRead(667, 375).g, 0);
  mask->SetAlphaCutoff(0.4f);
  EXPECT_EQ(DrawAndRead(667 + 70, 375 + 70).g, 255);
  // A thin horizontal bar as mask, turned 90 degrees, shows a vertical strip.
  std::vector<uint8_t> bar(200 * 20 * 4, 255);
  // The bar is 150 x 15 pixels on screen. Upright, it covers only about 7 pixels either side of x
  // = 667.
  mask->SetSprite(Sprite::Create(Texture::FromPixels(200, 20, bar.data())));
  mask->transform()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(DrawAndRead(667, 375 + 60).g, 255);
  EXPECT_EQ(Pixel(667 + 60, 375).g, 0);
}

TEST_F(MaskTest, EachCreatureIsMaskedOnlyByItsOwnMask) {
  SpriteMask* maskA = nullptr;
  auto* silA = MakeCreature("A", {-2, 0, 0}, &maskA);
  auto* silB = MakeCreature("B", {2, 0, 0});
  // The lookup starts from the sprite, so two creatures in one scene get different masks.
  EXPECT_EQ(SpriteMask::FindFor(*silA), maskA);
  EXPECT_NE(SpriteMask::FindFor(*silB), maskA);
  // Remove A's mask: A's silhouette shows nothing even though B's mask exists.
  Object::DestroyImmediate(maskA->gameObject());
  EXPECT_EQ(SpriteMask::FindFor(*silA), nullptr);
  // Creature A stands at x = -2, which is 150 pixels left of the centre; B is as far to the right.
  EXPECT_EQ(DrawAndRead(667 - 150, 375).g, 0);
  EXPECT_EQ(Pixel(667 + 150, 375).g, 255);
}

// A region reaching from 2 to 6 overruns the 4-pixel texture, and one of zero width holds no
// pixels. Invalid arguments give null instead of a sprite that fails later when drawn.
TEST(SpriteCreate, RegionMustLieInsideTheTexture) {
  auto tex = SolidTexture(4, Color::white());
  EXPECT_TRUE(Sprite::Create(tex, Rect{0, 0, 4, 4}));
  EXPECT_EQ(Sprite::Create(tex, Rect{2, 2, 4, 4}), nullptr);
  EXPECT_EQ(Sprite::Create(tex, Rect{0, 0, 0, 4}), nullptr);
  EXPECT_EQ(Sprite::Create(tex, {0.5f, 0.5f}, 0.0f), nullptr);
  EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test
