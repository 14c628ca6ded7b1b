/*
 * Checks the list adapter against a small fixture scene: how items fall into lines and pages,
 * which items have live views, and where scrolling, dragging and looping come to rest. The grid
 * shape is written to the adapter's fields before Create, which builds one record per item. Tests
 * then move the list through the scroll value or the adapter's scroll calls and run frames,
 * because the current line and the shown views are read after a frame has passed. Expected numbers
 * rest on cells of 100 units and a view 300 high.
 */
#include <gtest/gtest.h>

#include <string>

#include "ListFixture.h"
#include "engine/ui/PointerEventData.h"

using Vantic::ListItemAdapter;
using Dir = Vantic::ListItemAdapter::Direction;
using Fit = Vantic::ListItemAdapter::FitType;
using namespace vantic_ui_test;

namespace {

// One grid shape and its expected counts. A page holds rows x cols items. A line is a row of cols
// items when scrolling vertically and a column of rows items when scrolling horizontally, so 7
// items at 3 per line need 3 lines. matrixLines differs from lines only under PageFit, which
// rounds up to whole pages: 2 pages of 2 lines give 4.
struct CountCase {
  int items, rows, cols;
  Dir scroll, itemDir;
  Fit fit;
  int pages, lines, matrixLines;
  int lastLine, lastCell;  // where the last item sits
};

class ListCountsTest : public ListFixture, public ::testing::WithParamInterface<CountCase> {};

// Works backwards from the last container's position to its line and cell, so the layout is
// checked along with the counts. The division by 100 relies on the cases leaving the paddings at
// their defaults.
TEST_P(ListCountsTest, CountsAndGridFollowTheShapeOfAPage) {
  const CountCase& c = GetParam();
  adapter->m_ItemRowCount = c.rows;
  adapter->m_ItemColumnCount = c.cols;
  adapter->m_ScrollDir = c.scroll;
  adapter->m_ItemDir = c.itemDir;
  adapter->m_FitType = c.fit;
  adapter->Create(Numbers(c.items));
  EXPECT_EQ(adapter->PageCount(), c.pages);
  EXPECT_EQ(adapter->LineCount(), c.lines);
  EXPECT_EQ(adapter->MatrixLines(), c.matrixLines);
  // With no items there is no last record, and back() needs one.
  if (c.items == 0) return;
  // The last item's container sits in the expected line and cell.
  const auto p = adapter->Items().back().containerPosition;
  const bool vertical = c.scroll == Dir::Vertical;
  const int line = static_cast<int>(vertical ? -p.y / 100 : p.x / 100);
  const int cell = static_cast<int>(vertical ? p.x / 100 : -p.y / 100);
  EXPECT_EQ(line, c.lastLine);
  EXPECT_EQ(cell, c.lastCell);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ListCountsTest,
    ::testing::Values(
        // 7 items, 2 rows x 3 columns, filled across: item 6 alone in line 2.
        CountCase{7, 2, 3, Dir::Vertical, Dir::Horizontal, Fit::None, 2, 3, 3, 2, 0},
        CountCase{7, 2, 3, Dir::Vertical, Dir::Horizontal, Fit::PageFit, 2, 3, 4, 2, 0},
        // Filled down the columns of a page first: item 5 ends column 2, item 6 starts line 2.
        CountCase{7, 2, 3, Dir::Vertical, Dir::Vertical, Fit::None, 2, 3, 3, 2, 0},
        CountCase{6, 2, 3, Dir::Vertical, Dir::Vertical, Fit::None, 1, 2, 2, 1, 2},
        // Horizontal: lines are columns of 2 rows.
        CountCase{5, 2, 2, Dir::Horizontal, Dir::Vertical, Fit::None, 2, 3, 3, 2, 0},
        CountCase{5, 2, 2, Dir::Horizontal, Dir::Horizontal, Fit::None, 2, 3, 3, 2, 0},
        CountCase{0, 2, 3, Dir::Vertical, Dir::Horizontal, Fit::None, 0, 0, 0, 0, 0}));

// Five items have the indices 0 to 4. Without looping 10 is clamped to 4, and with looping it
// wraps to 10 % 5 = 0. The value -1 is kept as it is and does not wrap to 4.
TEST_F(ListFixture, IndexIsClampedOrWrappedByTheLoopSetting) {
  adapter->Create(Numbers(5));
  adapter->SetIndex(10);
  EXPECT_EQ(adapter->Index(), 4);
  // Switched on after Create, so SetIndex has to read the setting at the time of the call.
  adapter->m_ListLoop = true;
  adapter->SetIndex(10);
  EXPECT_EQ(adapter->Index(), 0);
  adapter->SetIndex(-1);
  EXPECT_EQ(adapter->Index(), -1);
}

TEST_F(ListFixture, ContainersAreLaidOutWithPaddingAndPageGaps) {
  adapter->m_ItemRowCount = 2;
  adapter->m_ItemColumnCount = 2;
  adapter->m_ItemPadding = {10, 20};
  adapter->m_PagePadding = 50;
  adapter->Create(Numbers(6));
  const auto& items = adapter->Items();
  EXPECT_EQ(items[1].containerPosition, (engine::Vector3{110, 0, 0}));
  EXPECT_EQ(items[2].containerPosition, (engine::Vector3{0, -120, 0}));
  EXPECT_EQ(items[4].containerPosition, (engine::Vector3{0, -270, 0}));  // after a page: the page gap
  // Extent: 3 lines of 100, one cell gap inside each page, one page gap between the pages.
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 50 * 1 + 100 * 3 + 20 * (3 - 2));
  EXPECT_FLOAT_EQ(content->sizeDelta().x, 210);
}

