#pragma once
// A process-wide table of named values set and read by an integer key, with change
// notifications per key. Values keep their type; Get converts when asked for another one
// (numbers to integers round half to even, texts are parsed, true is 1).
//
//   RuntimeValue::Set(kScore, 120);
//   std::string shown = RuntimeValue::Get<std::string>(kScore);   // "120"
//   int token = RuntimeValue::AddChanged(kScore, [] { Redraw(); });
//   RuntimeValue::RemoveChanged(kScore, token);
//
// Main thread only.
#include <any>
#include <concepts>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vantic {

class RuntimeValue {
 public:
  struct Keys {
    /// Key 0 means no key.
    static constexpr int Unknown = 0;
  };
  using Action = std::function<void()>;

  /// The value under `id` as a T: T's default when absent, the value itself when it is a T,
  /// else converted (int, float, double, text, bool); any other T gives its default.
  template <class T>
  static T Get(int id) {
    const std::any* stored = Find(id);
    if (!stored) return T{};
    if (const T* same = std::any_cast<T>(stored)) return *same;
    if constexpr (std::is_same_v<T, bool>) {
      return ToBool(*stored).value_or(false);
    } else if constexpr (std::is_integral_v<T>) {
      auto v = ToInteger(*stored);
      if (!v || *v < static_cast<long long>(std::numeric_limits<T>::min()) ||
          *v > static_cast<long long>(std::numeric_limits<T>::max()))
        return T{};
      return static_cast<T>(*v);
    } else if constexpr (std::is_floating_point_v<T>) {
      auto v = ToDouble(*stored);
      return v ? static_cast<T>(*v) : T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
      return ToText(*stored);
    } else {
      return T{};
    }
  }

  /// Stores `value` and runs the key's change action, unless the key already holds an equal
  /// value of the same type. Texts given as character arrays are stored as std::string.
  template <class T>
  static void Set(int id, T value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_convertible_v<D, std::string_view> && !std::is_same_v<D, std::string>) {
      Set<std::string>(id, std::string(std::string_view(value)));
    } else {
      if (const std::any* stored = Find(id)) {
        if constexpr (std::equality_comparable<D>) {
          if (const D* same = std::any_cast<D>(stored); same && *same == value) return;
        }
      }
      Store(id, std::any(std::move(value)));
    }
  }

  /// Removes a present key and runs its change action; an absent key changes nothing.
  static void Delete(int id);
  /// Removes every value and every change action, notifying nobody.
  static void Clear();
  static bool Contains(int id);

  /// Adds `callback` to the key's change action; returns the token that removes it.
  static int AddChanged(int id, Action callback);
  /// Removes the registration `token` of the key (nothing when it is not there).
  static void RemoveChanged(int id, int token);

  /// Conversions Get uses (exposed for components that show values).
  static std::optional<long long> ToInteger(const std::any& value);
  static std::optional<double> ToDouble(const std::any& value);
  static std::optional<bool> ToBool(const std::any& value);
  /// The value's default text form: decimal numbers ("7", "2.5"), "True"/"False", the text.
  static std::string ToText(const std::any& value);

 private:
  static const std::any* Find(int id);
  static void Store(int id, std::any value);
  static void Notify(int id);
};

}  // namespace Vantic
