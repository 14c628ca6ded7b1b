/*
 * Lays out children under vertical, horizontal and grid groups and compares the rectangles with
 * numbers worked out by hand. Some tests call LayoutRebuilder directly, while others step App to
 * show that the frame runs the same pass by itself. Setters on a group are followed by a new pass
 * before positions are read again. BoxOf turns each result into distances from the group's
 * upper-left corner, so expected values read downwards although the y axis points up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

class LayoutTest : public UiTestScene {
 protected:
  // Child rectangles relative to the group's upper-left corner: (left, top, width, height), with
  // top measured downwards.
  struct Box {
    float left, top, width, height;
    // Compares all four floats exactly, without a tolerance, so expected values have to be ones
    // the layout reaches without rounding error.
    bool operator==(const Box&) const = default;
  };
  // The child must sit directly under the group, as its local position is taken from the group's
  // pivot. In a 200 x 400 group with a central pivot, g.x is -100 and yMax is 200. A centred 100 x
  // 50 child at (0, 155) then gives left 0 - 50 + 100 = 50 and top 200 - (155 + 25) = 20.
  static Box BoxOf(RectTransform* group, RectTransform* child) {
    Rect g = group->rect();
    Rect c = child->rect();
    Vector2 lp = child->localPosition().xy();
    return {lp.x + c.x - g.x, g.yMax() - (lp.y + c.yMax()), c.width, c.height};
  }
  // A flexible size of -1 means none is set, so the child takes no share of spare room unless the
  // group forces it. The 10 x 10 start size differs from the preferred sizes used, so a child that
  // was not laid out is noticed.
  RectTransform* Child(RectTransform* parent, float prefW, float prefH, float flexW = -1, float flexH = -1) {
    auto* rt = MakeRect("Item", parent, {}, {10, 10});
    auto* le = rt->gameObject()->AddComponent<LayoutElement>();
    le->SetPreferredWidth(prefW);
    le->SetPreferredHeight(prefH);
    le->SetFlexibleWidth(flexW);
    le->SetFlexibleHeight(flexH);
    return rt;
  }
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingSpacingAndAlignment) {
  auto* group = MakeRect("Column", nullptr, {}, {200, 400});
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The third value is the top padding and the fourth the bottom. With 10 on each side, 180 of the
  // 200 units are left for children.
  v->SetPadding({10, 10, 20, 0});
  v->SetSpacing(5);
  v->SetChildForceExpandWidth(false);
  v->SetChildForceExpandHeight(false);
  v->SetChildAlignment(TextAnchor::UpperCenter);
  auto* a = Child(group, 100, 50);
  auto* b = Child(group, 300, 30);  // wider than the group: clamped to the inner width
  auto* hidden = Child(group, 100, 100);
  hidden->gameObject()->SetActive(false);
  auto* ignored = Child(group, 100, 100);
  ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  LayoutRebuilder::Rebuild(group);

  // Centred in the inner width: 10 + (180 - 100) / 2 = 50.
  EXPECT_EQ(BoxOf(group, a), (Box{50, 20, 100, 50}));
  // The top is 20 + 50 + 5 = 75. The hidden and the ignored child add neither height nor spacing.
  EXPECT_EQ(BoxOf(group, b), (Box{10, 75, 180, 30}));
  EXPECT_FLOAT_EQ(v->preferredHeight(), 20 + 50 + 5 + 30);
  // The preferred width keeps the full 300 of the wide child, although its actual width was
  // clamped to 180.
  EXPECT_FLOAT_EQ(v->preferredWidth(), 10 + 300 + 10);

  // Force-expand shares the spare height equally (each child gets a flexible weight of 1).
  v->SetChildForceExpandHeight(true);
  LayoutRebuilder::Rebuild(group);
  // 400 - 105 leaves 295, so each child grows by 147.5: the first becomes 197.5 high and the
  // second starts at 222.5.
  float spare = 400 - (20 + 50 + 5 + 30);
  EXPECT_EQ(BoxOf(group, a), (Box{50, 20, 100, 50 + spare / 2}));
  EXPECT_FLOAT_EQ(BoxOf(group, b).top, 20 + 50 + spare / 2 + 5);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthByFlexibleWeight) {
  auto* group = MakeRect("Row", nullptr, {}, {400, 100});
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetSpacing(10);
  h->SetChildForceExpandWidth(false);
  h->SetChildForceExpandHeight(false);
  h->SetChildAlignment(TextAnchor::MiddleLeft);
  auto* fixed = Child(group, 100, 40);
  auto* one = Child(group, 50, 60, 1);
  auto* three = Child(group, 50, 20, 3);
  LayoutRebuilder::Rebuild(group);
  // Spare = 400 - (100 + 50 + 50 + 20) = 180, split 1 : 3.
  EXPECT_EQ(BoxOf(group, fixed), (Box{0, 30, 100, 40}));
  // Starts after 100 + 10 and gets 50 + 180 / 4 = 95. The next starts at 110 + 95 + 10 = 215 and
  // gets 50 + 135 = 185, which ends exactly at 400. Heights stay as preferred and are centred,
  // here (100 - 60) / 2 = 20.
  EXPECT_EQ(BoxOf(group, one), (Box{110, 20, 95, 60}));
  EXPECT_EQ(BoxOf(group, three), (Box{215, 40, 185, 20}));

  // Without flexible children the row keeps preferred widths and the alignment places it.
  three->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
  one->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
  h->SetChildAlignment(TextAnchor::MiddleRight);
  LayoutRebuilder::Rebuild(group);
  // The row is 100 + 50 + 50 + 20 = 220 wide with its gaps and is pushed right as one block, so it
  // starts at 180.
  EXPECT_FLOAT_EQ(BoxOf(group, fixed).left, 400 - 220);
  EXPECT_FLOAT_EQ(BoxOf(group, three).left, 400 - 50);
}

TEST_F(LayoutTest, GridFillsRowsFromTheChosenCornerAndFitsColumnsToTheWidth) {
  auto* group = MakeRect("Grid", nullptr, {}, {330, 500});
  auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 5});
  grid->SetPadding({5, 5, 5, 5});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(MakeRect("Cell", group, {}, {1, 1}));
  LayoutRebuilder::Rebuild(group);
  // 330 - 10 of padding fits (320 + 10) / 110 = 3 columns.
  EXPECT_EQ(BoxOf(group, cells[0]), (Box{5, 5, 100, 50}));
  // Each column moves by 100 + 10 and each row by 50 + 5. The third cell is at 5 + 2 * 110 = 225,
  // the fourth begins the second row at 5 + 55 = 60, and the seventh the third row at 115.
  EXPECT_EQ(BoxOf(group, cells[2]), (Box{225, 5, 100, 50}));
  EXPECT_EQ(BoxOf(group, cells[3]), (Box{5, 60, 100, 50}));
  EXPECT_EQ(BoxOf(group, cells[6]), (Box{5, 115, 100, 50}));
  EXPECT_FLOAT_EQ(grid->preferredHeight(), 10 + 3 * 50 + 2 * 5);

  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  grid->SetChildAlignment(TextAnchor::UpperRight);
  LayoutRebuilder::Rebuild(group);
  // Two columns, filled right to left, the block pushed to the right edge.
  EXPECT_EQ(BoxOf(group, cells[0]), (Box{225, 5, 100, 50}));
  EXPECT_EQ(BoxOf(group, cells[1]), (Box{115, 5, 100, 50}));
  // Seven cells in two columns make four rows, so the last cell is alone at 5 + 3 * 55 = 170, in
  // the right column where each row starts.
  EXPECT_EQ(BoxOf(group, cells[6]), (Box{225, 170, 100, 50}));
}

TEST_F(LayoutTest, NestedGroupsAndAFitterSizeAScrollContent) {
  auto* content = MakeRect("Content", nullptr, {}, {300, 10});
  // A change of height keeps the pivot in place, so with the pivot on the top edge the content can
  // only grow downwards.
  content->SetPivot({0.5f, 1});
  auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->SetSpacing(10);
  v->SetChildForceExpandHeight(false);
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) {
    auto* row = MakeRect("Row", content, {}, {10, 10});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetChildForceExpandWidth(false);
    // The rows prefer heights of 30, 40 and 50, which have to pass through the inner groups to the
    // column and then to the fitter.
    Child(row, 40, 30 + 10.0f * i);
  }
  // Corner 1 is the upper-left one, so this is the height of the top edge before the layout runs.
  float top = content->GetWorldCorners()[1].y;
  // Runs in the frame's canvas update, not only when called by hand.
  app.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(content->rect().height, 30 + 40 + 50 + 2 * 10);
  EXPECT_FLOAT_EQ(content->GetWorldCorners()[1].y, top);  // grew downwards from its top pivot
  EXPECT_FLOAT_EQ(BoxOf(content, dynamic_cast<RectTransform*>(content->GetChild(2))).top, 30 + 10 + 40 + 10);
}

// The frame's pass starts from the live layout controllers: a group deep under plain panels still
// places its children, while rectangles under a switched-off or destroyed group keep theirs.
TEST_F(LayoutTest, OnlyPartsUnderALiveControllerAreLaidOut) {
  auto* panel = MakeRect("Panel", nullptr, {}, {400, 400});
  auto* inner = MakeRect("Inner", panel, {}, {200, 300});
  inner->gameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  RectTransform* first = Child(inner, 50, 40);
  RectTransform* second = Child(inner, 50, 60);
  auto* idle = MakeRect("Idle", panel, {}, {200, 300});
  auto* off = idle->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Switched off before the first frame, so this group never gets to move its child.
  off->SetEnabled(false);
  RectTransform* untouched = Child(idle, 50, 40);
  // An arbitrary position that no layout would give, so any move by the disabled group would show.
  untouched->SetAnchoredPosition({33, 44});

  app.Step(1 / 60.0f);
  // The width is 200 and not the preferred 50 because only the height expansion was switched off;
  // expansion in width still stretches the children.
  EXPECT_EQ(BoxOf(inner, first), (Box{0, 0, 200, 40}));
  EXPECT_EQ(BoxOf(inner, second), (Box{0, 40, 200, 60}));
  EXPECT_EQ(untouched->anchoredPosition(), (Vector2{33, 44}));

  // A destroyed group leaves its children where it put them.
  Object::Destroy(inner->gameObject()->GetComponent<VerticalLayoutGroup>());
  // Destroy is deferred, so a frame has to pass before the group is really gone.
  app.Step(1 / 60.0f);
  // A group still at work would put this back to 200 x 60 in the next frame.
  second->SetSizeDelta({10, 10});
  app.Step(1 / 60.0f);
  EXPECT_EQ(second->sizeDelta(), (Vector2{10, 10}));
}

}  // namespace