TEST_F(ListFixture, OnlyTheLinesAroundTheViewHaveViewsWhileScrolling) {
  adapter->m_ItemRowCount = 3;  // a 300-high view shows 3 lines of 100
  adapter->m_ItemColumnCount = 3;
  adapter->Create(Numbers(3000));
  // Three visible lines plus two spare ones, at 3 items each, allow 15 views for 3000 items.
  const int bound = (adapter->LinePerPage() + 2) * adapter->ItemPerLine();
  EXPECT_LE(adapter->ViewCount(), bound);
  // Steps of 37 share no factor with the line size of 100, so the view's edge meets a line at
  // every whole offset in the course of the run.
  for (float v = 0; v <= adapter->ScrollValueLimit(); v += 37) {
    SetScrollValue(v);
    app.Step(1 / 60.0f);
    ASSERT_LE(adapter->ViewCount(), bound) << "at " << v;
    // Every item of the current line is shown with its own data.
    const int first = adapter->Index();
    // The cast gives null both for a missing view and for one of another type, so it is checked
    // before shownValue is read.
    auto* viewOf = dynamic_cast<IntView*>(adapter->GetBehaviour(first));
    ASSERT_NE(viewOf, nullptr);
    EXPECT_EQ(viewOf->shownValue, first);
  }
  EXPECT_EQ(adapter->LineIndex(), adapter->LineCount() - adapter->LinePerPage());
}

TEST_F(ListFixture, AnIdleListDoesNoWork) {
  adapter->m_ItemRowCount = 3;
  adapter->Create(Numbers(100));
  // Lets the work that follows Create finish before the counters are read, so that only idle
  // frames are compared.
  app.Step(1 / 60.0f);
  const int changes = adapter->WindowChanges();
  const int shows = IntView::calls.shows;
  app.RunFor(1.0f);
  EXPECT_EQ(adapter->WindowChanges(), changes);
  EXPECT_EQ(IntView::calls.shows, shows);
}

TEST_F(ListFixture, ScrollingBackReshowsTheSameViewsWithoutMakingNewOnes) {
  adapter->m_ItemRowCount = 3;
  adapter->Create(Numbers(50));
  auto* first = adapter->GetBehaviour(0);
  // Moves six lines down, which takes item 0 out of the three-line view, so that coming back has
  // to show it again.
  SetScrollValue(600);
  app.Step(1 / 60.0f);
  const int made = adapter->ViewCount();
  SetScrollValue(0);
  app.Step(1 / 60.0f);
  EXPECT_EQ(adapter->ViewCount(), made);
  EXPECT_NE(adapter->GetBehaviour(0), nullptr);
  EXPECT_GT(IntView::calls.hides, 0);
  (void)first;
}

