/*
 * Covers the small UI components around the list and the canvas: the spring tween, the pager, the
 * scroll sound, the safe area, atlas images and graphics that follow a button. Tests that need a
 * list build on ListFixture, and other scene tests create their own engine::App before any game
 * object. Components are then driven through their public calls or by running frames, and the
 * resulting positions, texts, sprites and enabled flags are compared. Pure calculations, such as
 * the spring factor and the safe area, are called directly without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ListFixture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"
#include "vantic/ui/AtlasImage.h"
#include "vantic/ui/IListItemPageMarker.h"
#include "vantic/ui/ListItemPager.h"
#include "vantic/ui/ListItemScrollSound.h"
#include "vantic/ui/SelectableSyncGraphics.h"
#include "vantic/ui/SetCanvasBounds.h"

using Vantic::LerpTween;
using Vantic::ListItemPager;
using namespace vantic_ui_test;

namespace {

// ---------------------------------------------------------------- LerpTween

// Runs a tween from 0 towards 100 for `seconds` at `fps` and returns where it is.
float TweenAfter(float fps, float seconds) {
  // A new app for each call lets every frame rate start from the same state.
  engine::App app;
  auto* go = engine::GameObject::Create("Moving");
  LerpTween::Begin(go, {100, 0, 0}, 13);
  app.RunFor(seconds, 1.0f / fps);
  return go->transform()->localPosition().x;
}

// Strength 13 leaves 1 - 13/1000 = 0.987 of the distance after each millisecond. After 200 ms
// about 7.3 of 100 units remain, so the object is near 92.7 whether that time took 6 frames or 24.
TEST(LerpTweenTest, TheSpringDoesNotDependOnTheFrameRate) {
  const float at30 = TweenAfter(30, 0.2f), at120 = TweenAfter(120, 0.2f);
  EXPECT_NEAR(at30, at120, 0.05f);
  EXPECT_NEAR(at30, 100 * (1 - std::pow(0.987f, 200)), 1.0f);
}

// For 17 ms the factor is 1 - 0.987^17, about 0.199. Over a full second it still differs from 1 by
// about 2e-6, which is more than EXPECT_FLOAT_EQ tolerates, so the comparison with 5 s does test
// the cap.
TEST(LerpTweenTest, SpringFactorPerFrameAndItsLimits) {
  EXPECT_NEAR(LerpTween::Spring(13, 0.017f), 1 - std::pow(0.987f, 17), 1e-5f);  // about 20 %
  EXPECT_NEAR(LerpTween::Spring(13, 0.017f), 0.20f, 0.01f);
  EXPECT_FLOAT_EQ(LerpTween::Spring(13, 5.0f), LerpTween::Spring(13, 1.0f));  // a long frame counts as 1 s
  EXPECT_FLOAT_EQ(LerpTween::Spring(13, 0), 0);
}

// A spring covers only a share of the remaining distance in each frame. The test therefore asks
// for the exact target and for a tween that has disabled itself, not just for a position close by.
TEST(LerpTweenTest, ArrivesSnapsAndSwitchesOff) {
  engine::App app;
  auto* go = engine::GameObject::Create("Moving");
  auto* tween = LerpTween::Begin(go, {10, -5, 0}, 13);
  app.RunFor(3.0f);
  EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{10, -5, 0}));
  EXPECT_FALSE(tween->enabled());
  LerpTween::Stop(nullptr);  // nothing to stop
}

// ---------------------------------------------------------------- pager

class Marker final : public engine::Behaviour, public Vantic::IListItemPageMarker {
 public:
  // Set and cleared only by the pager's callbacks, so it tells which marker the pager treats as
  // current. Creation leaves it false.
  bool lit = false;
  void OnCreateMarker(int, Vantic::ListItemAdapter&) override {}
  void OnEnableMarker(int, Vantic::ListItemAdapter&) override { lit = true; }
  void OnDisableMarker(int, Vantic::ListItemAdapter&) override { lit = false; }
};

// Builds the parts a pager refers to, but not the pager itself. Tests call MakePager on their own,
// so they can change adapter settings first, as the looping test does.
class PagerTest : public ListFixture {
 protected:
  void SetUp() override {
    // Must come first, because the lines below already use the fixture's adapter and view.
    ListFixture::SetUp();
    adapter->m_ItemRowCount = 3;
    auto* canvas = view->parent();
    auto* gridGo = engine::GameObject::Create("Markers", canvas);
    gridGo->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 20});
    grid = gridGo->AddComponent<engine::HorizontalLayoutGroup>();
    // The pager gets only a raw pointer to this prefab, so the fixture owns it and keeps it alive
    // for the whole test.
    markerTemplate = std::make_unique<engine::Prefab>("Marker", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->SetSizeDelta({16, 16});
      root.AddComponent<Marker>();
    });
    // One button for each pager type, which lets Active find a button by its type alone.
    for (auto type : {ListItemPager::PagerType::PrevPage, ListItemPager::PagerType::NextPage,
                      ListItemPager::PagerType::FirstPage, ListItemPager::PagerType::LastPage,
                      ListItemPager::PagerType::PrevLine, ListItemPager::PagerType::NextLine}) {
      auto* b = engine::GameObject::Create("Button", canvas);
      b->AddComponent<engine::RectTransform>();
      b->AddComponent<engine::Image>();
      ListItemPager::PagerButton pb;
      pb.button = b->AddComponent<engine::Button>();
      pb.pagerType = type;
      buttons.push_back(pb);
    }
    auto* labelGo = engine::GameObject::Create("Label", canvas);
    labelGo->AddComponent<engine::RectTransform>();
    label = labelGo->AddComponent<engine::Text>();
    // The expected texts show what the numbers stand for: {0} is the page counted from 1, {1} the
    // page count, {4} the current item counted from 1 and {5} the item count.
    label->SetText("{4}/{5} p{0}/{1}");
  }
  ListItemPager* MakePager() {
    pager = view->gameObject()->AddComponent<ListItemPager>();
    // Kept disabled while its fields are filled, so that the pager is enabled with its buttons,
    // label, grid and template already in place.
    pager->SetEnabled(false);
    pager->m_PagerButtons = buttons;
    pager->m_PageLabel = {label};
    pager->m_MarkerGrid = grid;
    pager->m_PageMarkerTemplate = markerTemplate.get();
    pager->SetEnabled(true);
    return pager;
  }
  // Reports the first button of the given type, and false if there is none.
  bool Active(ListItemPager::PagerType t) const {
    for (const auto& b : pager->m_PagerButtons)
      if (b.pagerType == t) return b.button->interactable();
    return false;
  }
  // Gives -1 when no marker is lit, and the highest index if several are. Entries whose scene
  // object is gone are skipped. Every remaining object must carry a Marker, which the template
  // guarantees.
  int LitMarker() const {
    int lit = -1;
    for (size_t i = 0; i < pager->markers().size(); ++i)
      if (auto* go = pager->markers()[i].sceneObject.Get())
        if (go->GetComponentInChildren<Marker>()->lit) lit = static_cast<int>(i);
    return lit;
  }
  engine::LayoutGroup* grid = nullptr;
  std::unique_ptr<engine::Prefab> markerTemplate;
  std::vector<ListItemPager::PagerButton> buttons;
  engine::Text* label = nullptr;
  ListItemPager* pager = nullptr;
};

// Three items fill the single page of three lines, so there is nowhere to move, yet the page still
// gets its marker.
TEST_F(PagerTest, OnePageLeavesEveryButtonInactive) {
  MakePager();
  adapter->Create(Numbers(3));
  for (auto& b : pager->m_PagerButtons) EXPECT_FALSE(b.button->interactable());
  EXPECT_EQ(pager->markers().size(), 1u);
}

TEST_F(PagerTest, LabelsMarkersAndButtonsFollowThePage) {
  MakePager();
  adapter->Create(Numbers(12));  // 4 pages of 3 lines
  EXPECT_EQ(label->text(), "1/12 p1/4");
  EXPECT_EQ(pager->markers().size(), 4u);
  EXPECT_EQ(LitMarker(), 0);
  EXPECT_FALSE(Active(ListItemPager::PagerType::PrevPage));
  EXPECT_TRUE(Active(ListItemPager::PagerType::NextPage));
  // Jumps from page 0 to page 3, which starts with item index 9, so the label reads 10. The page
  // changes by a smooth scroll, hence Settle before the checks.
  pager->OnClickButtonLastPage();
  Settle();
  EXPECT_EQ(adapter->PageIndex(), 3);
  EXPECT_EQ(LitMarker(), 3);
  EXPECT_EQ(label->text(), "10/12 p4/4");
  EXPECT_FALSE(Active(ListItemPager::PagerType::NextPage));
  EXPECT_FALSE(Active(ListItemPager::PagerType::LastPage));
  EXPECT_TRUE(Active(ListItemPager::PagerType::PrevPage));
  EXPECT_TRUE(Active(ListItemPager::PagerType::FirstPage));
  pager->OnClickButtonPrevPage();
  Settle();
  EXPECT_EQ(adapter->PageIndex(), 2);
}

// In a looping list each page has a neighbour on both sides. The buttons are checked at the start
// and again after a move, since a page change updates them.
TEST_F(PagerTest, ALoopingListKeepsEveryButtonActive) {
  adapter->m_ListLoop = true;
  MakePager();
  adapter->Create(Numbers(12));
  for (auto& b : pager->m_PagerButtons) EXPECT_TRUE(b.button->interactable());
  pager->OnClickButtonNextPage();
  Settle();
  for (auto& b : pager->m_PagerButtons) EXPECT_TRUE(b.button->interactable());
}

TEST_F(ListFixture, APagerWithoutAListSwitchesItselfOff) {
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<ListItemPager>();
  // The pager is checked after one frame, so it may wait until then to look for its list.
  app.Step(1 / 60.0f);
  EXPECT_FALSE(lone->enabled());
}

// ---------------------------------------------------------------- scroll sound

TEST_F(ListFixture, TheScrollSoundTicksAtMostOncePerInterval) {
  adapter->m_ItemRowCount = 3;
  auto* sound = view->gameObject()->AddComponent<Vantic::ListItemScrollSound>();
  sound->m_SoundName = "se_button";
  adapter->Create(Numbers(500));
  // Lets the changes caused by Create pass before the listener starts counting.
  app.Step(1 / 60.0f);
  // A fast fling: the item changes on every frame for half a second.
  int changes = 0;
  const int token = adapter->OnIndexChanged.Add([&] { ++changes; });
  // Each step moves exactly one line of 100, so every frame has a new current item. Frames last
  // 1/60 s, so an interval of 0.06 s is first exceeded on the fourth frame after a tick. The 30
  // frames thus give 7 or 8 ticks if each tick restarts the interval.
  for (int i = 1; i <= 30; ++i) {
    SetScrollValue(static_cast<float>(i) * 100);
    app.Step(1 / 60.0f);
  }
  // The listener refers to a local variable, so it has to be removed before the test returns.
  adapter->OnIndexChanged.Remove(token);
  EXPECT_EQ(changes, 30);
  // 0.5 s of real time at one tick per 0.06 s at most.
  EXPECT_GE(sound->playCount(), 7);
  EXPECT_LE(sound->playCount(), 9);
  sound->m_SoundName.clear();
  const int before = sound->playCount();
  // Waits longer than the interval, so that the silence after OnPlaySound comes from the cleared
  // name and not from the rate limit.
  app.RunFor(0.2f);
  sound->OnPlaySound();
  EXPECT_EQ(sound->playCount(), before);  // an empty name plays nothing
}

// ---------------------------------------------------------------- safe area

struct SafeCase {
  // The area as the platform reports it, which may be empty or larger than the screen.
  engine::Rect platform;
  engine::Vector2 screen;
  bool limitAspect, ignoreV, ignoreH;
  engine::Rect expected;
};

class SafeAreaTest : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeAreaTest, TheUsableAreaFollowsThePlatformAndTheFlags) {
  const SafeCase& c = GetParam();
  const engine::Rect r = Vantic::UI::SetCanvasBounds::ComputeSafeArea(c.platform, c.screen, {1920, 1080},
                                                                      {c.limitAspect, c.ignoreV, c.ignoreH});
  EXPECT_FLOAT_EQ(r.x, c.expected.x);
  EXPECT_FLOAT_EQ(r.y, c.expected.y);
  EXPECT_FLOAT_EQ(r.width, c.expected.width);
  EXPECT_FLOAT_EQ(r.height, c.expected.height);
}

// With the 1920 x 1080 reference, a 1080-high screen keeps 1920 of its 2400 units of width,
// leaving (2400 - 1920) / 2 = 240 on each side. In portrait the height becomes 1080 * 1080 / 1920
// = 607.5, which starts at (2400 - 607.5) / 2 = 896.25. With both ignore flags set, the reported
// insets are dropped and the full screen is used.
INSTANTIATE_TEST_SUITE_P(
    Areas, SafeAreaTest,
    ::testing::Values(
        SafeCase{{0, 0, 0, 0}, {2400, 1080}, false, false, false, {0, 0, 2400, 1080}},          // no area: full screen
        SafeCase{{-10, 0, 3000, 1080}, {2400, 1080}, false, false, false, {0, 0, 2400, 1080}},  // oversized
        SafeCase{{0, 0, 2400, 1080}, {2400, 1080}, true, false, false, {240, 0, 1920, 1080}},   // trimmed, centred
        SafeCase{{100, 0, 2300, 1080}, {2400, 1080}, false, false, false, {100, 0, 2300, 1080}},  // a notch left
        SafeCase{{100, 20, 2300, 1000}, {2400, 1080}, false, true, true, {0, 0, 2400, 1080}},
        // Portrait trims the height to width x (reference y / reference x), centred.
        SafeCase{{0, 0, 1080, 2400}, {1080, 2400}, true, false, false, {0, 896.25f, 1080, 607.5f}}));

// The notch takes 88 of 1334 pixels, leaving 1246 for the panel. The reference width grows by the
// same ratio, to 1334 * 1334 / 1246, about 1428.2, so the narrowed panel still measures 1334
// canvas units.
TEST(SetCanvasBoundsTest, APanelFitsTheSimulatedNotchAndTheCanvasKeepsItsDesignSize) {
  engine::App app;
  engine::Screen::SetResolution(1334, 750);
  engine::Screen::SetSimulatedSafeArea({88, 0, 0, 0});  // a notch on the left
  auto* canvasGo = engine::GameObject::Create("Canvas");
  canvasGo->AddComponent<engine::RectTransform>();
  canvasGo->AddComponent<engine::Canvas>();
  auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution({1334, 750});
  auto* panelGo = engine::GameObject::Create("SafePanel", canvasGo->transform());
  auto* panel = panelGo->AddComponent<engine::RectTransform>();
  auto* bounds = panelGo->AddComponent<Vantic::UI::SetCanvasBounds>();
  // The simulated area is global and would carry over into later tests. Clearing it here also
  // shows that the component has already applied it while being added, without a frame.
  engine::Screen::ClearSimulatedSafeArea();
  EXPECT_NEAR(panel->anchorMin().x, 88.0f / 1334, 1e-5f);
  EXPECT_FLOAT_EQ(panel->anchorMax().x, 1);
  EXPECT_FLOAT_EQ(panel->anchorMin().y, 0);
  EXPECT_NEAR(scaler->referenceResolution().x, 1334.0f * 1334 / (1334 - 88), 0.01f);
  EXPECT_FLOAT_EQ(scaler->referenceResolution().y, 750);
  EXPECT_FALSE(bounds->enabled());  // works once per creation
}

// ---------------------------------------------------------------- atlas image

engine::TexturePtr Blank(int w, int h) {
  // Four bytes per pixel, all 255, make an opaque white image.
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
  return engine::Texture::FromPixels(w, h, px.data(), 0, "atlas");
}

TEST(SpriteAtlasTest, TheNameTableNamesRegionsOfOneTexture) {
  const std::vector<engine::SpriteAtlas::Entry> entries = {{"A/one", {0, 0, 10, 20}}, {"B/two", {10, 0, 30, 30}}};
  // Writes the entries as a table and reads them back, so both directions of the format have to
  // agree.
  auto atlas = engine::SpriteAtlas::FromTable(Blank(64, 32), engine::SpriteAtlas::WriteTable(entries), "t");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->spriteCount(), 2u);
  auto two = atlas->GetSprite("B/two");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->texture(), atlas->texture());
  EXPECT_FLOAT_EQ(two->rect().width, 30);
  EXPECT_EQ(atlas->GetSprite("C"), nullptr);
  // Broken tables are refused; a region outside the texture is left out.
  EXPECT_EQ(engine::SpriteAtlas::FromTable(Blank(8, 8), "not a table\n"), nullptr);
  EXPECT_EQ(engine::SpriteAtlas::FromTable(Blank(8, 8), std::string(engine::SpriteAtlas::TABLE_HEADER) + "\nA 0 0\n"),
            nullptr);
  // The second region runs from 4 to 12 in a texture 8 pixels wide. Only that entry is dropped,
  // and the atlas itself is still created.
  auto partial = engine::SpriteAtlas::Create(Blank(8, 8), {{"in", {0, 0, 8, 8}}, {"out", {4, 4, 8, 8}}});
  EXPECT_EQ(partial->spriteCount(), 1u);
}

TEST(AtlasImageTest, SpritesComeByNameAndADirectSpriteKeepsTheNameInStep) {
  engine::App app;
  auto atlas = engine::SpriteAtlas::Create(Blank(64, 32), {{"one", {0, 0, 32, 32}}, {"two", {32, 0, 32, 32}}});
  auto* go = engine::GameObject::Create("Img");
  go->AddComponent<engine::RectTransform>()->SetSizeDelta({32, 32});
  auto* img = go->AddComponent<Vantic::UI::AtlasImage>();
  // The explicit string_view selects the overload that takes a name instead of a sprite. The name
  // is remembered without an atlas and resolved once SetSpriteAtlas supplies one.
  img->SetSprite(std::string_view("one"));
  EXPECT_EQ(img->sprite(), nullptr);  // no atlas yet
  engine::UIMesh mesh;
  img->PopulateMesh(mesh);
  EXPECT_TRUE(mesh.vertices.empty());  // nothing drawn, not even a plain rectangle
  img->SetSpriteAtlas(atlas);
  EXPECT_EQ(img->sprite(), atlas->GetSprite("one"));
  img->SetSprite(std::string_view("two"));
  EXPECT_EQ(img->sprite(), atlas->GetSprite("two"));
  img->PopulateMesh(mesh);
  EXPECT_FALSE(mesh.vertices.empty());
  img->SetSprite(atlas->GetSprite("one"));
  EXPECT_EQ(img->spriteName(), "one");
  // An unknown name clears the sprite instead of leaving the previous one in place.
  img->SetSprite(std::string_view("missing"));
  EXPECT_EQ(img->sprite(), nullptr);
}

// ---------------------------------------------------------------- synced graphics

TEST(SelectableSyncGraphicsTest, ExtraGraphicsFollowTheButtonsStates) {
  engine::App app;
  auto* go = engine::GameObject::Create("Button");
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  auto* iconGo = engine::GameObject::Create("Icon", go->transform());
  iconGo->AddComponent<engine::RectTransform>();
  auto* icon = iconGo->AddComponent<engine::Image>();
  auto* badgeGo = engine::GameObject::Create("Badge", go->transform());
  badgeGo->AddComponent<engine::RectTransform>();
  auto* badge = badgeGo->AddComponent<engine::Image>();
  auto pressedSprite = engine::Sprite::Create(Blank(4, 4));
  auto* sync = go->AddComponent<Vantic::UI::SelectableSyncGraphics>();
  Vantic::UI::SelectableSyncGraphics::SyncGraphic tint;
  tint.graphic = icon;
  tint.colors.disabledColor = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
  // Without a fade the tint reaches its colour at once, so the alpha can be checked after a single
  // frame.
  tint.colors.fadeDuration = 0;
  Vantic::UI::SelectableSyncGraphics::SyncGraphic swap;
  swap.transition = engine::Selectable::Transition::SpriteSwap;
  swap.graphic = badge;
  swap.sprites.pressedSprite = pressedSprite;
  // The list holds copies, so both entries must be complete before this assignment.
  sync->syncGraphics = {tint, swap};
  app.Step(1 / 60.0f);
  button->SetInteractable(false);
  // Changing the interactable flag sends no pointer event, so the new state is picked up while the
  // frame runs.
  app.Step(1 / 60.0f);
  EXPECT_EQ(sync->lastState(), Vantic::UI::SelectableSyncGraphics::SelectionState::Disabled);
  EXPECT_FLOAT_EQ(icon->tintColor().a, 0.5f);
  engine::PointerEventData e;
  // The events go straight to the component, while the button itself stays disabled. That is why
  // the state after the pointer leaves is Disabled again and not the normal one.
  sync->OnPointerDown(e);
  EXPECT_EQ(badge->overrideSprite(), pressedSprite);
  sync->OnPointerUp(e);
  EXPECT_EQ(badge->overrideSprite(), nullptr);
  sync->OnPointerExit(e);
  EXPECT_EQ(sync->lastState(), Vantic::UI::SelectableSyncGraphics::SelectionState::Disabled);
}

// Unlike the pager, this component is already disabled when AddComponent returns, so no frame is
// run.
TEST(SelectableSyncGraphicsTest, WithoutAControlItSwitchesItselfOff) {
  engine::App app;
  auto* sync = engine::GameObject::Create("Plain")->AddComponent<Vantic::UI::SelectableSyncGraphics>();
  EXPECT_FALSE(sync->enabled());
}

}  // namespace
