/*
 * Runs the UI extension helpers against real engine objects and reads the outcome back from the
 * components. Each test makes its own objects while the fixture's App is alive, and no test steps
 * a frame, so the helpers' effects must be visible as soon as they return. One test passes null to
 * the helpers, and the others cover their default arguments, overloads and size arithmetic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vantic/ui/GraphicExtension.h"
#include "vantic/ui/ImageExtension.h"
#include "vantic/ui/RectAnchorExtension.h"
#include "vantic/ui/ScrollRectExtension.h"
#include "vantic/ui/SliderExtension.h"
#include "vantic/ui/SpriteRendererExtension.h"
#include "vantic/ui/TextExtension.h"

using namespace Vantic::Extensions;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

class ExtensionHelpersTest : public ::testing::Test {
 protected:
  // The RectTransform goes on before T, so tests can resize the object or treat its transform as a
  // RectTransform. A null parent makes a root object.
  template <class T>
  T* Make(const std::string& name, engine::Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go->AddComponent<T>();
  }
  // Four bytes per pixel, all 255, give an opaque white picture; 64 x 32 needs 8192 bytes.
  static engine::TexturePtr Picture(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
    return engine::Texture::FromPixels(w, h, rgba.data(), 0, "picture");
  }
  engine::App app_;
};

// Setters must return quietly on a null target, while getters have to answer something: 0 for a
// size and false for a stretch test.
TEST_F(ExtensionHelpersTest, MissingObjectsAreIgnored) {
  ImageExtension::SetImage(nullptr, Picture(2, 2));
  // The typed empty pointer selects the sprite overload; the line above covers the texture one.
  ImageExtension::SetImage(nullptr, engine::SpritePtr{});
  ImageExtension::SetImageNativeSize(nullptr, nullptr);
  ImageExtension::SetColor(nullptr, engine::Color::black());
  ImageExtension::SetFillAmount(nullptr, 0.5f);
  ImageExtension::UnloadAsset(nullptr);
  GraphicExtension::SetColor(nullptr, engine::Color::black());
  ScrollRectExtension::ResetPosition(nullptr);
  SliderExtension::SetValue(nullptr, 1);
  SpriteRendererExtension::SetSprite(nullptr, nullptr);
  EXPECT_EQ(SpriteRendererExtension::GetWidth(nullptr), 0);
  EXPECT_EQ(SpriteRendererExtension::GetHeight(nullptr), 0);
  TextExtension::SetLabel(nullptr, "x", true);
  TextExtension::SetLabel(nullptr, 3);
  RectAnchorExtension::Stretched(nullptr);
  RectAnchorExtension::AddAnchorPosition(nullptr, 1, 1);
  EXPECT_FALSE(RectAnchorExtension::IsStretchedXY(nullptr));
}

TEST_F(ExtensionHelpersTest, ImagesFromTexturesAndSprites) {
  auto* image = Make<engine::Image>("image");
  // The third argument is pixels per unit. The helper wraps the whole texture in a sprite with a
  // centred pivot.
  ImageExtension::SetImage(image, Picture(64, 32), 50);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->rect().width, 64);
  EXPECT_EQ(image->sprite()->rect().height, 32);
  EXPECT_EQ(image->sprite()->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(image->sprite()->pixelsPerUnit(), 50);
  // Without the argument, pixels per unit is 100.
  ImageExtension::SetImage(image, Picture(8, 8));
  EXPECT_EQ(image->sprite()->pixelsPerUnit(), 100);
  // An empty texture clears the image instead of leaving the old sprite.
  ImageExtension::SetImage(image, engine::TexturePtr{});
  EXPECT_FALSE(image->sprite());

  // Sets the sprite and also resizes the rect to it, so 40 x 20 pixels become a size delta of (40,
  // 20).
  ImageExtension::SetImageNativeSize(image, engine::Sprite::Create(Picture(40, 20)));
  EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(40, 20));
  ImageExtension::SetFillAmount(image, 0.25f);
  EXPECT_EQ(image->fillAmount(), 0.25f);
  GraphicExtension::SetColor(image, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(image->color().g, 0);
  ImageExtension::UnloadAsset(image);
  EXPECT_FALSE(image->sprite());
}

TEST_F(ExtensionHelpersTest, RawImagesTakeATextureAndOptionallyItsSize) {
  auto* raw = Make<engine::RawImage>("Raw");
  auto* rt = raw->gameObject()->GetComponent<RectTransform>();
  // A size that matches none of the pictures, so an unwanted resize would show.
  rt->SetSizeDelta({10, 10});
  ImageExtension::SetRawImage(raw, Picture(64, 32), false);
  EXPECT_EQ(raw->texture()->width(), 64);
  EXPECT_EQ(rt->sizeDelta(), (Vector2{10, 10}));
  // Resizing is the default; only an explicit false keeps the old size.
  ImageExtension::SetRawImage(raw, Picture(48, 24));
  EXPECT_EQ(rt->sizeDelta(), (Vector2{48, 24}));
  ImageExtension::SetRawImage(raw, nullptr);  // cleared; the size stays
  EXPECT_EQ(raw->texture(), nullptr);
  EXPECT_EQ(rt->sizeDelta(), (Vector2{48, 24}));
  ImageExtension::SetRawImage(nullptr, Picture(2, 2));
}

TEST_F(ExtensionHelpersTest, LabelsWithNoBreakSpaces) {
  auto* text = Make<engine::Text>("label");
  TextExtension::SetLabel(text, "a b", true);
  // C2 A0 is the no-break space in UTF-8. The literal is split because b is a hex digit and would
  // otherwise be read as part of the \xA0 escape.
  EXPECT_EQ(text->text(), "a\xC2\xA0" "b");
  // Without the flag, ordinary spaces stay as they are.
  TextExtension::SetLabel(text, "a b");
  EXPECT_EQ(text->text(), "a b");
  TextExtension::SetLabel(text, -42);
  EXPECT_EQ(text->text(), "-42");
}

TEST_F(ExtensionHelpersTest, SpriteRendererSizeIsItsWorldBox) {
  auto* parent = GameObject::Create("parent");
  // The parent's scale must count in the result: 200 x 100 pixels at 100 per unit are 2 x 1 units,
  // and doubling gives 4 x 2.
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* renderer = GameObject::Create("sprite", parent->transform())->AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(SpriteRendererExtension::GetWidth(renderer), 0);  // nothing shown yet
  SpriteRendererExtension::SetSprite(renderer, engine::Sprite::Create(Picture(200, 100)));
  EXPECT_NEAR(SpriteRendererExtension::GetWidth(renderer), 4, 1e-4);
  EXPECT_NEAR(SpriteRendererExtension::GetHeight(renderer), 2, 1e-4);
  // The box stays aligned to the world axes, so a quarter turn swaps width and height.
  renderer->transform()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(SpriteRendererExtension::GetWidth(renderer), 2, 1e-4);
  EXPECT_NEAR(SpriteRendererExtension::GetHeight(renderer), 4, 1e-4);
}

TEST_F(ExtensionHelpersTest, AnchorsAndAnchoredPositions) {
  auto* parentRt = GameObject::Create("parent")->AddComponent<RectTransform>();
  parentRt->SetSizeDelta({400, 300});
  auto* rt = GameObject::Create("child", parentRt)->AddComponent<RectTransform>();
  EXPECT_FALSE(RectAnchorExtension::IsStretchedX(rt));
  // The second argument is the size delta and the third the anchored position. With stretched
  // anchors the delta is added to the parent's size, so the width is 400 - 20 = 380.
  RectAnchorExtension::Stretched(rt, {-20, -10}, {5, 6});
  EXPECT_TRUE(RectAnchorExtension::IsStretchedXY(rt));
  EXPECT_EQ(rt->sizeDelta(), Vector2(-20, -10));
  EXPECT_NEAR(rt->rect().width, 380, 1e-3);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(5, 6));
  // Lowering only the vertical maximum ends the stretch in y while x still spans the parent.
  rt->SetAnchorMax({1, 0.5f});
  EXPECT_TRUE(RectAnchorExtension::IsStretchedX(rt));
  EXPECT_FALSE(RectAnchorExtension::IsStretchedY(rt));

  // The single-axis helpers must keep the other axis: x becomes 10 while y stays 6, and adding 4
  // then makes y 10.
  RectAnchorExtension::SetAnchorPositionX(rt, 10);
  RectAnchorExtension::AddAnchorPositionY(rt, 4);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 10));
  // Moves (10, 10) to (11, 12); the next call replaces only y.
  RectAnchorExtension::AddAnchorPosition(rt, 1, 2);
  RectAnchorExtension::SetAnchorPositionY(rt, -3);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(11, -3));
  // The position defaults to zero on both axes.
  RectAnchorExtension::SetAnchorPosition(rt);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
}

TEST_F(ExtensionHelpersTest, ScrollAndSliderValues) {
  auto* view = Make<engine::ScrollRect>("view");
  // The cast holds because Make gave the object a RectTransform.
  auto* viewRt = static_cast<RectTransform*>(view->transform());
  viewRt->SetSizeDelta({100, 100});
  auto* content = GameObject::Create("content", viewRt)->AddComponent<RectTransform>();
  // Larger than the view on both axes, which leaves 200 to scroll across and 300 down; without
  // that room a normalized position would have no range to act on.
  content->SetSizeDelta({300, 400});
  view->SetContent(content);
  // The vertical position comes first, then the horizontal.
  ScrollRectExtension::ResetPosition(view, 1, 0.5f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-4);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-4);
  ScrollRectExtension::ResetPosition(view);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-4);

  auto* slider = Make<engine::Slider>("slider");
  // Starts at a value the test never sets, so a listener that was not called would show.
  float told = -1;
  slider->onValueChanged().AddListener([&](float v) { told = v; });
  // Setting through the helper must notify listeners as well as store the value.
  SliderExtension::SetValue(slider, 0.75f);
  EXPECT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(told, 0.75f);
}

}  // namespace
