/*
 * Checks a settings object that reads itself from a JSON file on first use, is then held for later
 * callers, and is replaced only on reload.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/vantic/resources/ResourcesFixture.h"
#include "vantic/resources/VanticPath.h"
#include "vantic/resources/VanticSettingsAsset.h"

using namespace Vantic;
using resources_test::ResourcesFixture;

namespace {

// The base takes this type as its parameter and finds the file through `kAssetName`.
struct TestSetting : VanticSettingsAsset<TestSetting> {
  static constexpr const char* kAssetName = "TestSetting";
  std::string label;
  int volume = 3;
  // Left out of the JSON fields, so a file cannot set it. It counts per object: still 1 after a
  // reload means a new object was made.
  int loadedCalls = 0;
  void OnLoaded() override { ++loadedCalls; }
  ENGINE_JSON_FIELDS(label, volume)
};

class SettingsAssetTest : public ResourcesFixture {
 protected:
  // The held settings outlive a test object, so they are dropped here; otherwise the next test
  // would get them instead of its own file.
  ~SettingsAssetTest() override { TestSetting::Unload(); }
};

TEST_F(SettingsAssetTest, LoadsItselfFromTheLibraryFolderOnce) {
  EXPECT_EQ(VanticPath::ToResources("TestSetting"), "_Vantic/TestSetting");
  Resource("_Vantic/TestSetting.json", R"({"label":"first"})");
  EXPECT_FALSE(TestSetting::IsLoaded());
  auto s = TestSetting::Instance();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->label, "first");
  EXPECT_EQ(s->volume, 3);  // absent keys keep their defaults
  EXPECT_EQ(s->loadedCalls, 1);
  Resource("_Vantic/TestSetting.json", R"({"label":"second"})");
  EXPECT_EQ(TestSetting::Instance(), s);  // held, not read again
  ASSERT_TRUE(TestSetting::Reload());
  EXPECT_EQ(TestSetting::Instance()->label, "second");
  EXPECT_EQ(TestSetting::Instance()->loadedCalls, 1);
}

TEST_F(SettingsAssetTest, MissingSettingsAreNullOrThrowWhenRequired) {
  engine::LogCapture log;
  EXPECT_EQ(TestSetting::Instance(), nullptr);
  EXPECT_FALSE(TestSetting::IsLoaded());
  try {
    TestSetting::Require();
    // Records a failure and returns without throwing, so the handler below cannot take it for the
    // expected exception.
    FAIL() << "no exception";
  } catch (const VanticException& e) {
    EXPECT_NE(std::string(e.what()).find("_Vantic/TestSetting"), std::string::npos);
  }
  // Not an object: not settings either.
  Resource("_Vantic/TestSetting.json", "[1, 2]");
  EXPECT_EQ(TestSetting::Instance(), nullptr);
  // Found once it is there.
  Resource("_Vantic/TestSetting.json", R"({"volume":9})");
  EXPECT_EQ(TestSetting::Require().volume, 9);
}

}  // namespace
