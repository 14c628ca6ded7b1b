/*
 * Feeds names to SafePath::Confine and checks that plain relative ones come back as a path below
 * the folder. A refused name gives no value and exactly one warning; an accepted one gives no
 * warning.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/resources/SafePath.h"

using namespace engine;

namespace {

TEST(SafePath, HostileNamesAreRefusedAndPlainOnesKept) {
  struct Case {
    std::string name;
    bool safe;
  } cases[] = {
      {"chara.bundle", true},
      {"stage/2/spot_3.bundle", true},
      {"デューレット.bin", true},
      {"a..b", true},
      {".hidden", true},
      {"", false},
      {"..", false},
      {"../cache", false},
      {"a/../../b", false},
      {"a/..", false},
      {".", false},
      {"./a", false},
      {"a/./b", false},
      {"/etc/passwd", false},
      {"//server/share", false},
      {"a\\..\\b", false},
      {"C:\\x", false},
      {std::string("a\0b", 3), false},
      {"a//b", false},
      {"a/", false},
      {"line\nbreak", false},
      {"del\x7f", false},
  };
  std::filesystem::path folder = "/cache/Asset";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto p = SafePath::Confine(folder, c.name, "cached file");
    EXPECT_EQ(p.has_value(), c.safe);
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused cached file name"), c.safe ? 0 : 1);
    if (p) {
      // A match at position 0 means the path begins with the folder; the check after it shows that
      // the name itself was not altered.
      EXPECT_EQ(p->parent_path().string().rfind(folder.string(), 0), 0u);
      EXPECT_EQ(std::filesystem::relative(*p, folder).string(), c.name);
    }
  }
}

}  // namespace
