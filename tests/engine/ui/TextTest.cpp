/*
 * Checks labels by the mesh they yield and by how often text is rasterised. The tests call
 * PopulateMesh() and the layout calculations directly instead of stepping the app, then measure
 * the extent of the vertices or the change in the shared renderer's counter.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

class TextTest : public UiTestScene {
 protected:
  Text* MakeText(const std::string& s, Vector2 size) {
    auto* t = MakeRect("Label", nullptr, {}, size)->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(32);
    return t;
  }
  // The count belongs to the shared renderer and may include earlier work, so compare it with a
  // value taken beforehand, not with a fixed number.
  static uint64_t Rasterized() { return TextRenderer::Shared().rasterizations(); }
};

TEST_F(TextTest, JapaneseLabelRasterisesOnceAndColourChangesDoNot) {
  Text* t = MakeText("デューレットをさがそう", {600, 60});
  UIMesh mesh;
  uint64_t before = Rasterized();
  t->PopulateMesh(mesh);
  ASSERT_FALSE(mesh.empty());
  ASSERT_NE(t->mainTexture(), nullptr);
  EXPECT_EQ(Rasterized(), before + 1);
  for (int i = 0; i < 5; ++i) {
    t->SetColor({1, 0.5f, 0, 1.0f - 0.1f * static_cast<float>(i)});
    t->rectTransform()->SetAnchoredPosition({static_cast<float>(i) * 10, 0});
    mesh.Clear();
    t->PopulateMesh(mesh);
  }
  // Alpha went from 1 to 0.6 and x from 0 to 40 without a new rasterisation; the colour is carried
  // by the vertices instead.
  EXPECT_EQ(Rasterized(), before + 1);
  EXPECT_FLOAT_EQ(mesh.vertices[0].color.r, 1.0f);
  t->SetText("つぎへ");
  mesh.Clear();
  t->PopulateMesh(mesh);
  EXPECT_EQ(Rasterized(), before + 2);
}

TEST_F(TextTest, AlignmentPlacesTheTextAndNarrowWidthWrapsOrTruncates) {
  Text* t = MakeText("デューレットをさがそう", {1000, 300});
  t->SetAlignment(TextAnchor::LowerRight);
  UIMesh mesh;
  t->PopulateMesh(mesh);
  Rect r = t->rectTransform()->rect();
  // These start far beyond any coordinate in the mesh, so the first vertex replaces them.
  float x1 = -1e9f, y0 = 1e9f, x0 = 1e9f;
  for (auto& v : mesh.vertices) {
    x1 = std::max(x1, v.position.x);
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
  }
  EXPECT_NEAR(x1, r.xMax(), 0.01f);
  EXPECT_NEAR(y0, r.yMin(), 0.01f);
  float oneLine = x1 - x0;

  // Narrower than the line: the preferred height grows by whole lines.
  t->CalculateLayoutInputHorizontal();
  t->CalculateLayoutInputVertical();
  float singleHeight = t->preferredHeight();
  EXPECT_NEAR(t->preferredWidth(), oneLine, 1.0f);
  // At 0.4 of the line's width the text needs at least 1 / 0.4 = 2.5 lines, so three whole ones.
  // The threshold of 2.5 heights below is one that two lines would miss.
  t->rectTransform()->SetSizeDelta({oneLine * 0.4f, 300});
  t->CalculateLayoutInputVertical();
  EXPECT_GT(t->preferredHeight(), singleHeight * 2.5f);

  // A box one line tall shows one whole line only.
  t->rectTransform()->SetSizeDelta({oneLine * 0.4f, singleHeight});
  mesh.Clear();
  t->PopulateMesh(mesh);
  float top = -1e9f, bottom = 1e9f;
  for (auto& v : mesh.vertices) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  EXPECT_LE(top - bottom, singleHeight + 0.5f);
  // Overflow lifts the limit of the box, so the same one-line rectangle now yields the full
  // wrapped height.
  t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
  mesh.Clear();
  t->PopulateMesh(mesh);
  top = -1e9f;
  bottom = 1e9f;
  for (auto& v : mesh.vertices) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  EXPECT_GT(top - bottom, singleHeight * 2.5f);
}

}  // namespace