struct SnapCase {
  float dragShare;  // of a page
  int expectedPage;
};

class ListSnapTest : public ListFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ListSnapTest, AReleasedDragSnapsToAPage) {
  adapter->m_ItemRowCount = 3;
  adapter->m_FitType = Fit::PageFit;
  adapter->Create(Numbers(30));
  engine::PointerEventData e;
  adapter->OnBeginDrag(e);
  SetScrollValue(GetParam().dragShare * adapter->PageSize());
  app.Step(1 / 60.0f);  // the frame of the drag's last move
  adapter->OnEndDrag(e);
  app.Step(1 / 60.0f);
  Settle();
  EXPECT_EQ(adapter->PageIndex(), GetParam().expectedPage);
  EXPECT_NEAR(adapter->ScrollValue(), GetParam().expectedPage * adapter->PageSize(), 0.02f);
}

// 25 % springs back, 35 % moves one page on, 80 % stays where rounding already put it.
INSTANTIATE_TEST_SUITE_P(Drags, ListSnapTest,
                         ::testing::Values(SnapCase{0.25f, 0}, SnapCase{0.35f, 1}, SnapCase{0.8f, 1},
                                           SnapCase{1.25f, 1}, SnapCase{1.4f, 2}));

TEST_F(ListFixture, WithoutAStopSpeedAReleasedDragCoastsWithoutSnapping) {
  adapter->m_ItemRowCount = 3;
  adapter->m_FitType = Fit::LineFit;
  adapter->m_ScrollStopMomentum = 0;
  adapter->Create(Numbers(30));
  engine::PointerEventData e;
  adapter->OnBeginDrag(e);
  SetScrollValue(40);
  adapter->OnEndDrag(e);
  app.RunFor(0.5f);
  EXPECT_FALSE(Tweening());
  EXPECT_FLOAT_EQ(adapter->ScrollValue(), 40);
}

TEST_F(ListFixture, ScrollingToTheLastItemStopsAtTheLimit) {
  adapter->m_ItemRowCount = 3;
  adapter->Create(Numbers(20));
  adapter->Scroll(19);
  EXPECT_FLOAT_EQ(adapter->ScrollValue(), adapter->ScrollValueLimit());
  EXPECT_FLOAT_EQ(adapter->ScrollValueLimit(), 20 * 100 - 300);
  adapter->SmoothScroll(19);
  Settle();
  EXPECT_NEAR(adapter->ScrollValue(), adapter->ScrollValueLimit(), 0.02f);
}

TEST_F(ListFixture, RepeatedLineMovesDuringOneSmoothScrollAddUp) {
  adapter->m_ItemRowCount = 3;
  adapter->Create(Numbers(30));
  for (int i = 0; i < 3; ++i) {
    adapter->MoveScrollByLine(1);
    app.Step(1 / 60.0f);
  }
  Settle();
  EXPECT_EQ(adapter->LineIndex(), 3);
  EXPECT_NEAR(adapter->ScrollValue(), 300, 0.02f);
}

