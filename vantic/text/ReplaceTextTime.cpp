/*
 * Replaces one keyword with a number of seconds shown as a total or as a formatted date. The
 * seconds come from m_Value or from a runtime value, and Replace reads them afresh at each
 * rendering. In runtime mode the component stays subscribed to a single key, and a change to that
 * value renders the label again. The setters for settings other than the value go through Changed,
 * which moves the subscription before rendering.
 */
#include "vantic/text/ReplaceTextTime.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Ref.h"
#include "vantic/core/DotNetFormat.h"
#include "vantic/text/RuntimeValue.h"

namespace Vantic {

std::string ReplaceTextTime::FormatSeconds(long long s, FormatType format, const std::string& pattern) {
  switch (format) {
    case FormatType::TotalSecond: return std::to_string(s);
    // Integer division drops the remainder: 3725 seconds show as 62 minutes or 1 hour.
    case FormatType::TotalMinute: return std::to_string(s / 60);
    case FormatType::TotalHour: return std::to_string(s / 3600);
    case FormatType::TotalDay: return std::to_string(s / 86400);
    case FormatType::ToString: {
      using namespace std::chrono;
      // Dates run from year 1 to year 9999, as .NET's DateTime does: a value past either end
      // shows that end instead of overflowing the calendar arithmetic.
      constexpr long long kFirst = -62135596800LL, kLast = 253402300799LL;  // 0001-01-01, 9999-12-31 23:59:59
      // The difference is in hours, so 9 becomes 32400 seconds; anything beyond 24 either way is
      // cut to 24.
      const long long shift = std::clamp(TimeDifference, -24, 24) * 3600LL;
      // Clamping before the shift is added keeps the sum within kFirst..kLast even for extreme
      // input.
      const long long local = std::clamp(s, kFirst - shift, kLast - shift) + shift;
      const sys_seconds at = sys_days{year{1970} / January / 1} + seconds{local};
      // floor rounds towards the past, so the time of day is not negative before 1970: -1 second
      // falls on the previous day at 23:59:59.
      const sys_days day = floor<days>(at);
      const year_month_day ymd{day};
      const hh_mm_ss<seconds> tod{at - day};
      DotNetFormat::DateTime t;
      t.year = static_cast<int>(ymd.year());
      t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
      t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
      t.hour = static_cast<int>(tod.hours().count());
      t.minute = static_cast<int>(tod.minutes().count());
      t.second = static_cast<int>(tod.seconds().count());
      return DotNetFormat::FormatDate(t, pattern);
    }
  }
  return {};
}

void ReplaceTextTime::Awake() {
  ReplaceText::Awake();
  Subscribe();
}

void ReplaceTextTime::OnDestroy() { Unsubscribe(); }

std::string ReplaceTextTime::Replace(std::string text) {
  // Stays 0 for a data type that neither branch handles.
  long long s = 0;
  if (m_DataType == DataType::IntValue)
    s = m_Value;
  else if (m_DataType == DataType::RuntimeValue)
    s = RuntimeValue::Get<int>(m_RuntimeValueKey);
  return ReplaceAll(std::move(text), GetKeyword(m_Keyword), FormatSeconds(s, m_FormatType, m_TimeFormat));
}

void ReplaceTextTime::SetValue(int value) {
  // Rendering is skipped for an equal value, so setting the same one repeatedly costs little.
  if (value == m_Value) return;
  m_Value = value;
  Render();
}

void ReplaceTextTime::SetKeyword(std::string keyword) {
  m_Keyword = std::move(keyword);
  Changed();
}

void ReplaceTextTime::SetFormatType(FormatType type) {
  m_FormatType = type;
  Changed();
}

void ReplaceTextTime::SetTimeFormat(std::string format) {
  m_TimeFormat = std::move(format);
  Changed();
}

void ReplaceTextTime::SetDataType(DataType type) {
  m_DataType = type;
  Changed();
}

void ReplaceTextTime::SetRuntimeValueKey(int key) {
  m_RuntimeValueKey = key;
  Changed();
}

// Settings changed after the creation step: follow the right key and show the new form.
void ReplaceTextTime::Changed() {
  // Before Awake the setters only store their values; Awake then renders and subscribes with the
  // final settings.
  if (!awakeCalled()) return;
  Subscribe();
  Render();
}

void ReplaceTextTime::Subscribe() {
  // Key 0 stands for no subscription, which is also the result for a data type other than
  // RuntimeValue.
  const int key = m_DataType == DataType::RuntimeValue ? m_RuntimeValueKey : 0;
  // Returns early when the wanted subscription is already in place, so a change of format alone
  // does not register again.
  if (key == subscribedKey_ && (key == 0 || token_ != 0)) return;
  Unsubscribe();
  if (key == 0) return;
  // The callback holds a Ref and tests it before use, rather than relying on a raw pointer to this
  // component.
  engine::Ref<ReplaceTextTime> self(this);
  token_ = RuntimeValue::AddChanged(key, [self] {
    if (self) self->Render();
  });
  subscribedKey_ = key;
}

void ReplaceTextTime::Unsubscribe() {
  // Removal needs the key the token was issued for, so subscribedKey_ is used instead of
  // m_RuntimeValueKey, which a setter may already have changed.
  if (token_ != 0) RuntimeValue::RemoveChanged(subscribedKey_, token_);
  token_ = 0;
  subscribedKey_ = 0;
}

}  // namespace Vantic
