// Every generated picture is a real PNG of a sensible size with something drawn in it; the species
// pictures are cut-out creatures and no two of them look alike.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "tests/tools/GeneratedResources.h"
#include "tools/artgen/DewletArt.h"
#include "tools/artgen/MasterContent.h"

namespace {

using dewlets_test::ReadLines;
using dewlets_test::ResourcesDir;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface Load(const std::string& file) {
  return Surface(cairo_image_surface_create_from_png((ResourcesDir() / file).c_str()));
}

// Alpha (0..255) of a pixel of an ARGB32 surface.
int AlphaAt(cairo_surface_t* s, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  uint32_t px;
  std::memcpy(&px, row + 4 * x, 4);
  return static_cast<int>(px >> 24);
}

double CoveredFraction(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  size_t covered = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) covered += AlphaAt(s, x, y) > 16;
  return static_cast<double>(covered) / (static_cast<double>(w) * h);
}

TEST(PictureFiles, EveryPictureDecodesAtASensibleSizeAndIsNotBlank) {
  const auto manifest = ReadLines(ResourcesDir() / "manifest.txt");
  int pictures = 0;
  for (const auto& f : manifest) {
    if (f.size() < 4 || f.substr(f.size() - 4) != ".png") continue;
    ++pictures;
    Surface s = Load(f);
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << f;
    const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    EXPECT_GE(std::min(w, h), 16) << f;
    EXPECT_LE(std::max(w, h), 2048) << f;
    cairo_surface_flush(s.get());
    EXPECT_GT(CoveredFraction(s.get()), 0.003) << f << " is (nearly) empty";
  }
  EXPECT_GT(pictures, 150);
}

TEST(PictureFiles, SpeciesAreCutOutCreaturesOfAboutTwoHundredFiftySixPixels) {
  for (int id = 1; id <= 53; ++id) {
    const std::string f = "Dewlet/Sprites/" + dewlets_test::Pad3(id) + ".png";
    Surface s = Load(f);
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << f;
    ASSERT_EQ(cairo_image_surface_get_format(s.get()), CAIRO_FORMAT_ARGB32) << f << " has no alpha";
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), 256) << f;
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), 256) << f;
    for (auto [x, y] : {std::pair{1, 1}, std::pair{254, 1}, std::pair{1, 254}, std::pair{254, 254}})
      EXPECT_LT(AlphaAt(s.get(), x, y), 40) << f << " corner " << x << "," << y;
    EXPECT_EQ(AlphaAt(s.get(), 128, 150), 255) << f << " body is not opaque";
    const double cover = CoveredFraction(s.get());
    EXPECT_GT(cover, 0.2) << f;
    EXPECT_LT(cover, 0.95) << f;
  }
}

// A 32 x 32 RGBA thumbnail, for comparing looks.
std::vector<double> Thumbnail(cairo_surface_t* src) {
  cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_t* cr = cairo_create(t);
  cairo_scale(cr, 32.0 / cairo_image_surface_get_width(src), 32.0 / cairo_image_surface_get_height(src));
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(t);
  std::vector<double> v;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const unsigned char* p = cairo_image_surface_get_data(t) + y * cairo_image_surface_get_stride(t) + 4 * x;
      for (int c = 0; c < 4; ++c) v.push_back(p[c] / 255.0);
    }
  cairo_surface_destroy(t);
  return v;
}

TEST(PictureFiles, NoTwoSpeciesLookAlike) {
  std::vector<std::vector<double>> thumbs;
  for (int id = 1; id <= 53; ++id) {
    Surface s = Load("Dewlet/Sprites/" + dewlets_test::Pad3(id) + ".png");
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
    thumbs.push_back(Thumbnail(s.get()));
  }
  // Difference of two thumbnails over the pixels where either shows the creature.
  auto distance = [](const std::vector<double>& x, const std::vector<double>& y) {
    double sum = 0;
    size_t pixels = 0;
    for (size_t k = 0; k < x.size(); k += 4) {
      if (x[k + 3] < 0.1 && y[k + 3] < 0.1) continue;
      ++pixels;
      for (int c = 0; c < 4; ++c) sum += std::abs(x[k + c] - y[k + c]);
    }
    return pixels ? sum / (4.0 * pixels) : 0.0;
  };
  double closest = 1e9;
  int a = 0, b = 0;
  for (size_t i = 0; i < thumbs.size(); ++i)
    for (size_t j = i + 1; j < thumbs.size(); ++j) {
      const double d = distance(thumbs[i], thumbs[j]);
      if (d < closest) {
        closest = d;
        a = static_cast<int>(i) + 1;
        b = static_cast<int>(j) + 1;
      }
    }
  std::printf("closest pair: species %d and %d, difference %.3f\n", a, b, closest);
  // Identical pictures give 0; a copy with a slightly shifted hue about 0.01.
  EXPECT_GT(closest, 0.03) << "species " << a << " and " << b << " look alike";
}

// Every species has its own body and head: no two share the pair of body shape and ears (the
// king is told apart by its crown, cape and sceptre instead).
TEST(PictureFiles, EverySpeciesHasItsOwnBodyAndHead) {
  const artgen::MasterContent master = artgen::BuiltInMasterContent();
  std::set<std::pair<int, int>> seen;
  for (const auto& s : master.species) {
    const artgen::DewletLook look = artgen::LookFor(s);
    if (s.id != artgen::kKingDewlet) {
      EXPECT_TRUE(seen.insert({look.shape, look.ears}).second) << "species " << s.id;
    }
    // Rarer species wear more: from rarity 3 a gem and sparkles, from rarity 4 a glow.
    if (s.rare >= 3 && s.id != artgen::kKingDewlet) {
      EXPECT_TRUE(look.gem && look.sparkles > 0) << s.id;
    }
    if (s.rare >= 4) {
      EXPECT_TRUE(look.glow) << s.id;
    }
    if (s.rare <= 1 && s.type != artgen::kLegend) {
      EXPECT_FALSE(look.glow || look.gem || look.clip) << s.id;
    }
  }
}

}  // namespace