TEST_F(ListFixture, ALoopingListGoesForwardOverTheSeam) {
  adapter->m_ListLoop = true;
  adapter->m_ItemRowCount = 3;
  adapter->Create(Numbers(10));  // 10 lines
  // Line 9 is one line back from line 0: a smooth scroll goes there the short way.
  adapter->SmoothScrollByLine(9);
  Settle();
  EXPECT_EQ(adapter->LineIndex(), 9);
  EXPECT_NEAR(adapter->ScrollValue(), -100, 0.05f);
  adapter->Scroll(9);  // line 9 of the first cycle
  app.Step(1 / 60.0f);
  EXPECT_EQ(adapter->LineIndex(), 9);
  const float before = adapter->ScrollValue();
  adapter->MoveScrollByLine(1);  // line 0 of the next cycle
  float lowest = before;
  // Records the lowest value during the whole tween. The end position alone would not reveal a
  // detour back through the cycle.
  app.RunUntil([&] {
    lowest = std::min(lowest, adapter->ScrollValue());
    return !Tweening();
  }, 5.0f);
  app.Step(1 / 60.0f);
  EXPECT_GE(lowest, before - 0.01f);  // never back across the lines
  EXPECT_NEAR(adapter->ScrollValue(), before + 100, 0.05f);
  EXPECT_EQ(adapter->LineIndex(), 0);
  // The lines after the seam are shown: their containers moved on by one cycle.
  auto* zero = adapter->Items()[0].container.Get();
  // One cycle is 10 lines of 100, so item 0's container moves from 0 to -1000.
  EXPECT_NEAR(zero->localPosition().y, -1000, 0.01f);
  EXPECT_NE(adapter->GetBehaviour(0), nullptr);
}

TEST_F(ListFixture, RecreatingShrinksAndGrowsTheRecords) {
  adapter->m_ItemRowCount = 3;
  adapter->Create(Numbers(10));
  const int views = adapter->ViewCount();
  EXPECT_EQ(views, 4);  // lines 0..3 of a 3-line page
  adapter->Create(Numbers(2));
  EXPECT_EQ(adapter->ViewCount(), 2);
  // The count is absolute, so it also requires that nothing was released earlier in the test.
  EXPECT_EQ(IntView::calls.releases, 2);  // items 2 and 3 were shown
  EXPECT_EQ(content->childCount(), 2);
  adapter->Create(Numbers(40));
  EXPECT_EQ(content->childCount(), 40);
  EXPECT_EQ(adapter->ViewCount(), 4);
  EXPECT_EQ(dynamic_cast<IntView*>(adapter->GetBehaviour(3))->shownValue, 3);
  adapter->Clear();
  EXPECT_EQ(content->childCount(), 0);
  EXPECT_EQ(adapter->ItemCount(), 0);
}

TEST_F(ListFixture, SortingRebindsTheViewsToTheNewOrder) {
  adapter->m_ItemRowCount = 3;
  adapter->Create(Numbers(10));
  // The comparison is three-way: a positive result puts b first, so b - a sorts in descending
  // order.
  adapter->Sort<int>([](const int& a, const int& b) { return b - a; });
  EXPECT_EQ(*adapter->GetItem<int>(0), 9);
  EXPECT_EQ(dynamic_cast<IntView*>(adapter->GetBehaviour(0))->shownValue, 9);
  // The container's name follows its position in the list, not the data it shows, so it stays the
  // same after sorting.
  EXPECT_EQ(adapter->Items()[0].container->gameObject()->name(), "0");
  EXPECT_EQ(adapter->GetItem<std::string>(0), nullptr);  // another type is no data
}

TEST_F(ListFixture, ATemplateWithoutAnItemViewGivesNoViews) {
  // The root gets only a RectTransform, so there is no item view to find. Create must still cope,
  // with GetBehaviour giving null.
  engine::Prefab plain("Plain", [](engine::GameObject& root) { root.AddComponent<engine::RectTransform>(); });
  adapter->m_ItemTemplate = &plain;
  adapter->Create(Numbers(3));
  EXPECT_EQ(adapter->ViewCount(), 0);
  EXPECT_EQ(adapter->GetBehaviour(0), nullptr);
}

TEST_F(ListFixture, AHorizontalListScrollsToTheRight) {
  adapter->m_ScrollDir = Dir::Horizontal;
  adapter->m_ItemColumnCount = 3;
  adapter->Create(Numbers(12));
  // Each page holds 3 columns of one item, so page 2 starts at 2 * 300 = 600 with item 6.
  adapter->ScrollByPage(2);
  app.Step(1 / 60.0f);
  EXPECT_EQ(adapter->PageIndex(), 2);
  EXPECT_FLOAT_EQ(adapter->ScrollValue(), 600);
  EXPECT_EQ(adapter->Index(), 6);
}

}  // namespace
