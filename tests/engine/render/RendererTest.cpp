/*
 * Draws on the fixture's screen and reads single pixels back, so the expectations are numbers
 * worked out from a rectangle's position and size. Tests built on RenderTest share its app, `rs`
 * and renderer. They either draw directly and then read, or register layers and let app->Step draw
 * them as part of a frame. The texture loading test needs no screen and works on files and memory
 * alone.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "RenderTestFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

TEST_F(RenderTest, ScreenIsTheDesignResolutionWithBottomLeftOrigin) {
  EXPECT_EQ(Screen::width(), 1334);
  EXPECT_EQ(Screen::height(), 750);
  renderer().Clear(Color::black());
  renderer().FillRect({0, 0, 10, 10}, Color::FromBytes(255, 0, 0));
  rs->display().Present();
  // The square sits at the bottom-left corner, not the top-left.
  EXPECT_EQ(Pixel(5, 5).r, 255);
  // Five pixels below the top edge, where the square would be if y ran downwards.
  EXPECT_EQ(Pixel(5, 745).r, 0);
  // FromTopLeft turns a distance from the top into a height from the bottom: 750 - 0 = 750.
  EXPECT_EQ(Screen::FromTopLeft(3, 0).y, 750.0f);
}

// A pushed clip is cut down to what the clip below it allows. The outer one covers 100..300 and
// the inner one 250..450 on both axes, so 250..300 remains, written as position 250 and size 50.
TEST_F(RenderTest, NestedClipsIntersectAndPopRestores) {
  Renderer& r = renderer();
  r.Clear(Color::black());
  r.PushClip({100, 100, 200, 200});
  r.PushClip({250, 250, 200, 200});  // overlap with the outer clip is 250..300
  EXPECT_EQ(r.clipRect(), Rect(250, 250, 50, 50));
  r.FillRect({0, 0, 1334, 750}, Color::FromBytes(0, 255, 0));
  r.PopClip();
  r.PushClip({600, 600, 10, 10});  // disjoint from the outer clip: draws nothing
  EXPECT_TRUE(r.clipRect().empty());
  r.FillRect({0, 0, 1334, 750}, Color::FromBytes(0, 0, 255));
  // Two clips are still on the stack here, the disjoint one and the outer one. Each push needs its
  // own pop, or later drawing would stay clipped.
  r.PopClip();
  r.PopClip();
  EXPECT_EQ(r.clipDepth(), 0);
  EXPECT_EQ(Pixel(275, 275).g, 255);
  EXPECT_EQ(Pixel(150, 150).g, 0);   // inside the outer clip only
  EXPECT_EQ(Pixel(320, 275).g, 0);   // inside the inner clip only
  EXPECT_EQ(Pixel(605, 605).b, 0);
}

TEST_F(RenderTest, TexturedQuadUsesBottomLeftUvAndTint) {
  // 2 x 2 texture: top row red, green; bottom row blue, white (rows top to bottom in memory).
  const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto tex = Texture::FromPixels(2, 2, px);
  ASSERT_TRUE(tex);
  // Memory rows run from the top but GetPixel counts from the bottom, so (0, 0) is the third pixel
  // in `px`.
  EXPECT_EQ(tex->GetPixel(0, 0), Color::FromBytes(0, 0, 255));  // bottom-left is blue
  // Point filtering keeps each texel a flat 100 x 100 block in the 200 x 200 quad, with no
  // blending where the colours meet.
  tex->SetFilterMode(FilterMode::Point);
  Renderer& r = renderer();
  r.Clear(Color::black());
  r.DrawQuad(tex.get(), Rect{0, 0, 200, 200});
  r.DrawQuad(tex.get(), Rect{400, 0, 200, 200}, {0, 0, 1, 1}, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(Pixel(50, 50).b, 255);    // bottom-left quadrant
  EXPECT_EQ(Pixel(50, 150).r, 255);   // top-left quadrant
  EXPECT_EQ(Pixel(150, 150).g, 255);  // top-right quadrant
  // The second quad starts at x = 400, so x = 550 is 150 into it: the bottom-right, white quarter.
  // Half of 255 is 127.5, and the tolerance absorbs rounding.
  Rgba half = Pixel(550, 50);         // white at half alpha over black
  EXPECT_NEAR(half.r, 128, 2);
}

TEST_F(RenderTest, RotatedQuadTurnsCounterClockwise) {
  Renderer& r = renderer();
  r.Clear(Color::black());
  // A 200 x 20 bar centred at (600, 400), turned 90 degrees, becomes a vertical bar.
  r.DrawQuad(nullptr, Rect{500, 390, 200, 20}, {0, 0, 1, 1}, Color::white(), 90.0f);
  // The turned bar covers x 590..610 and y 300..500, so this point is newly covered, while (680,
  // 400) was covered only before the turn.
  EXPECT_EQ(Pixel(600, 480).r, 255);
  EXPECT_EQ(Pixel(680, 400).r, 0);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheScreenSize) {
  testsupport::TempFolder folder("dewlets-render");
  auto path = folder / "shot.png";
  ASSERT_TRUE(rs->SaveScreenshot(path.string()));
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1334);
  EXPECT_EQ(s->h, 750);
  // IMG_Load hands the surface to the caller, who has to free it.
  SDL_FreeSurface(s);
  // A folder that does not exist must give false rather than a crash or a false success.
  EXPECT_FALSE(rs->SaveScreenshot("/nonexistent-dir/x/shot.png"));
}

// Leaves two traces of the draw order: its number in a shared log, and an opaque square at the
// same place as the other layers, so the last one drawn decides the colour. The log is borrowed
// and must outlive the layer.
class OrderLayer final : public IRenderLayer {
 public:
  OrderLayer(int order, Color c, std::vector<int>* log) : order_(order), color_(c), log_(log) {}
  int SortingOrder() const override { return order_; }
  void Draw(Renderer& r) override {
    log_->push_back(order_);
    r.FillRect({0, 0, 100, 100}, color_);
  }

 private:
  int order_;
  Color color_;
  std::vector<int>* log_;
};

TEST_F(RenderTest, LayersDrawInSortingOrderAndOwnedLayersDieWithTheirOwner) {
  std::vector<int> log;
  OrderLayer top(10, Color::FromBytes(255, 0, 0), &log), bottom(-5, Color::FromBytes(0, 255, 0), &log);
  // Registered in the reverse of the expected order, so the log can only come out as -5, 10 if the
  // layers are sorted.
  rs->RegisterLayer(&top);
  rs->RegisterLayer(&bottom);
  app->Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<int>{-5, 10}));
  EXPECT_EQ(Pixel(50, 50).r, 255);
  rs->UnregisterLayer(&top);
  EXPECT_EQ(rs->layerCount(), 1);

  auto* owner = GameObject::Create("Owner");
  OrderLayer owned(3, Color::white(), &log);
  // Passing an owner ties the registration to that object: destroying it removes the layer without
  // an UnregisterLayer call.
  rs->RegisterLayer(&owned, owner);
  EXPECT_EQ(rs->layerCount(), 2);
  Object::DestroyImmediate(owner);
  log.clear();
  app->Step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<int>{-5}));
  // This layer has no owner and lives on the stack, so it is taken out before the pointer held by
  // `rs` would dangle.
  rs->UnregisterLayer(&bottom);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(TextureLoad, PngFromFileAndMemoryAndBadInput) {
  const uint8_t px[4 * 4 * 4] = {};
  std::vector<uint8_t> pixels(px, px + sizeof(px));
  // Byte 3 is the alpha of the first pixel in memory, which belongs to the top row.
  pixels[3] = 255;  // top-left pixel opaque black, the rest clear
  auto tex = Texture::FromPixels(4, 4, pixels.data());
  ASSERT_TRUE(tex);
  testsupport::TempFolder folder("dewlets-texture");
  auto path = folder / "texture_load.png";
  ASSERT_EQ(IMG_SavePNG(const_cast<SDL_Surface*>(tex->surface()), path.string().c_str()), 0);

  auto loaded = Texture::Load(path.string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width(), 4);
  EXPECT_EQ(loaded->AlphaAt(0, 3), 255);  // top-left, counted from the bottom
  EXPECT_EQ(loaded->AlphaAt(0, 0), 0);

  // Binary mode keeps the PNG bytes unchanged on platforms that translate line endings.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fromMemory = Texture::LoadFromMemory(bytes.data(), bytes.size(), "mem");
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->AlphaAt(0, 3), 255);
  std::filesystem::remove(path);

  // Capturing starts after the good loads, so the count of 3 stands for exactly one error from
  // each bad input below: junk bytes, an absent file and a width of zero.
  LogCapture log;
  const char junk[] = "not a picture";
  EXPECT_EQ(Texture::LoadFromMemory(junk, sizeof(junk), "junk"), nullptr);
  EXPECT_EQ(Texture::Load("/no/such/picture.png"), nullptr);
  EXPECT_EQ(Texture::FromPixels(0, 4, pixels.data()), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace engine::test
