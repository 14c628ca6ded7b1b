#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/FillGeometry.h"

using namespace engine;

namespace {

struct FillCase {
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float expectedShare;  // of the rectangle's area
  Rect expectedBounds;  // of the filled vertices
};

Rect Bounds(const UIMesh& m) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& v : m.vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

class FillGeometryTest : public ::testing::TestWithParam<FillCase> {};

// A 200 x 100 rectangle from (-100, -50): a non-square shape shows that pie angles are measured
// in the normalised square (a quarter always ends at an edge's middle).
const Rect kRect(-100, -50, 200, 100);

TEST_P(FillGeometryTest, AreaAndExtentOfTheFilledPart) {
  const FillCase& c = GetParam();
  UIMesh mesh;
  BuildFilledMesh(mesh, kRect, Rect(0, 0, 1, 1), Color::white(), {c.method, c.origin, c.clockwise, c.amount});
  EXPECT_NEAR(mesh.Area(), c.expectedShare * kRect.width * kRect.height, 0.5f);
  if (c.amount <= 0) {
    EXPECT_TRUE(mesh.empty());
    return;
  }
  Rect b = Bounds(mesh);
  EXPECT_NEAR(b.x, c.expectedBounds.x, 1e-3f);
  EXPECT_NEAR(b.y, c.expectedBounds.y, 1e-3f);
  EXPECT_NEAR(b.width, c.expectedBounds.width, 1e-3f);
  EXPECT_NEAR(b.height, c.expectedBounds.height, 1e-3f);
  // Texture coordinates follow the positions across the whole rectangle.
  for (auto& v : mesh.vertices) {
    EXPECT_NEAR(v.uv.x, (v.position.x - kRect.x) / kRect.width, 1e-4f);
    EXPECT_NEAR(v.uv.y, (v.position.y - kRect.y) / kRect.height, 1e-4f);
  }
}

constexpr int kLeft = 0, kRight = 1, kBottom = 0, kTop = 1;
constexpr int kPieBottom = 0, kPieTop = 2, kPieLeft = 3;

INSTANTIATE_TEST_SUITE_P(
    Fills, FillGeometryTest,
    ::testing::Values(
        FillCase{FillMethod::Horizontal, kLeft, true, 0.0f, 0.0f, {}},
        FillCase{FillMethod::Horizontal, kLeft, true, 0.25f, 0.25f, {-100, -50, 50, 100}},
        FillCase{FillMethod::Horizontal, kRight, true, 0.5f, 0.5f, {0, -50, 100, 100}},
        FillCase{FillMethod::Horizontal, kLeft, true, 1.0f, 1.0f, {-100, -50, 200, 100}},
        FillCase{FillMethod::Vertical, kBottom, true, 0.25f, 0.25f, {-100, -50, 200, 25}},
        FillCase{FillMethod::Vertical, kTop, true, 0.5f, 0.5f, {-100, 0, 200, 50}},
        FillCase{FillMethod::Radial360, kPieBottom, true, 0.0f, 0.0f, {}},
        // From six o'clock clockwise a quarter covers the lower-left quadrant.
        FillCase{FillMethod::Radial360, kPieBottom, true, 0.25f, 0.25f, {-100, -50, 100, 50}},
        // ... and anticlockwise the lower-right one.
        FillCase{FillMethod::Radial360, kPieBottom, false, 0.25f, 0.25f, {0, -50, 100, 50}},
        // From twelve o'clock clockwise half covers the right half.
        FillCase{FillMethod::Radial360, kPieTop, true, 0.5f, 0.5f, {0, -50, 100, 100}},
        FillCase{FillMethod::Radial360, kPieLeft, true, 0.5f, 0.5f, {-100, 0, 200, 50}},
        FillCase{FillMethod::Radial360, kPieBottom, true, 1.0f, 1.0f, {-100, -50, 200, 100}},
        // An eighth reaches the corner whatever the rectangle's shape.
        FillCase{FillMethod::Radial360, kPieBottom, true, 0.125f, 0.125f, {-100, -50, 100, 50}},
        // Out-of-range amounts clamp.
        FillCase{FillMethod::Radial360, kPieBottom, true, 7.0f, 1.0f, {-100, -50, 200, 100}}));

}  // namespace
