/*
 * Checks the static table that maps integer keys to typed values, together with the two layers
 * above it. RuntimeValue stores, converts and announces changes; a bound field such as
 * FloatRuntimeValue reads and writes the table once it has a key; RuntimeValueSetting maps names
 * to keys from a JSON file plus built-in entries. The table and the declarations are static, so
 * the tests rely on TextFixture to reset both.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/vantic/text/TextFixture.h"
#include "vantic/text/RuntimeValue.h"
#include "vantic/text/RuntimeValueSetting.h"
#include "vantic/text/RuntimeValueVariable.h"

using namespace Vantic;
using text_test::TextFixture;

namespace {

class RuntimeValueTest : public TextFixture {};

TEST_F(RuntimeValueTest, GetConvertsToTheAskedType) {
  engine::LogCapture log;
  RuntimeValue::Set(1, 2.5f);
  RuntimeValue::Set(2, 3.5f);
  RuntimeValue::Set(3, -2.5);
  RuntimeValue::Set(4, 7);
  RuntimeValue::Set(5, " 42 ");
  RuntimeValue::Set(6, true);
  RuntimeValue::Set(7, "TRUE");
  RuntimeValue::Set(8, "2.5");
  RuntimeValue::Set(9, 0.1f);
  // 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; plain truncation would turn 3.5 into 3.
  EXPECT_EQ(RuntimeValue::Get<int>(1), 2);  // ties go to the even neighbour
  EXPECT_EQ(RuntimeValue::Get<int>(2), 4);
  EXPECT_EQ(RuntimeValue::Get<int>(3), -2);
  EXPECT_EQ(RuntimeValue::Get<std::string>(4), "7");
  EXPECT_EQ(RuntimeValue::Get<float>(4), 7.0f);
  EXPECT_EQ(RuntimeValue::Get<int>(5), 42);
  EXPECT_EQ(RuntimeValue::Get<int>(6), 1);
  EXPECT_EQ(RuntimeValue::Get<std::string>(6), "True");
  EXPECT_TRUE(RuntimeValue::Get<bool>(7));
  EXPECT_TRUE(RuntimeValue::Get<bool>(4));
  EXPECT_FLOAT_EQ(RuntimeValue::Get<float>(8), 2.5f);
  EXPECT_EQ(RuntimeValue::Get<std::string>(1), "2.5");
  // Widening 0.1f to double before printing would expose digits such as 0.10000000149.
  EXPECT_EQ(RuntimeValue::Get<std::string>(9), "0.1");  // a float's own shortest form
  // This has to stay ahead of the failing read below, which adds a warning.
  EXPECT_TRUE(log.lines().empty());
  // The text "2.5" converts to float but is not rounded to int, unlike the stored number 2.5f
  // under key 1.
  EXPECT_EQ(RuntimeValue::Get<int>(8), 0);  // not a whole number: logged, default
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(RuntimeValue::Get<int>(100), 0);  // absent
  EXPECT_EQ(RuntimeValue::Get<std::string>(100), "");
}

TEST_F(RuntimeValueTest, ChangeActionsRunOnRealChangesOnly) {
  int calls = 0;
  // The token names this one listener, so it can be removed later without touching others on the
  // same key.
  int token = RuntimeValue::AddChanged(1, [&] { ++calls; });
  RuntimeValue::Set(1, 1.0f);
  RuntimeValue::Set(1, 1.0f);  // same type, equal: no notice
  EXPECT_EQ(calls, 1);
  RuntimeValue::Set(1, 1);  // equal number, other type: a change
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(RuntimeValue::Get<float>(1), 1.0f);
  RuntimeValue::Delete(1);
  // Removing an existing entry counts as a change.
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(RuntimeValue::Contains(1));
  RuntimeValue::Delete(1);  // absent: nobody told
  EXPECT_EQ(calls, 3);

  int other = 0;
  RuntimeValue::AddChanged(1, [&] { ++other; });
  RuntimeValue::RemoveChanged(1, token);
  RuntimeValue::Set(1, 5);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(other, 1);

  RuntimeValue::Clear();  // no notice, and the listeners go too
  EXPECT_EQ(other, 1);
  int later = 0;
  RuntimeValue::AddChanged(1, [&] { ++later; });
  RuntimeValue::RemoveChanged(1, token);  // a token from before Clear removes nothing new
  RuntimeValue::Set(1, 6);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(later, 1);
}

TEST_F(RuntimeValueTest, BoundFieldUsesTheTableElseItsOwnValue) {
  FloatRuntimeValue speed(1.5f);
  EXPECT_FALSE(speed.IsRuntimeValue());
  EXPECT_EQ(speed.Value(), 1.5f);
  speed.SetValue(2.0f);
  EXPECT_EQ(speed.variable, 2.0f);
  EXPECT_FALSE(RuntimeValue::Contains(5));

  speed.SetRuntimeValueKey(5);
  EXPECT_TRUE(speed.IsRuntimeValue());
  // Once bound, an absent entry reads as 0; the field does not fall back to its own 2.0.
  EXPECT_EQ(speed.Value(), 0.0f);
  speed.SetValue(4.25f);
  EXPECT_EQ(RuntimeValue::Get<float>(5), 4.25f);
  // The table now holds an int, which the float field converts on reading.
  RuntimeValue::Set(5, 3);
  EXPECT_EQ(speed.Value(), 3.0f);
  // Writes made while bound went to the table and left the field's own value alone.
  EXPECT_EQ(speed.variable, 2.0f);

  // A float field accepts Int and Float keys, an int field only Int keys, and a string field only
  // String keys.
  EXPECT_EQ(FloatRuntimeValue().EnableRuntimeValueKeys(), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(IntRuntimeValue(3).EnableRuntimeValueKeys(), (std::vector<int>{1}));
  EXPECT_EQ(StringRuntimeValue("x").EnableRuntimeValueKeys(), (std::vector<int>{3, 7}));
}

TEST_F(RuntimeValueTest, LookUpsPreferTheBuiltInKeys) {
  const auto* device = RuntimeValueSetting::Find("Device");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->id, -1);
  EXPECT_EQ(device->enumList, (std::vector<std::string>{"PC", "ANDROID", "IOS"}));
  EXPECT_EQ(RuntimeValueSetting::Convert("Version"), -2);
  EXPECT_EQ(RuntimeValueSetting::Convert("Speed"), 2);
  EXPECT_EQ(RuntimeValueSetting::Convert("speed"), 0);  // names are case-sensitive
  // Looking up by id still reaches the project's Device, which a lookup by name passes over for
  // -1.
  EXPECT_EQ(RuntimeValueSetting::Convert(7), "Device");
  EXPECT_EQ(RuntimeValueSetting::Convert(99), std::nullopt);
  EXPECT_TRUE(RuntimeValueSetting::Contains("Flag"));
  // An empty filter means every declared key, in file order, which is why 7 comes before 5; the
  // built-in negative keys are not included.
  EXPECT_EQ(RuntimeValueSetting::GetTypeKeys({}), (std::vector<int>{1, 2, 3, 4, 7, 5}));
  EXPECT_EQ(RuntimeValueSetting::GetTypeKeys({RuntimeValueSetting::ValueType::Bool}), (std::vector<int>{4}));
}

TEST_F(RuntimeValueTest, MissingDeclarationsAreMissingConfiguration) {
  std::filesystem::remove(root_ / "_Vantic/RuntimeValueSetting.json");
  // Drops any declarations already loaded, so the next lookup has to go to the file that is now
  // gone.
  RuntimeValueSetting::Unload();
  engine::LogCapture log;
  EXPECT_EQ(RuntimeValueSetting::Find("Device")->id, -1);  // built-in keys need no file
  // A missing file throws, whereas an unknown name with the file present converts to 0.
  EXPECT_THROW(RuntimeValueSetting::Find("Score"), VanticException);
  EXPECT_THROW(RuntimeValueSetting::GetTypeKeys({}), VanticException);
}

}  // namespace
