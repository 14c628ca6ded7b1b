/*
 * Checks that [%name] keywords in a label give way to a time or to entries of the RuntimeValue
 * table. A test builds a label, adds ReplaceTextTime or ReplaceTextRuntimeValue to the same
 * object, changes the component or the table, and reads the label back at once, with no frame
 * stepped. The object behind replaceLabel() keeps the original text, so a later change can be
 * rendered from the keywords again. The table is shared static state, which TextFixture clears
 * around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/vantic/text/TextFixture.h"
#include "vantic/text/ReplaceTextInternal.h"
#include "vantic/text/ReplaceTextRuntimeValue.h"
#include "vantic/text/ReplaceTextTime.h"

using namespace Vantic;
using text_test::TextFixture;

namespace {

class ReplaceTextTest : public TextFixture {
 protected:
  // Sets the text before a replace component joins, so the component meets the keywords the moment
  // it is added.
  engine::Text* Label(const std::string& text) {
    auto* go = engine::GameObject::Create("label");
    go->AddComponent<engine::RectTransform>();
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }
  // As a member of the derived class it is built after TextFixture has written the declarations,
  // and destroyed before TextFixture clears the table.
  engine::App app_;
};

TEST(ReplaceTextTimeFormat, SecondsInEachForm) {
  using F = ReplaceTextTime::FormatType;
  struct Case {
    long long seconds;
    F format;
    const char* pattern;
    const char* shown;
  };
  // The Total forms divide and drop the rest: 3725 / 60 is 62, and 7199 is one second short of two
  // hours, so 1. The ToString rows show a clock nine hours ahead of UTC: 366 days reach
  // 1971/01/02, and 15:01:01 plus nine hours passes midnight into 01/03.
  const Case cases[] = {
      {3725, F::TotalSecond, "", "3725"},
      {3725, F::TotalMinute, "", "62"},
      {7199, F::TotalHour, "", "1"},
      {-90, F::TotalMinute, "", "-1"},  // integer division truncates toward zero
      {172800, F::TotalDay, "", "2"},
      {0, F::ToString, "yyyy/MM/dd HH:mm:ss", "1970/01/01 09:00:00"},
      {86400 * 366 + 15 * 3600 + 61, F::ToString, "yyyy/MM/dd HH:mm:ss", "1971/01/03 00:01:01"},
      {-10 * 3600, F::ToString, "yyyy-MM-dd H", "1969-12-31 23"},
      // Past the calendar's ends (this overflowed the time arithmetic): the end is shown.
      {9223372036854775806LL, F::ToString, "yyyy/MM/dd HH:mm:ss", "9999/12/31 23:59:59"},
      {-9223372036854775807LL, F::ToString, "yyyy/MM/dd HH:mm:ss", "0001/01/01 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceTextTime::FormatSeconds(c.seconds, c.format, c.pattern), c.shown);
  // The cast makes a format that the table above does not use; the result is an empty string.
  EXPECT_EQ(ReplaceTextTime::FormatSeconds(5, static_cast<F>(9), ""), "");
}

TEST_F(ReplaceTextTest, TimeKeywordRendersItsValue) {
  engine::Text* label = Label("Elapsed [%time]");
  auto* time = label->gameObject()->AddComponent<ReplaceTextTime>();
  EXPECT_EQ(label->text(), "Elapsed 0");
  time->SetFormatType(ReplaceTextTime::FormatType::TotalMinute);
  time->SetValue(3725);
  EXPECT_EQ(label->text(), "Elapsed 62");
  EXPECT_EQ(time->replaceLabel()->originalText(), "Elapsed [%time]");

  // Seconds from a runtime value follow it.
  time->SetDataType(ReplaceTextTime::DataType::RuntimeValue);
  // Key 1 has no entry yet, so the time reads as 0.
  time->SetRuntimeValueKey(1);
  EXPECT_EQ(label->text(), "Elapsed 0");
  // The format is still TotalMinute, so 120 seconds show as 2.
  RuntimeValue::Set(1, 120);
  EXPECT_EQ(label->text(), "Elapsed 2");
}

TEST_F(ReplaceTextTest, RuntimeValueKeywordsRenderAndFollowChanges) {
  engine::Text* label = Label("Score [%Score] / [%Score] [%Nope] on [%Device]");
  auto* replace = label->gameObject()->AddComponent<ReplaceTextRuntimeValue>();
  // No value yet: the keyword goes; undeclared names stay as written.
  EXPECT_EQ(label->text(), "Score  /  [%Nope] on ");
  RuntimeValue::Set(1, 120);
  EXPECT_EQ(label->text(), "Score 120 / 120 [%Nope] on ");
  // Device resolves to the built-in key -1, not to the project key 7 of the same name.
  RuntimeValue::Set(-1, "PC");
  EXPECT_EQ(label->text(), "Score 120 / 120 [%Nope] on PC");
  // Score appears twice but is listed once, and Nope has no key, which leaves keys 1 and -1.
  EXPECT_EQ(replace->keyList().size(), 2u);

  // A new original is read for keywords again.
  EXPECT_EQ(replace->Apply("[%Title]!"), "!");
  RuntimeValue::Set(3, "Dewlets");
  EXPECT_EQ(label->text(), "Dewlets!");
  RuntimeValue::Set(1, 7);  // no longer listed
  EXPECT_EQ(label->text(), "Dewlets!");
  EXPECT_EQ(replace->replaceLabel()->Reset(), "[%Title]!");
  EXPECT_EQ(replace->replaceLabel()->Apply(), "Dewlets!");

  // Once the component goes, changes leave the label alone.
  engine::Object::DestroyImmediate(replace);
  RuntimeValue::Set(3, "gone");
  EXPECT_EQ(label->text(), "Dewlets!");
}

TEST_F(ReplaceTextTest, TwoComponentsRenderInOrderEachFeedingTheNext) {
  engine::Text* label = Label("[%Title] at [%time]");
  auto* values = label->gameObject()->AddComponent<ReplaceTextRuntimeValue>();
  auto* time = label->gameObject()->AddComponent<ReplaceTextTime>();
  time->SetValue(5);
  EXPECT_EQ(label->text(), " at 5");
  // The first component's output is the second's input.
  RuntimeValue::Set(3, "[%time]");
  // Title turns the text into "[%time] at [%time]", and the time component then replaces both.
  EXPECT_EQ(label->text(), "5 at 5");
  EXPECT_EQ(values->replaceLabel(), time->replaceLabel());
  EXPECT_EQ(label->gameObject()->GetComponents<ReplaceTextInternal>().size(), 1u);
}

TEST_F(ReplaceTextTest, AComponentJoiningLaterStillFindsTheKeywords) {
  engine::Text* label = Label("[%Score] pts");
  // Finds no [%time] here and must leave [%Score] in place for the component added next.
  label->gameObject()->AddComponent<ReplaceTextTime>();
  label->gameObject()->AddComponent<ReplaceTextRuntimeValue>();
  RuntimeValue::Set(1, 3);
  EXPECT_EQ(label->text(), "3 pts");
}

// A match starts at the first "[%" and ends at the nearest "]", so "[%[%c]]" gives "[%[%c]" and
// leaves the last bracket out.
TEST(ReplaceTextKeywords, ShortestMatchOnOneLine) {
  // "[%]" needs a name, and a keyword does not run past a line break.
  EXPECT_EQ(ReplaceTextRuntimeValue::FindKeywords("[%a][%b] [%] [%x\ny] [%[%c]]"),
            (std::vector<std::string>{"[%a]", "[%b]", "[%[%c]"}));
  EXPECT_TRUE(ReplaceTextRuntimeValue::FindKeywords("no keywords [% here").empty());
}

}  // namespace
