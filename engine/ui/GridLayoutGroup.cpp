/*
 * Turns a child count, a cell size and a constraint into a grid, first as size requests and then
 * as child positions. The flexible height request and the placement read the group's own
 * rectangle, so the width must be applied before the vertical calculation runs. The children come
 * from the list the horizontal calculation gathered, and the other steps reuse it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up, so a partly filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
// How many cells of `cell` with `gap` between them fit into `space`.
int Fit(float space, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  // One gap is added to the space because the last cell has none after it: 320 with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The small extra term keeps an exact fit from being floored
  // to one less by rounding, and at least one cell is returned even when none fits.
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  } else {
    minColumns = 1;
    // With no fixed count the preferred shape is close to square by cell count: 7 children ask for
    // 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  // Each column brings its gap and the last gap is taken off again: 3 columns of 100 with gaps of
  // 10 need 320 plus the padding.
  auto width = [&](int cols) { return padding().horizontal() + (cellSize_.x + spacing_.x) * cols - spacing_.x; };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren().size());
  int rows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    RectTransform* rt = rectTransform();
    float w = rt ? rt->rect().width : 0;
    // Uses the width the group has now, not the preferred one, so a narrower group asks for more
    // rows.
    int perRow = Fit(w - padding().horizontal(), cellSize_.x, spacing_.x);
    rows = CeilDiv(n, perRow);
  }
  float h = padding().vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
  SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& kids = rectChildren();
  int n = static_cast<int>(kids.size());
  if (axis == 0) {
    // Widths first (heights may depend on them); positions are set with the vertical pass.
    for (RectTransform* child : kids) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  RectTransform* rt = rectTransform();
  // Besides saving work, leaving on zero children keeps the upper bound n of the clamps below from
  // falling under their lower bound of 1.
  if (!rt || n == 0) return;
  Rect r = rt->rect();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    cellsY = std::max(1, CeilDiv(n, cellsX));
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    cellsX = std::max(1, CeilDiv(n, cellsY));
  } else {
    cellsX = Fit(r.width - padding().horizontal(), cellSize_.x, spacing_.x);
    cellsY = Fit(r.height - padding().vertical(), cellSize_.y, spacing_.y);
  }
  // The corner's number holds two flags: the remainder by 2 means right, the quotient means lower.
  // LowerLeft is 2, which gives cornerX 0 and cornerY 1.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int perMain = 0, actualX = 0, actualY = 0;
  if (startAxis_ == Axis::Horizontal) {
    perMain = cellsX;
    // Limits the block to what the children can fill, so alignment ignores empty columns: 2
    // children with 4 fixed columns are aligned as a block 2 wide.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMain));
  } else {
    perMain = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMain));
  }
  Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px = 0, py = 0;
    if (startAxis_ == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors the index inside the block: with 3 columns, child 0 moves from column 0 to column 2.
    // Placement itself still measures from the upper left.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
    SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
  }
}

}  // namespace engine
