// The look of the fade: how much of the screen the iris covers for a "_FadeSize" value.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/fade/FadeIris.h"

namespace {

float CoveredArea(const std::vector<engine::Vertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    auto a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST(FadeIrisTest, FifteenShowsTheScreenZeroCoversItAndBetweenAHoleShrinksToTheCentre) {
  const engine::Rect screen(0, 0, 1334, 750);
  const float full = screen.width * screen.height;
  std::vector<engine::Vertex> v;
  Fade::FadeIris::Build(screen, 15.0f, engine::Color::black(), v);
  EXPECT_TRUE(v.empty());
  Fade::FadeIris::Build(screen, 20.0f, engine::Color::black(), v);  // beyond the range: still visible
  EXPECT_TRUE(v.empty());
  Fade::FadeIris::Build(screen, 0.0f, engine::Color::black(), v);
  EXPECT_NEAR(CoveredArea(v), full, 1.0f);

  float previous = full;
  for (float size : {3.0f, 7.5f, 12.0f}) {
    Fade::FadeIris::Build(screen, size, engine::Color::black(), v);
    float covered = CoveredArea(v);
    EXPECT_LT(covered, previous) << size;
    previous = covered;
  }
  // Half way the hole is a circle of half the half-diagonal around the centre.
  Fade::FadeIris::Build(screen, 7.5f, engine::Color::black(), v);
  float r = Fade::FadeIris::HoleRadius(screen, 7.5f);
  EXPECT_NEAR(r, 0.25f * std::sqrt(1334.0f * 1334.0f + 750.0f * 750.0f), 0.5f);
  EXPECT_NEAR(CoveredArea(v), full - 3.14159f * r * r, full * 0.005f);
}

}  // namespace
