#include <gtest/gtest.h>

#include <string>

#include "GeneratedResources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {

// The Library's atlas as the build packed it, read the way the game reads it.
TEST(AtlasFileTest, TheLibraryAtlasHoldsEverySpeciesAndTileSpriteInOneTexture) {
  const auto dir = dewlets_test::ResourcesDir() / "Library/Atlas";
  auto texture = engine::Texture::Load((dir / "library.png").string());
  ASSERT_NE(texture, nullptr);
  auto atlas = engine::SpriteAtlas::FromTable(texture, dewlets_test::ReadBytes(dir / "library.txt"), "library");
  ASSERT_NE(atlas, nullptr);
  for (int id = 1; id <= 53; ++id) {
    auto s = atlas->GetSprite("Dewlet/Sprites/" + dewlets_test::Pad3(id));
    ASSERT_NE(s, nullptr) << id;
    EXPECT_EQ(s->texture(), texture);
    EXPECT_FLOAT_EQ(s->rect().width, 160);
    EXPECT_NE(atlas->GetSprite("Library/Silhouettes/" + dewlets_test::Pad3(id)), nullptr) << id;
  }
  for (const char* name : {"tile", "tile_unacquired", "silhouette", "heart_on", "heart_off", "new", "feature"})
    EXPECT_NE(atlas->GetSprite(std::string("Library/UI/") + name), nullptr) << name;
  EXPECT_NE(atlas->GetSprite("Library/Labels/stage1"), nullptr);
  // The species pictures really are in their regions: the centre of one is not transparent.
  auto first = atlas->GetSprite("Dewlet/Sprites/001");
  const auto r = first->rect();
  EXPECT_GT(texture->AlphaAt(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)), 0);
}

}  // namespace
