#pragma once
// A field that holds a fixed value or is bound to a runtime-value key (0: not bound).
//
//   FloatRuntimeValue speed{1.5f};     // fixed
//   speed.SetRuntimeValueKey(5);       // now reads and writes RuntimeValue key 5
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonFields.h"
#include "vantic/text/RuntimeValue.h"
#include "vantic/text/RuntimeValueSetting.h"

namespace Vantic {

template <class T>
class RuntimeValueVariable {
 public:
  RuntimeValueVariable() = default;
  explicit RuntimeValueVariable(T value) : variable(std::move(value)) {}
  virtual ~RuntimeValueVariable() = default;

  /// The bound key's value, or the fixed one when not bound.
  T Value() const { return IsRuntimeValue() ? RuntimeValue::Get<T>(valueKey) : variable; }
  /// Writes the bound key, or the fixed value when not bound.
  void SetValue(T value) {
    if (IsRuntimeValue())
      RuntimeValue::Set<T>(valueKey, std::move(value));
    else
      variable = std::move(value);
  }
  bool IsRuntimeValue() const { return valueKey != 0; }
  int RuntimeValueKey() const { return valueKey; }
  void SetRuntimeValueKey(int key) { valueKey = key; }
  /// The keys this field may be bound to (the base: every declared key).
  virtual std::vector<int> EnableRuntimeValueKeys() const { return RuntimeValueSetting::GetTypeKeys({}); }

  T variable{};
  int valueKey = 0;
  ENGINE_JSON_FIELDS(variable, valueKey)
};

class IntRuntimeValue : public RuntimeValueVariable<int> {
 public:
  IntRuntimeValue() = default;
  explicit IntRuntimeValue(int value) : RuntimeValueVariable(value) {}
  std::vector<int> EnableRuntimeValueKeys() const override {
    return RuntimeValueSetting::GetTypeKeys({RuntimeValueSetting::ValueType::Int});
  }
};

class FloatRuntimeValue : public RuntimeValueVariable<float> {
 public:
  FloatRuntimeValue() = default;
  explicit FloatRuntimeValue(float value) : RuntimeValueVariable(value) {}
  std::vector<int> EnableRuntimeValueKeys() const override {
    return RuntimeValueSetting::GetTypeKeys({RuntimeValueSetting::ValueType::Int, RuntimeValueSetting::ValueType::Float});
  }
};

class StringRuntimeValue : public RuntimeValueVariable<std::string> {
 public:
  StringRuntimeValue() = default;
  explicit StringRuntimeValue(std::string value) : RuntimeValueVariable(std::move(value)) {}
  std::vector<int> EnableRuntimeValueKeys() const override {
    return RuntimeValueSetting::GetTypeKeys({RuntimeValueSetting::ValueType::String});
  }
};

}  // namespace Vantic
