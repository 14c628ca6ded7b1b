/*
 * Pins the results of the core helpers for strings, digests, type look-up, shuffling, scene
 * objects, number formats and dates. The cases share no fixture: they call static functions
 * directly, and those that expect a complaint open an engine::LogCapture first and count what it
 * caught. The scene case builds its own engine::App before it makes objects. The type look-up case
 * fills a registry reached through static calls and does not empty it again, so its names stay
 * registered for whatever runs later in the process.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "vantic/core/DotNetFormat.h"
#include "vantic/core/LinqExtensions.h"
#include "vantic/core/SceneObjectExtension.h"
#include "vantic/core/StringExtensions.h"
#include "vantic/core/SystemUtility.h"
#include "vantic/core/TransformExtension.h"

using namespace Vantic;
using namespace Vantic::Extensions;

namespace {

TEST(StringExtensionsTest, CaseConversions) {
  struct Case {
    const char* in;
    const char* camel;
    // Both converters are fed the in column, so this is not the Pascal form of the camel column.
    const char* pascalFromIn;
  };
  // An underscore goes and the letter after it is raised, as in "m_target_value" to
  // "mTargetValue". Two inputs break that pattern: "_id" keeps its leading underscore, and the
  // upper-case "ID_NAME" comes back unchanged from both converters.
  const Case cases[] = {
      {"user_id", "userId", "UserId"}, {"_id", "_id", "_Id"},       {"ID_NAME", "ID_NAME", "ID_NAME"},
      {"a", "a", "A"},                 {"", "", ""},                {"m_target_value", "mTargetValue", "MTargetValue"},
      {"chara_id1", "charaId1", "CharaId1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtensions::ConvertSnakeCaseToCamelCase(c.in), c.camel) << c.in;
    EXPECT_EQ(StringExtensions::ConvertSnakelCaseToPascalCase(c.in), c.pascalFromIn) << c.in;
  }
  // Here the last letter changes, not the first, so merely raising the first character would not
  // pass.
  EXPECT_EQ(StringExtensions::ConvertCamelCaseToPascalCase("ABc"), "ABC");
  EXPECT_EQ(StringExtensions::ConvertCamelCaseToPascalCase("x"), "X");
  EXPECT_EQ(StringExtensions::ConvertSeparatorToSlash("a\\b\\c"), "a/b/c");
}

TEST(StringExtensionsTest, ParseFallsBackToTheDefaultWithAnError) {
  engine::LogCapture log;
  std::vector<std::string> args = {"12", "", "x1", "2.5", "true"};
  EXPECT_EQ(StringExtensions::Parse<int>(args, 0), 12);
  EXPECT_EQ(StringExtensions::Parse<int>(args, 1), 0);
  // Index 9 lies past the five arguments and gives the default without a failure.
  EXPECT_EQ(StringExtensions::Parse<int>(args, 9), 0);
  EXPECT_EQ(StringExtensions::Parse<int>(args, 2), 0);
  // The number in the message is the index into args, so arg2 is "x1".
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Arg parse error. (arg2 = x1)"), 1);
  EXPECT_FLOAT_EQ(StringExtensions::Parse<float>(args, 3), 2.5f);
  EXPECT_TRUE(StringExtensions::Parse<bool>(args, 4));
}

TEST(SystemUtilityTest, DigestsMatchKnownVectorsAndTokensAreRandomHex) {
  EXPECT_EQ(SystemUtility::ComputeHashMD5(""), "");
  EXPECT_EQ(SystemUtility::ComputeHashMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  std::vector<unsigned char> empty;
  // A vector without bytes is still hashed, and this is the MD5 of zero bytes. A null pointer
  // gives the word "Empty" instead.
  EXPECT_EQ(SystemUtility::ComputeHashMD5(&empty), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(SystemUtility::ComputeHashMD5(nullptr), "Empty");
  EXPECT_EQ(*SystemUtility::ComputeHashSHA512("abc"),
            "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
            "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F");
  EXPECT_FALSE(SystemUtility::ComputeHashSHA512("").has_value());
  // Unlike MD5, SHA-512 gives no value for a vector without bytes.
  EXPECT_FALSE(SystemUtility::ComputeHashSHA512(&empty).has_value());
  EXPECT_FALSE(SystemUtility::CreateToken(0).has_value());
  auto a = SystemUtility::CreateToken();
  auto b = SystemUtility::CreateToken();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 64u);
  EXPECT_EQ(a->find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // 64 hex digits carry 256 bits, so two random tokens will not meet by chance.
  EXPECT_NE(*a, *b);
}

TEST(SystemUtilityTest, TypeLookUpPrefersTheGameThenTheLibrary) {
  // Two entries share the simple name "Device" and differ in module. The factories return 1, 2 and
  // 3, so the created object tells which entry was found.
  SystemUtility::RegisterType({"game.Device", "Device", "game", [] { return std::make_shared<int>(1); }});
  SystemUtility::RegisterType({"Vantic.Device", "Device", "vantic", [] { return std::make_shared<int>(2); }});
  SystemUtility::RegisterType({"Vantic.Only", "Only", "vantic", [] { return std::make_shared<int>(3); }});
  ASSERT_NE(SystemUtility::GetType("Device"), nullptr);
  EXPECT_EQ(SystemUtility::GetType("Device")->module, "game");
  EXPECT_EQ(SystemUtility::GetType("Only"), nullptr);  // library types by simple name only when asked
  ASSERT_NE(SystemUtility::GetType("Only", true), nullptr);
  // static_pointer_cast checks nothing at run time: the type named here has to be the one the
  // factory made.
  EXPECT_EQ(*std::static_pointer_cast<int>(SystemUtility::GetType("Only", true)->create()), 3);
  EXPECT_EQ(SystemUtility::GetType("Missing", true), nullptr);
}

TEST(LinqExtensionsTest, ShuffleIsAPermutation) {
  std::vector<int> v(50);
  for (int i = 0; i < 50; ++i) v[static_cast<size_t>(i)] = i;
  auto s = LinqExtensions::Shuffle(v);
  // Multisets ignore order but count repeats, so a lost or doubled element fails even if the size
  // is right.
  EXPECT_EQ(std::multiset<int>(s.begin(), s.end()), std::multiset<int>(v.begin(), v.end()));
  EXPECT_NE(s, v);  // 1 in 50! of failing
  int sum = 0;
  LinqExtensions::Foreach(v, [&](int x) { sum += x; });
  // 0 + 1 + ... + 49 = 49 * 50 / 2 = 1225.
  EXPECT_EQ(sum, 1225);
}

TEST(SceneHelpersTest, LayersTagsAndChildDestruction) {
  engine::App app;
  auto* root = engine::GameObject::Create("root");
  auto* a = engine::GameObject::Create("a", root->transform());
  auto* b = engine::GameObject::Create("b", a->transform());
  SceneObjectExtension::SetLayer(root, 5);
  // b is a grandchild of root, so the layer has to travel through the whole subtree. Passing false
  // below limits the change to root itself.
  EXPECT_EQ(b->layer(), 5);
  SceneObjectExtension::SetLayer(root, 2, false);
  EXPECT_EQ(root->layer(), 2);
  EXPECT_EQ(a->layer(), 5);
  SceneObjectExtension::SetTag(root, "Sand");
  EXPECT_EQ(b->tag(), "Sand");
  SceneObjectExtension::SafeActive(static_cast<engine::GameObject*>(nullptr), true);  // null-safe
  EXPECT_EQ(SceneObjectExtension::FindComponentsInChildren<engine::Transform>(root, "b"), b->transform());

  TransformExtension::SetLocalPositionX(a->transform(), 3);
  TransformExtension::AddLocalPositionX(a->transform(), 1);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 4);
  TransformExtension::ResetTransform(a->transform());
  EXPECT_EQ(a->transform()->localPosition(), engine::Vector3{});

  engine::GameObject::Create("c", root->transform());
  engine::GameObject::Create("d", root->transform());
  // root has three children by now: a, c and d. The count is read without an app step in between,
  // so the removal must be finished when the call returns.
  TransformExtension::DestroyImmediateChildObject(root->transform());
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST(DotNetFormatTest, CompositeAndNumericFormats) {
  EXPECT_EQ(DotNetFormat::Format("{0:00}:{1:00}", 3, 7), "03:07");
  EXPECT_EQ(DotNetFormat::Format("{0}/{1}", 12, 53), "12/53");
  // 2.25 is exact in binary, so F1 meets a true tie and must round it away from zero to 2.3.
  // Rounding half to even, as printf commonly does, would give 2.2.
  EXPECT_EQ(DotNetFormat::Format("{0:D3} {1:F1} {2:N0}", 5, 2.25, 1234567), "005 2.3 1,234,567");
  EXPECT_EQ(DotNetFormat::Format("{0:0.0} {0:#,0}", 1234.56), "1234.6 1,235");
  // Doubled braces stand for literal ones, so "{{{0}}}" is a brace, the value and a brace. A
  // positive width aligns right and a negative one left.
  EXPECT_EQ(DotNetFormat::Format("{{{0}}} {1,3}|{1,-3}|", "x", 7), "{x}   7|7  |");
  // The sign is not counted among the padded digits: -3 becomes "-03".
  EXPECT_EQ(DotNetFormat::Format("{0:00}", -3), "-03");
  engine::LogCapture log;
  // Only argument 0 exists, so the placeholder is kept as text and one warning is logged.
  EXPECT_EQ(DotNetFormat::Format("{2}", 1), "{2}");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST(DotNetFormatTest, OutsizedNumbersInAFormatAreBadPlaceholdersNotCrashes) {
  engine::LogCapture log;
  // Each of these allocated a gigabyte, negated INT_MIN, threw out of the formatter or cast an
  // out-of-range double; a bad placeholder is written out as it stands instead.
  for (const char* bad : {"{0,1000000000}", "{0,-2147483648}", "{99999999999999999999}", "{0,1001}", "{0,x}"})
    EXPECT_EQ(DotNetFormat::Format(bad, 5), bad);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "placeholder"), 5);
  // Width 1000 is accepted while 1001 above is refused, which fixes the limit from both sides.
  EXPECT_EQ(DotNetFormat::Format("{0,1000}", 5).size(), 1000u);
  EXPECT_EQ(DotNetFormat::Format("{0,-4}|", 5), "5   |");
  // A precision past 99 digits is not a standard format: the value is written plainly.
  EXPECT_EQ(DotNetFormat::Format("{0:D99999999999}", 5), "5");
  EXPECT_EQ(DotNetFormat::FormatNumber(5LL, "D99").size(), 99u);
  // D is for whole numbers; a double given D is written in its general form.
  EXPECT_EQ(DotNetFormat::FormatNumber(1e300, "D"), "1e+300");
  // The smallest 64-bit value is spelt as a subtraction because its positive part does not fit in
  // a long long. For the same reason a formatter cannot simply negate it to get the digits.
  EXPECT_EQ(DotNetFormat::FormatNumber(-9223372036854775807LL - 1, "D"), "-9223372036854775808");
  // This is 2^53 + 1, the first whole number a double cannot hold; it would come out ending in 2.
  EXPECT_EQ(DotNetFormat::FormatNumber(9007199254740993LL, "D"), "9007199254740993") << "no detour through double";
  // 1e300 has 301 digits before the point; the point and two decimals make the other 3.
  EXPECT_EQ(DotNetFormat::FormatNumber(1e300, "F2").size(), 301u + 3u);
  EXPECT_EQ(DotNetFormat::FormatNumber(1.5, "F99").substr(0, 5), "1.500");
}

TEST(DotNetFormatTest, DatePatternsAndParsing) {
  // The fields run from year down to milliseconds, so 42 is printed by fff as 042.
  DotNetFormat::DateTime t{2026, 12, 3, 9, 5, 7, 42};
  EXPECT_EQ(DotNetFormat::FormatDate(t, "yyyy/MM/dd HH:mm:ss"), "2026/12/03 09:05:07");
  // Single letters print without padding, and text in single quotes is copied without being read
  // as a pattern.
  EXPECT_EQ(DotNetFormat::FormatDate(t, "M/d H:m 'at' fff"), "12/3 9:5 at 042");
  DotNetFormat::DateTime p;
  ASSERT_TRUE(DotNetFormat::ParseDate("2026-12-22 23:59:30", p));
  EXPECT_EQ(p.day, 22);
  EXPECT_EQ(p.second, 30);
  // The text has the right shape, but there is no month 13.
  EXPECT_FALSE(DotNetFormat::ParseDate("2026-13-01 00:00:00", p));
  EXPECT_FALSE(DotNetFormat::ParseDate("garbage", p));
}

}  // namespace
