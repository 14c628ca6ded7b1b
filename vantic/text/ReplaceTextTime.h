#pragma once
// Shows a number of seconds in a label's keyword (default "[%time]"): as whole seconds,
// minutes, hours or days, or as a date and time counted from 1970-01-01 00:00:00 plus
// TimeDifference hours. The seconds are its own Value or a runtime value, re-rendered on change.
#include <string>

#include "vantic/text/ReplaceText.h"

namespace Vantic {

class ReplaceTextTime : public ReplaceText {
 public:
  enum class FormatType { TotalSecond = 0, TotalMinute = 1, TotalHour = 2, TotalDay = 3, ToString = 4 };
  enum class DataType { IntValue = 0, RuntimeValue = 1 };

  /// Hours added to the origin of ToString (9: Japan time).
  inline static int TimeDifference = 9;

  int Value() const { return m_Value; }
  /// Stores a changed value and renders.
  void SetValue(int value);
  const std::string& keyword() const { return m_Keyword; }
  void SetKeyword(std::string keyword);
  FormatType formatType() const { return m_FormatType; }
  void SetFormatType(FormatType type);
  const std::string& timeFormat() const { return m_TimeFormat; }
  /// A .NET-style date and time pattern ("yyyy/MM/dd HH:mm:ss").
  void SetTimeFormat(std::string format);
  DataType dataType() const { return m_DataType; }
  void SetDataType(DataType type);
  int runtimeValueKey() const { return m_RuntimeValueKey; }
  void SetRuntimeValueKey(int key);

  /// The text shown for `seconds` in `format` (`pattern` for ToString).
  static std::string FormatSeconds(long long seconds, FormatType format, const std::string& pattern);

  void Awake() override;
  std::string Replace(std::string text) override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void Changed();

  std::string m_Keyword = "time";
  FormatType m_FormatType = FormatType::TotalSecond;
  std::string m_TimeFormat = "yyyy/MM/dd HH:mm:ss";
  DataType m_DataType = DataType::IntValue;
  int m_Value = 0;
  int m_RuntimeValueKey = 0;
  int subscribedKey_ = 0;
  int token_ = 0;
};

}  // namespace Vantic
